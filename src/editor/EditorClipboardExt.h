// The text engine's clipboard port over the program's one clipboard object: plain text, the editor's
// "Text with binary characters" and "Plain Text Column Selection" formats, and the program's own clips.
#pragma once

#include "editor/EditorClipboard.h"
#include "exchange/ClipboardExt.h"

namespace velmora::editor {

// Writing: the standard text (which other programs read up to a NUL byte), the whole bytes under "Text
// with binary characters" when the text holds a NUL byte or is not valid UTF-8 (so that no byte is lost on
// the way through a toolkit's text conversion), the column marker for a block, and, unless told
// otherwise, the ignore marker, so that the program's own ClipHistory does not record what its editors
// copy. Reading prefers "Text with binary characters" and falls back to the standard text when that block
// is unreadable, empty or counts more bytes than it holds. Errors of the clipboard object ("Cannot open
// clipboard", a damaged clip) propagate after the clipboard was closed.
class TEditorClipboardExt : public TEditorClipboard {
 public:
  // Clipboard is not owned and must outlive this object.
  explicit TEditorClipboardExt(exchange::TClipboardExt& clipboard, bool markAsOwn = true)
      : FClipboard(clipboard), FMarkAsOwn(markAsOwn) {}

  bool SetText(const TClipboardText& text) override;
  bool GetText(TClipboardText& text) const override;
  bool GetClip(TClipboardClip& clip) const override;

 private:
  exchange::TClipboardExt& FClipboard;
  bool FMarkAsOwn;
};

}  // namespace velmora::editor

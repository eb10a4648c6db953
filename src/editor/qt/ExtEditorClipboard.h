// The editor's clipboard port over the program's one clipboard object.
#pragma once

#include "editor/EditorClipboard.h"
#include "exchange/ClipboardExt.h"

namespace velmora::editor::qt {

// Writing puts the text as standard text, the exact bytes as "Text with binary characters" when the
// standard text cannot carry them (a NUL byte, or bytes that are not UTF-8), the column marker for a
// column block, and the ignore marker: the program's own copy is not captured again as a new ClipHistory
// clip. Reading prefers "Text with binary characters" over the standard text. Plain C++: it decides which
// formats go on the clipboard and is tested against the fake clipboard.
class TExtEditorClipboard final : public TEditorClipboard {
 public:
  // Clipboard is not owned and must outlive this object.
  explicit TExtEditorClipboard(exchange::TClipboardExt& clipboard) : FClipboard(clipboard) {}

  // False when the clipboard could not be opened or the text is too large for it.
  bool SetText(const TClipboardText& text) override;
  bool GetText(TClipboardText& text) const override;
  bool GetClip(TClipboardClip& clip) const override;

 private:
  exchange::TClipboardExt& FClipboard;
};

}  // namespace velmora::editor::qt

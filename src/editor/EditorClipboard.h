// The port through which the text engine reaches the clipboard.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::editor {

// Text on the clipboard, and whether it is a column block ("Plain Text Column Selection").
struct TClipboardText {
  std::string Text;
  bool ColumnBlock = false;
};

// One of the program's own clips on the clipboard, as far as pasting it into an editor needs: its kind
// (0 plain text, 1 rectangular block, 2 binary data, 3 before-and-after text), its indent flag and texts.
struct TClipboardClip {
  uint8_t Kind = 0;
  bool Indent = false;
  std::string Text;
  std::string BeforeText;
  std::string AfterText;
};

class TEditorClipboard {
 public:
  virtual ~TEditorClipboard() = default;
  // Replaces the clipboard's content. Returns false when the clipboard could not be written.
  virtual bool SetText(const TClipboardText& text) = 0;
  // The clipboard's text; false when it holds none or cannot be read.
  virtual bool GetText(TClipboardText& text) const = 0;
  // The program's own clip on the clipboard; false when there is none. A damaged clip raises the error
  // that describes it.
  virtual bool GetClip(TClipboardClip& clip) const = 0;
};

}  // namespace velmora::editor

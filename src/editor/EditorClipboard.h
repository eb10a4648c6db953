// The port through which the text engine reaches the clipboard.
#pragma once

#include <string>
#include <string_view>

namespace velmora::editor {

// Text on the clipboard, and whether it is a column block ("Plain Text Column Selection").
struct TClipboardText {
  std::string Text;
  bool ColumnBlock = false;
};

class TEditorClipboard {
 public:
  virtual ~TEditorClipboard() = default;
  // Replaces the clipboard's content. Returns false when the clipboard could not be written.
  virtual bool SetText(const TClipboardText& text) = 0;
  // The clipboard's text; false when it holds none or cannot be read.
  virtual bool GetText(TClipboardText& text) const = 0;
};

}  // namespace velmora::editor

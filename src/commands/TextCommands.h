// The commands on the text of the clip editor in use: Duplicate and Move Text into a new clip, Cut, Copy
// and Paste, Insert Text File and Save Text.
#pragma once

#include <string>
#include <vector>

#include "commands/ClipCommandContext.h"
#include "commands/CommandDispatcher.h"

namespace velmora::commands {

inline constexpr char kTextOpenTitle[] = "Insert Text File into Clip";

class TTextCommands {
 public:
  // Context must outlive the object.
  explicit TTextCommands(TClipCommandContext& context) : FContext(context) {}

  void RegisterWith(TCommandDispatcher& dispatcher);

  // The selected text (the whole text without a selection) as a new clip; binary when shown as hex.
  void DuplicateText();
  // The selected text out of the editor into a new clip; nothing without a selection.
  void MoveText();
  // Cut and Copy put the selection on the clipboard marked as the program's own, so that the ClipHistory
  // does not take it in again.
  void CutText();
  void CopyText();
  void PasteText();
  // Inserts the files' texts at the caret, in the order of their names, and selects what was inserted.
  void InsertTextFiles(std::vector<std::string> paths);
  // Writes the selection, or the whole text without one, to Path as it is.
  void SaveText(const std::string& path);

 private:
  void NewClipFromText(editor::TQvViewableEditor& editor, std::string text);

  TClipCommandContext& FContext;
};

}  // namespace velmora::commands

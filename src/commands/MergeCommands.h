// Merge Clips and Auto Append: the handlers of their actions and drop-down items, and the Auto Append
// switch with its delimiter, which the ClipHistory capture follows. The main window answers what they ask
// (the selection, the delimiter dialogs) and shows the outcome.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/CommandDispatcher.h"
#include "commands/Delimiters.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/ClipHistoryCapture.h"
#include "shell/PageList.h"

namespace velmora::commands {

// What Merge Clips works on: the active page's collection, its selected rows or nodes and its current
// clip.
struct TMergeTarget {
  shell::TPageKind Page = shell::TPageKind::Clipboard;
  model::TClipFile* Collection = nullptr;
  std::vector<model::TClipItem*> Selected;
  model::TClip* Current = nullptr;
};

class TMergeWindow {
 public:
  virtual ~TMergeWindow() = default;

  virtual TMergeTarget MergeTarget() = 0;
  // Item is about to be deleted by the merge: its row goes now, so the rest of the view stays as it is.
  virtual void MergeRemoving(const model::TClipItem& item) = 0;
  // The merge is done: Current's row and panel show the merged text, the status bar the new count.
  virtual void MergeDone(model::TClip& current) = 0;
  // Shows the delimiter dialog of Kind modally; none when the user cancels.
  virtual std::optional<std::string> AskDelimiter(TDelimiterDialogKind kind) = 0;
};

class TMergeCommands {
 public:
  // Window and Capture must outlive the object.
  TMergeCommands(TMergeWindow& window, shell::TClipHistoryCapture& capture);

  // Registers Merge Clips and Auto Append.
  void RegisterWith(TCommandDispatcher& dispatcher);

  // The delimiter of a drop-down item, or the Merge dialog's when Named is none; none on Cancel.
  std::optional<std::string> AskMergeDelimiter(std::optional<TDelimiterChoice> named);
  // Merges the selection into the current clip, with a named delimiter or one asked for.
  void Merge(std::optional<TDelimiterChoice> named);

  // The action itself: switches Auto Append off when it is on, else asks for a delimiter and switches it on.
  void ToggleAutoAppend();
  void SwitchAutoAppendOn(std::string delimiter);
  void SwitchAutoAppendOff();
  bool AutoAppend() const { return FCapture.AutoAppend(); }
  const std::string& AutoAppendDelimiter() const { return FCapture.AutoAppendDelimiter(); }
  // Which item of the Auto Append drop-down is checked.
  size_t CheckedAutoAppendItem() const;

  void FillState(TCommandState& state) const;

 private:
  TMergeWindow& FWindow;
  shell::TClipHistoryCapture& FCapture;
};

}  // namespace velmora::commands

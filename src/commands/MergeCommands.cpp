/*
 * Wires Merge Clips and Auto Append to the dispatcher and carries them out. A merge asks for its
 * delimiter first, then reads its target from the window, runs MergeSelection and reports the
 * result back through the window. The Auto Append switch and its delimiter live in the ClipHistory
 * capture and are only read or set here.
 */
#include "commands/MergeCommands.h"

#include "commands/MergeClips.h"

namespace velmora::commands {

TMergeCommands::TMergeCommands(TMergeWindow& window, shell::TClipHistoryCapture& capture)
    : FWindow(window), FCapture(capture) {}

void TMergeCommands::RegisterWith(TCommandDispatcher& dispatcher) {
  // The registered merge passes no named delimiter, so this command always opens the Merge dialog.
  dispatcher.Register(TActionId::ClipMerge, [this] { Merge(std::nullopt); });
  dispatcher.Register(TActionId::AutoAppend, [this] { ToggleAutoAppend(); });
}

std::optional<std::string> TMergeCommands::AskMergeDelimiter(std::optional<TDelimiterChoice> named) {
  // A named choice other than Other supplies its fixed text without a dialog; both Other and none
  // open the dialog.
  if (named && *named != TDelimiterChoice::Other)
    return std::string(NamedDelimiter(*named).Text);
  return FWindow.AskDelimiter(TDelimiterDialogKind::ClipMerge);
}

void TMergeCommands::Merge(std::optional<TDelimiterChoice> named) {
  std::optional<std::string> delimiter = AskMergeDelimiter(named);
  if (!delimiter)
    return;
  // Asked after the dialog: the page may have changed while it was open.
  TMergeTarget target = FWindow.MergeTarget();
  // With no current clip or an empty selection, the merge ends without any message, after the
  // delimiter has already been chosen.
  if (target.Current == nullptr || target.Selected.empty())
    return;
  const bool merged = MergeSelection(target.Selected, *target.Current, std::move(*delimiter),
                                     [this](const model::TClipItem& item) { FWindow.MergeRemoving(item); });
  if (!merged)
    return;
  // On the All Collections page the view's clips mark the collections they stand for themselves.
  if (target.Collection != nullptr && target.Page != shell::TPageKind::AllCollections)
    target.Collection->MarkModified();
  FWindow.MergeDone(*target.Current);
}

void TMergeCommands::ToggleAutoAppend() {
  if (AutoAppend()) {
    SwitchAutoAppendOff();
    return;
  }
  // Cancelling the dialog leaves Auto Append off and its delimiter unchanged.
  if (std::optional<std::string> delimiter = FWindow.AskDelimiter(TDelimiterDialogKind::AutoAppend))
    SwitchAutoAppendOn(std::move(*delimiter));
}

void TMergeCommands::SwitchAutoAppendOn(std::string delimiter) {
  FCapture.SetAutoAppend(true, std::move(delimiter));
}

void TMergeCommands::SwitchAutoAppendOff() {
  // The delimiter stays; every way of switching on sets it anew.
  FCapture.SetAutoAppend(false, FCapture.AutoAppendDelimiter());
}

size_t TMergeCommands::CheckedAutoAppendItem() const {
  return commands::CheckedAutoAppendItem(AutoAppend(), AutoAppendDelimiter());
}

void TMergeCommands::FillState(TCommandState& state) const {
  state.AutoAppend = AutoAppend();
}

}  // namespace velmora::commands

// The ClipHistory list or a tree page as the clip commands see it: its selection, its current item, and
// the changes it shows row by row. One object serves one command. A command that adds or takes away many
// rows (deleting thousands of selected clips) would pay for each row with the whole selection; past a few
// dozen rows the list is emptied instead and built once when the command shows its result.
#pragma once

#include "commands/ClipPage.h"

namespace velmora::shell::qt {

class TFrameTree;
class TSheetHistory;

class TClipPageView final : public commands::TClipPage {
 public:
  // One of the two is given: the ClipHistory sheet, or the tree frame of a page of Kind.
  TClipPageView(TPageKind kind, TSheetHistory* history, TFrameTree* tree)
      : FKind(kind), FHistory(history), FTree(tree) {}
  ~TClipPageView() override;

  TPageKind Kind() const override { return FKind; }
  model::TClipFile& Collection() override;
  std::vector<model::TClipItem*> SelectedItems() override;
  model::TClipItem* CurrentItem() override;
  bool Shows(const model::TClipItem& item) override;
  void ItemRemoving(const model::TClipItem& item) override;
  void ItemLinked(model::TClipItem& item) override;
  void Rebuild() override;
  void SelectItems(const std::vector<model::TClipItem*>& items, model::TClipItem* shown) override;
  void FocusLabel() override;
  void FocusText() override;

 private:
  // Empties the list and shows no clip: the rows are built anew at the end of the command.
  void Defer();

  TPageKind FKind;
  TSheetHistory* FHistory;
  TFrameTree* FTree;
  int FRowChanges = 0;
  bool FDeferred = false;
};

}  // namespace velmora::shell::qt

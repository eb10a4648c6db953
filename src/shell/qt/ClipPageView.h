// The ClipHistory list or a tree page as the clip commands see it: its selection, its current item, and
// the changes it shows row by row.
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

  TPageKind Kind() const override { return FKind; }
  model::TClipFile& Collection() override;
  std::vector<model::TClipItem*> SelectedItems() override;
  model::TClipItem* CurrentItem() override;
  void ItemRemoving(const model::TClipItem& item) override;
  void ItemLinked(model::TClipItem& item) override;
  void Rebuild() override;
  void SelectItems(const std::vector<model::TClipItem*>& items, model::TClipItem* shown) override;
  void FocusLabel() override;
  void FocusText() override;

 private:
  TPageKind FKind;
  TSheetHistory* FHistory;
  TFrameTree* FTree;
};

}  // namespace velmora::shell::qt

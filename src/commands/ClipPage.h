// What the clip and folder commands ask of the page they work on: the ClipHistory list or the tree of a
// collection, the All Collections view or the Recycle Bin. The Qt pages implement it; tests implement it
// with a recorder. The page's list or tree follows the changes one item at a time, so a command that
// moves one clip of a 20,000-clip tree moves one row.
#pragma once

#include <vector>

#include "shell/PageList.h"

namespace velmora::model {
class TClipFile;
class TClipItem;
}  // namespace velmora::model

namespace velmora::commands {

class TClipPage {
 public:
  virtual ~TClipPage() = default;

  virtual shell::TPageKind Kind() const = 0;
  // The collection the page shows (the ClipHistory, a collection, the All Collections view, the Recycle
  // Bin).
  virtual model::TClipFile& Collection() = 0;
  // The ClipHistory: the clips of the selected rows, top to bottom. A tree: the selected nodes among the
  // siblings of the first selected node, in tree order.
  virtual std::vector<model::TClipItem*> SelectedItems() = 0;
  // The clip or folder of the current row or node; null when there is none.
  virtual model::TClipItem* CurrentItem() = 0;
  // Whether Item has a row or node on the page now: a filter or a VelType listing leaves the others out.
  virtual bool Shows(const model::TClipItem& item) = 0;

  // Item is about to be unlinked or deleted: its row (with its subtree) goes.
  virtual void ItemRemoving(const model::TClipItem& item) = 0;
  // Item was just linked: its row (with its subtree) appears in its place.
  virtual void ItemLinked(model::TClipItem& item) = 0;
  // Mirrors the whole collection anew (after sorting it); items marked Selected come out selected and the
  // marks are cleared.
  virtual void Rebuild() = 0;
  // Selects exactly Items; Shown becomes the current row and the clip panel shows it (nothing with null).
  virtual void SelectItems(const std::vector<model::TClipItem*>& items, model::TClipItem* shown) = 0;

  // Puts the keyboard focus into the clip panel's label box (a new folder is named at once) or its text
  // editor (a new clip is written at once).
  virtual void FocusLabel() = 0;
  virtual void FocusText() = 0;
};

}  // namespace velmora::commands

// The rows of the "Maintain History List" dialog and what its buttons do to them: remove, move the selected
// rows up or down as a block, drop them before another row, and hand the final order back to the list.
#pragma once

#include <string>
#include <vector>

#include "components/HistoryList.h"

namespace velmora::components {

struct THistoryMaintainRow {
  THistoryEntry Entry;
  bool Selected = false;
  int Id = 0;  // the row's place when the dialog opened: follows the row through every move
};

class THistoryMaintainList {
 public:
  // Copies the list's entries (their objects copied as well, so Cancel leaves the list's own untouched).
  explicit THistoryMaintainList(const THistoryList& list);

  const std::vector<THistoryMaintainRow>& Rows() const { return FRows; }
  int Count() const { return static_cast<int>(FRows.size()); }
  void SetSelected(int row, bool selected);
  // The row that has Id; -1 when it was removed.
  int RowOfId(int id) const;
  int SelectedCount() const;
  // The selected rows in list order.
  std::vector<THistoryEntry> SelectedEntries() const;

  // Which buttons are enabled.
  bool CanOpen(bool hasOpenHandler, bool openSeveralAllowed) const;
  bool CanEdit() const { return SelectedCount() > 0; }

  void RemoveSelected();
  // The selected rows, in their order, go just above the row before the first selected one (to the top
  // when that is the first row); they stay selected.
  void MoveSelectedUp();
  // The selected rows, in their order, go just below the row after the last selected one (to the end when
  // there is none); they stay selected.
  void MoveSelectedDown();
  // The selected rows, in their order, go before the row that was at Target (at the end for Target equal to
  // or past Count); dropping onto a selected row keeps the block together before the first unselected row
  // at or after it.
  void DropSelectedBefore(int target);

  // Makes the list equal the rows, newest first, within one change of the list (limited to its maximum).
  void ApplyTo(THistoryList& list) const;

 private:
  // Takes the selected rows out, then inserts them before the unselected row that had index
  // UnselectedBefore among the unselected ones.
  void PlaceSelectedBeforeUnselected(int unselectedBefore);

  std::vector<THistoryMaintainRow> FRows;
};

}  // namespace velmora::components

/*
 * Edits a working copy of a history list for a maintenance dialog. Each row holds a copied entry,
 * a selection flag and an Id fixed at construction, so a row can be found again after reordering.
 * Every reorder goes through PlaceSelectedBeforeUnselected, which lifts the selected rows out as
 * one block in their order and reinserts the block among the unselected ones. ApplyTo writes the
 * result back to the real list with one notification.
 */
#include "components/HistoryMaintainList.h"

#include <algorithm>

namespace velmora::components {

THistoryMaintainList::THistoryMaintainList(const THistoryList& list) {
  for (const THistoryEntry& entry : list.Entries())
    FRows.push_back({entry, false, Count()});
}

void THistoryMaintainList::SetSelected(int row, bool selected) {
  if (row >= 0 && row < Count())
    FRows[row].Selected = selected;
}

int THistoryMaintainList::RowOfId(int id) const {
  for (int i = 0; i < Count(); ++i)
    if (FRows[i].Id == id)
      return i;
  return -1;
}

int THistoryMaintainList::SelectedCount() const {
  return static_cast<int>(
      std::count_if(FRows.begin(), FRows.end(), [](const THistoryMaintainRow& row) { return row.Selected; }));
}

std::vector<THistoryEntry> THistoryMaintainList::SelectedEntries() const {
  std::vector<THistoryEntry> entries;
  for (const THistoryMaintainRow& row : FRows)
    if (row.Selected)
      entries.push_back(row.Entry);
  return entries;
}

bool THistoryMaintainList::CanOpen(bool hasOpenHandler, bool openSeveralAllowed) const {
  const int selected = SelectedCount();
  // Opening needs a handler and at least one selected row; several selected rows also need
  // openSeveralAllowed.
  return hasOpenHandler && selected > 0 && (selected == 1 || openSeveralAllowed);
}

void THistoryMaintainList::RemoveSelected() {
  std::erase_if(FRows, [](const THistoryMaintainRow& row) { return row.Selected; });
}

void THistoryMaintainList::MoveSelectedUp() {
  const auto first = std::find_if(FRows.begin(), FRows.end(), [](const auto& row) { return row.Selected; });
  if (first == FRows.end())
    return;
  // Unselected rows before the first selected one; the block goes above the last of them.
  const int unselectedBefore = static_cast<int>(first - FRows.begin());
  // Worked: rows A B c D with c selected give A c B D; scattered selections are gathered into one
  // block, and a block already at the top stays there.
  PlaceSelectedBeforeUnselected(std::max(unselectedBefore - 1, 0));
}

void THistoryMaintainList::MoveSelectedDown() {
  const auto last = std::find_if(FRows.rbegin(), FRows.rend(), [](const auto& row) { return row.Selected; });
  if (last == FRows.rend())
    return;
  // This converts the reverse iterator into the index of the last selected row.
  const int lastIndex = static_cast<int>(FRows.rend() - last) - 1;
  // The unselected rows up to the last selected one, plus the one after it that the block passes.
  int unselectedThrough = 0;
  for (int i = 0; i <= lastIndex; ++i)
    if (!FRows[i].Selected)
      ++unselectedThrough;
  const bool rowAfter = lastIndex + 1 < Count();
  // Worked: rows a B c D with B and c selected count one unselected row through c, plus D after
  // it, giving position 2 and so a D B c.
  PlaceSelectedBeforeUnselected(unselectedThrough + (rowAfter ? 1 : 0));
}

void THistoryMaintainList::DropSelectedBefore(int target) {
  int unselectedBefore = 0;
  // Only unselected rows before Target are counted, so the drop position does not depend on where
  // the selected rows came from.
  for (int i = 0; i < std::min(target, Count()); ++i)
    if (!FRows[i].Selected)
      ++unselectedBefore;
  PlaceSelectedBeforeUnselected(unselectedBefore);
}

void THistoryMaintainList::PlaceSelectedBeforeUnselected(int unselectedBefore) {
  std::vector<THistoryMaintainRow> selected;
  std::vector<THistoryMaintainRow> others;
  for (THistoryMaintainRow& row : FRows)
    (row.Selected ? selected : others).push_back(std::move(row));
  // Clamping keeps out-of-range positions at the ends of the list.
  const auto at = others.begin() + std::clamp(unselectedBefore, 0, static_cast<int>(others.size()));
  others.insert(at, std::make_move_iterator(selected.begin()), std::make_move_iterator(selected.end()));
  FRows = std::move(others);
}

void THistoryMaintainList::ApplyTo(THistoryList& list) const {
  list.BeginUpdate();
  list.Clear();
  // Rows are added from last to first because each AddWithObject puts its text on top, which
  // leaves the first row first; the bracket makes the whole rebuild one notification.
  for (auto row = FRows.rbegin(); row != FRows.rend(); ++row)
    list.AddWithObject(row->Entry.Text, row->Entry.Object);
  list.EndUpdate();
}

}  // namespace velmora::components

#include "shell/HistoryListRows.h"

#include "model/Clip.h"
#include "model/ClipFolder.h"

namespace velmora::shell {

bool THistoryListRows::Shows(const model::TClip& clip) const {
  return FSearch.Empty() || clip.Matches(FSearch);
}

void THistoryListRows::Rebuild(const model::TClipFolder& history, std::string_view filter) {
  FFilter = filter;
  FSearch = model::TClipSearch(filter);
  FRows.clear();
  for (model::TClipItem* item = history.FirstChild(); item; item = item->NextSibling())
    if (model::TClip* clip = item->AsClip(); clip && Shows(*clip))
      FRows.push_back({clip->ID(), clip});
}

std::optional<size_t> THistoryListRows::RowOf(uint32_t id) const {
  // Captures touch the top and trimming the bottom: look from both ends towards the middle.
  for (size_t front = 0, back = FRows.size(); front < back; ++front) {
    if (FRows[front].ID == id)
      return front;
    --back;
    if (FRows[back].ID == id)
      return back;
  }
  return std::nullopt;
}

void THistoryListRows::InsertRow(size_t row, model::TClip& clip, THistoryRowsObserver& observer) {
  observer.BeginInsertRow(row);
  FRows.insert(FRows.begin() + static_cast<std::ptrdiff_t>(row), TRow{clip.ID(), &clip});
  observer.EndInsertRow();
}

void THistoryListRows::RemoveRow(size_t row, THistoryRowsObserver& observer) {
  observer.BeginRemoveRow(row);
  FRows.erase(FRows.begin() + static_cast<std::ptrdiff_t>(row));
  observer.EndRemoveRow();
}

void THistoryListRows::Apply(const TCaptureChange& change, THistoryRowsObserver& observer) {
  // Trimmed clips first, from the last: their rows are at the end, and none of them is the new clip.
  for (auto id = change.RemovedIDs.rbegin(); id != change.RemovedIDs.rend(); ++id)
    if (const std::optional<size_t> row = RowOf(*id))
      RemoveRow(*row, observer);
  if (!change.Clip)
    return;
  model::TClip& clip = *change.Clip;
  const std::optional<size_t> row = RowOf(clip.ID());
  const bool shows = Shows(clip);
  if (row && shows)
    observer.RowChanged(*row);
  else if (row)
    RemoveRow(*row, observer);
  else if (shows)
    InsertRow(0, clip, observer);  // a captured or appended clip is the ClipHistory's first
}

}  // namespace velmora::shell

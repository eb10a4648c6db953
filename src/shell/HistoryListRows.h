// The rows of the ClipHistory list: which clips it shows, in ClipHistory order, under the search filter.
// A capture changes rows in place through an observer that a list model forwards to its views, so a
// ClipHistory of 100,000 clips is never rebuilt for one copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Clip.h"
#include "model/ClipFolder.h"
#include "model/ClipSearch.h"
#include "shell/CaptureChange.h"

namespace velmora::shell {

// Told about each row change around the change itself, as a Qt item model needs it.
class THistoryRowsObserver {
 public:
  virtual ~THistoryRowsObserver() = default;
  virtual void BeginInsertRow(size_t row) = 0;
  virtual void EndInsertRow() = 0;
  virtual void BeginRemoveRow(size_t row) = 0;
  virtual void EndRemoveRow() = 0;
  virtual void RowChanged(size_t row) = 0;
};

class THistoryListRows {
 public:
  THistoryListRows() : FSearch(std::string_view()) {}

  // Shows every clip of History that matches Filter (all of them for an empty filter).
  void Rebuild(const model::TClipFolder& history, std::string_view filter);
  // Applies one capture: the new clip enters at the top when it matches the filter, an appended clip's
  // row changes (or enters or leaves the list as it now matches or not), and trimmed clips leave the list
  // wherever they were shown.
  void Apply(const TCaptureChange& change, THistoryRowsObserver& observer);

  size_t Count() const { return FRows.size(); }
  model::TClip* ClipAt(size_t row) const { return FRows[row].Clip; }
  // The row showing the clip with this ID, if any.
  std::optional<size_t> RowOf(uint32_t id) const;
  const std::string& Filter() const { return FFilter; }

 private:
  struct TRow {
    uint32_t ID;
    model::TClip* Clip;  // owned by the ClipHistory; not touched once the clip was trimmed
  };
  bool Shows(const model::TClip& clip) const;
  void InsertRow(size_t row, model::TClip& clip, THistoryRowsObserver& observer);
  void RemoveRow(size_t row, THistoryRowsObserver& observer);

  std::vector<TRow> FRows;
  std::string FFilter;
  model::TClipSearch FSearch;
};

}  // namespace velmora::shell

// Lookups and changes of a line index with a lazily applied shift.
#include "editor/LineIndex.h"

#include <algorithm>
#include <cassert>

namespace velmora::editor {

void TLineIndex::Reset(int32_t size) {
  Assign({{0, kBreakNone}, {size, kBreakNone}});
}

void TLineIndex::Assign(const std::vector<TLineEntry>& entries) {
  assert(entries.size() >= 2);
  FStarts.Clear();
  FKinds.Clear();
  FStarts.Reserve(entries.size());
  FKinds.Reserve(entries.size());
  std::vector<int32_t> starts(entries.size());
  std::vector<uint8_t> kinds(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    starts[i] = entries[i].Start;
    kinds[i] = entries[i].Kind;
  }
  FStarts.InsertRange(0, starts.data(), starts.size());
  FKinds.InsertRange(0, kinds.data(), kinds.size());
  FStepEntry = EntryCount() - 1;
  FStepLength = 0;
}

int32_t TLineIndex::LineFromPosition(int32_t position) const {
  int32_t low = 0;
  int32_t high = LineCount() - 1;
  if (high <= 0 || position <= 0)
    return 0;
  if (position >= Start(high))
    return high;
  // Lines are usually of similar lengths: guess the line from the position's share of the text, then
  // widen a bracket around the guess in doubling steps. A good guess costs a few probes near each other
  // instead of a binary search's scattered ones; a bad one at most twice the probes.
  const int32_t size = Start(high + 1);
  if (size > 0) {
    const auto guess = static_cast<int32_t>(static_cast<int64_t>(position) * high / size);
    int32_t step = 16;
    if (Start(guess) <= position) {
      low = guess;
      while (low + step < high && Start(low + step) <= position) {
        low += step;
        step *= 2;
      }
      high = std::min(low + step, high);
    } else {
      high = guess;
      while (high - step > 0 && Start(high - step) > position) {
        high -= step;
        step *= 2;
      }
      low = std::max(high - step, 0);
    }
  }
  // Invariant: Start(low) <= position < Start(high).
  while (high - low > 1) {
    const int32_t middle = low + (high - low) / 2;
    if (Start(middle) <= position)
      low = middle;
    else
      high = middle;
  }
  return low;
}

int32_t TLineIndex::FirstEntryFrom(int32_t position) const {
  int32_t low = 0;
  int32_t high = EntryCount();  // one past the sentinel
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (Start(middle) < position)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

void TLineIndex::ApplyStepTo(int32_t entry) {
  if (entry > FStepEntry) {
    if (FStepLength != 0)
      FStarts.RangeAddDelta(static_cast<size_t>(FStepEntry + 1), static_cast<size_t>(entry - FStepEntry),
                            FStepLength);
    FStepEntry = entry;
  }
  if (FStepEntry >= EntryCount() - 1) {
    FStepEntry = EntryCount() - 1;
    FStepLength = 0;
  }
}

void TLineIndex::Insert(int32_t entry, const TLineEntry* entries, int32_t count) {
  assert(entry >= 0 && entry <= EntryCount());
  if (count <= 0)
    return;
  ApplyStepTo(entry - 1);
  std::vector<int32_t> starts(static_cast<size_t>(count));
  std::vector<uint8_t> kinds(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    starts[static_cast<size_t>(i)] = entries[i].Start;
    kinds[static_cast<size_t>(i)] = entries[i].Kind;
  }
  FStarts.InsertRange(static_cast<size_t>(entry), starts.data(), starts.size());
  FKinds.InsertRange(static_cast<size_t>(entry), kinds.data(), kinds.size());
  // The new entries are real values; they sit at or before the step.
  if (entry <= FStepEntry + 1)
    FStepEntry += count;
  ApplyStepTo(FStepEntry);
}

void TLineIndex::Remove(int32_t entry, int32_t count) {
  assert(entry >= 0 && count >= 0 && entry + count <= EntryCount());
  if (count <= 0)
    return;
  if (entry + count - 1 > FStepEntry)
    ApplyStepTo(entry + count - 1);
  FStarts.Delete(static_cast<size_t>(entry), static_cast<size_t>(count));
  FKinds.Delete(static_cast<size_t>(entry), static_cast<size_t>(count));
  FStepEntry -= count;
  ApplyStepTo(FStepEntry);
}

void TLineIndex::ShiftFrom(int32_t entry, int32_t delta) {
  if (delta == 0 || entry >= EntryCount())
    return;
  const int32_t before = entry - 1;
  if (FStepLength == 0) {
    FStepEntry = before;
  } else if (before > FStepEntry) {
    ApplyStepTo(before);
  } else if (before < FStepEntry) {
    // Move the step back: the entries between take the pending shift off again, and join the lazy run.
    FStarts.RangeAddDelta(static_cast<size_t>(before + 1), static_cast<size_t>(FStepEntry - before),
                          -FStepLength);
    FStepEntry = before;
  }
  FStepLength += delta;
}

std::vector<TLineEntry> TLineIndex::Entries() const {
  std::vector<TLineEntry> entries(static_cast<size_t>(EntryCount()));
  for (int32_t i = 0; i < EntryCount(); ++i)
    entries[static_cast<size_t>(i)] = Entry(i);
  return entries;
}

}  // namespace velmora::editor

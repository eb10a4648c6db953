// The start positions and break kinds of a text's paragraphs or display lines, with a lazily applied
// shift so that typing costs the distance from the last edit, not the number of lines after it.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/SplitVector.h"

namespace velmora::editor {

// How a line ends, recorded in the entry of the line that follows the break.
enum TBreakKind : uint8_t {
  kBreakNone = 0,  // start of text, a soft wrap, or the sentinel
  kBreakCrLf = 1,
  kBreakLf = 2,
  kBreakCr = 3,
};

constexpr int32_t BreakLength(uint8_t kind) {
  return kind == kBreakCrLf ? 2 : kind == kBreakNone ? 0 : 1;
}

struct TLineEntry {
  int32_t Start = 0;
  uint8_t Kind = kBreakNone;
  bool operator==(const TLineEntry&) const = default;
};

// Entry k holds the start of line k and the kind of the break that ended line k-1. Entry 0 is (0, none);
// the last entry is the sentinel (text size, none), so there are LineCount() + 1 entries. Starts never
// decrease; only the sentinel may equal the start before it (a text that ends with a break).
//
// Like Scintilla's Partitioning, the starts after FStepEntry still lack FStepLength: a shift of every
// later line is recorded in two integers and applied only as far as a lookup or the next change needs.
class TLineIndex {
 public:
  TLineIndex() { Reset(0); }
  TLineIndex(const TLineIndex&) = delete;  // millions of entries; copy Entries() for a snapshot
  TLineIndex& operator=(const TLineIndex&) = delete;
  TLineIndex(TLineIndex&&) noexcept = default;
  TLineIndex& operator=(TLineIndex&&) noexcept = default;

  // Back to one empty line of a text of Size bytes: entries (0, none) and (Size, none).
  void Reset(int32_t size);
  // Replaces every entry; Entries must hold at least the first entry and the sentinel.
  void Assign(const std::vector<TLineEntry>& entries);

  int32_t EntryCount() const { return static_cast<int32_t>(FStarts.Length()); }
  int32_t LineCount() const { return EntryCount() - 1; }

  int32_t Start(int32_t entry) const {
    const int32_t value = FStarts.ValueAt(static_cast<size_t>(entry));
    return entry > FStepEntry ? value + FStepLength : value;
  }
  uint8_t Kind(int32_t entry) const { return FKinds.ValueAt(static_cast<size_t>(entry)); }
  void SetKind(int32_t entry, uint8_t kind) { FKinds.SetValueAt(static_cast<size_t>(entry), kind); }
  TLineEntry Entry(int32_t entry) const { return {Start(entry), Kind(entry)}; }

  // The line that holds Position: the last line (sentinel excluded) whose start is not above it.
  int32_t LineFromPosition(int32_t position) const;
  // The first entry (the sentinel included) whose start is at or above Position.
  int32_t FirstEntryFrom(int32_t position) const;

  // Inserts entries (absolute starts) before Entry; they must keep the starts in order. Entry 0 and the
  // sentinel may be removed and inserted again by a caller that rebuilds a range of entries.
  void Insert(int32_t entry, const TLineEntry* entries, int32_t count);
  void Remove(int32_t entry, int32_t count);
  // Adds Delta to the start of every entry from Entry on, the sentinel included.
  void ShiftFrom(int32_t entry, int32_t delta);

  // A copy of every entry, for tests and for comparing an upkept index with a rebuilt one.
  std::vector<TLineEntry> Entries() const;

 private:
  // Makes the starts of the entries up to Entry real.
  void ApplyStepTo(int32_t entry);

  TSplitVector<int32_t> FStarts;
  TSplitVector<uint8_t> FKinds;  // kept in step with FStarts
  int32_t FStepEntry = 0;        // entries after this one still lack FStepLength
  int32_t FStepLength = 0;
};

}  // namespace velmora::editor

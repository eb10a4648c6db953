// The colouring of one editor's text: ranges of kinds, and their update after an edit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace velmora::editor {

// A range of text of one kind; it lasts until the next range starts (the last one to the end of the text).
struct TSyntaxRange {
  int32_t Start = 0;
  int32_t Kind = 0;
  constexpr bool operator==(const TSyntaxRange&) const = default;
};

// Ranges sorted by start, always with one at position 0; no two neighbours have the same kind. An empty
// colouring is the single plain range (0, 0).
//
// An update re-colours a span after edits. BeginUpdate says where the text changed, in current positions:
// ChangeStart..ChangeEnd-1 holds what is new, and Delta is how far text after it moved. Positions before
// ChangeStart are the same in the old colouring; a current position P at or after ChangeEnd was P - Delta.
// The parser then Pushes the ranges of the span, in order, and EndUpdate(From, To) splices them in place
// of the old ranges of From..To (inclusive), shifting the ranges after the span by Delta.
class TSyntaxData {
 public:
  TSyntaxData();
  virtual ~TSyntaxData();
  // A copy belongs to one editor; Clone and CopyFrom make them on purpose.
  TSyntaxData(const TSyntaxData&) = delete;
  TSyntaxData& operator=(const TSyntaxData&) = delete;

  virtual std::unique_ptr<TSyntaxData> Clone() const;
  virtual void CopyFrom(const TSyntaxData& other);
  // The single plain range; the pending list emptied.
  virtual void Reset();
  // Size is the text's size after the change.
  virtual void BeginUpdate(int32_t size, int32_t changeStart, int32_t delta, int32_t changeEnd);
  // From 0 with To at or past the end replaces the whole colouring.
  virtual void EndUpdate(int32_t from, int32_t to);

  int32_t RangeCount() const { return static_cast<int32_t>(FRanges.size()); }
  const std::vector<TSyntaxRange>& Ranges() const { return FRanges; }
  int32_t Start(int32_t index) const { return FRanges[static_cast<size_t>(index)].Start; }
  int32_t Kind(int32_t index) const { return FRanges[static_cast<size_t>(index)].Kind; }
  // The index of the range that holds Position (0 for positions before the text).
  int32_t IndexOf(int32_t position) const;
  // The kind at Position; while updating, in the colouring from before the update.
  int32_t KindAt(int32_t position) const;
  // The kind at current Position in the colouring before the update, so that a parser can resume there
  // in the right state; Position inside the changed text counts as its start.
  int32_t KindBefore(int32_t position) const;
  // Appends a range to the pending ones; a push at or before the previous pending start replaces it.
  void Push(int32_t kind, int32_t start);
  int32_t LastPushedKind() const { return FPending.empty() ? -1 : FPending.back().Kind; }
  // The ranges pushed during the current update, in order.
  const std::vector<TSyntaxRange>& Pending() const { return FPending; }

 private:
  // An old range start in current positions; -1 when it lay inside the changed text.
  int32_t CurrentOf(int32_t oldStart) const;
  // Restores the shape (a range at 0, increasing starts inside the text, no neighbours of one kind) after
  // ranges First..Last-1 changed.
  void Normalize(int32_t first, int32_t last);
  // Ranges First..Last-1 become Ranges.
  void Replace(int32_t first, int32_t last, const std::vector<TSyntaxRange>& ranges);

  std::vector<TSyntaxRange> FRanges;
  std::vector<TSyntaxRange> FPending;
  int32_t FSize = 0;
  int32_t FChangeStart = 0;
  int32_t FChangeEnd = 0;  // exclusive, current positions
  int32_t FDelta = 0;
};

}  // namespace velmora::editor

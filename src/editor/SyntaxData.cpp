// Syntax ranges and their splicing after edits.
#include "editor/SyntaxData.h"

#include <algorithm>

namespace velmora::editor {

TSyntaxData::TSyntaxData() : FRanges{{0, 0}} {}

TSyntaxData::~TSyntaxData() = default;

std::unique_ptr<TSyntaxData> TSyntaxData::Clone() const {
  auto copy = std::make_unique<TSyntaxData>();
  copy->CopyFrom(*this);
  return copy;
}

void TSyntaxData::CopyFrom(const TSyntaxData& other) {
  FRanges = other.FRanges;
  FPending.clear();
  FSize = other.FSize;
  FChangeStart = FChangeEnd = FDelta = 0;
}

void TSyntaxData::Reset() {
  FRanges.assign(1, TSyntaxRange{0, 0});
  FPending.clear();
  FChangeStart = FChangeEnd = FDelta = 0;
}

void TSyntaxData::BeginUpdate(int32_t size, int32_t changeStart, int32_t delta, int32_t changeEnd) {
  FSize = std::max(size, 0);
  FChangeStart = std::clamp(changeStart, 0, FSize);
  FChangeEnd = std::clamp(changeEnd, FChangeStart, FSize);
  FDelta = delta;
  FPending.clear();
}

int32_t TSyntaxData::IndexOf(int32_t position) const {
  const auto after =
      std::upper_bound(FRanges.begin(), FRanges.end(), position,
                       [](int32_t pos, const TSyntaxRange& range) { return pos < range.Start; });
  return after == FRanges.begin() ? 0 : static_cast<int32_t>(after - FRanges.begin()) - 1;
}

int32_t TSyntaxData::KindAt(int32_t position) const {
  return Kind(IndexOf(position));
}

int32_t TSyntaxData::KindBefore(int32_t position) const {
  if (position >= FChangeEnd)
    return KindAt(position - FDelta);
  return KindAt(std::min(position, FChangeStart));
}

int32_t TSyntaxData::CurrentOf(int32_t oldStart) const {
  if (oldStart < FChangeStart)
    return oldStart;
  if (oldStart >= FChangeEnd - FDelta)
    return oldStart + FDelta;
  return -1;
}

void TSyntaxData::Push(int32_t kind, int32_t start) {
  while (!FPending.empty() && FPending.back().Start >= start)
    FPending.pop_back();
  FPending.push_back({start, kind});
}

void TSyntaxData::EndUpdate(int32_t from, int32_t to) {
  std::vector<TSyntaxRange> pending = std::move(FPending);
  FPending.clear();
  std::erase_if(pending, [&](const TSyntaxRange& range) { return range.Start < from || range.Start > to; });
  if (from <= 0 && to >= FSize - 1) {
    FRanges = std::move(pending);
    Normalize(0, RangeCount());
    return;
  }
  // What follows the span keeps the kind it had, also when the old range that gave it started inside.
  const int32_t after = to + 1;
  if (after < FSize)
    pending.push_back({after, KindBefore(after)});

  // The old ranges First..Last-1 start inside the span or the changed text (both in old positions); the
  // ones from Last on lie after both and move by Delta. Splicing in place keeps an edit's cost to moving
  // the ranges after it.
  const int32_t spanStart = std::min(from, FChangeStart);
  const int32_t oldAfter = std::max(to + 1 - FDelta, FChangeEnd - FDelta);
  const auto byStart = [](const TSyntaxRange& range, int32_t position) { return range.Start < position; };
  const auto first = std::lower_bound(FRanges.begin(), FRanges.end(), spanStart, byStart);
  const auto last = std::lower_bound(first, FRanges.end(), oldAfter, byStart);
  for (auto range = last; range != FRanges.end(); ++range)
    range->Start += FDelta;
  const auto index = static_cast<int32_t>(first - FRanges.begin());
  const auto added = static_cast<int32_t>(pending.size());
  Replace(index, static_cast<int32_t>(last - FRanges.begin()), pending);
  Normalize(index - 1, index + added + 1);
}

void TSyntaxData::Normalize(int32_t first, int32_t last) {
  // Within First..Last-1: ranges outside the text go, and of two with the same start the later counts.
  first = std::clamp(first, 0, RangeCount());
  last = std::clamp(last, first, RangeCount());
  std::vector<TSyntaxRange> kept;
  kept.reserve(static_cast<size_t>(last - first));
  for (int32_t index = first; index < last; ++index) {
    const TSyntaxRange range = FRanges[static_cast<size_t>(index)];
    if (range.Start < 0 || (range.Start > 0 && range.Start >= FSize))
      continue;
    while (!kept.empty() && kept.back().Start >= range.Start)
      kept.pop_back();
    kept.push_back(range);
  }
  // A range of the kind already in force goes, also next to the ranges outside First..Last-1.
  const int32_t kindBefore = first > 0 ? FRanges[static_cast<size_t>(first - 1)].Kind : -1;
  std::vector<TSyntaxRange> merged;
  merged.reserve(kept.size());
  for (const TSyntaxRange& range : kept)
    if (range.Kind != (merged.empty() ? kindBefore : merged.back().Kind))
      merged.push_back(range);
  const int32_t kindAtEnd = merged.empty() ? kindBefore : merged.back().Kind;
  if (last < RangeCount() && FRanges[static_cast<size_t>(last)].Kind == kindAtEnd)
    ++last;
  Replace(first, last, merged);
  // Text before the first range is plain; the colouring says so with a range at 0.
  if (FRanges.empty() || FRanges.front().Start > 0) {
    if (!FRanges.empty() && FRanges.front().Kind == 0)
      FRanges.front().Start = 0;
    else
      FRanges.insert(FRanges.begin(), TSyntaxRange{0, 0});
  }
}

void TSyntaxData::Replace(int32_t first, int32_t last, const std::vector<TSyntaxRange>& ranges) {
  const auto begin = FRanges.begin() + first;
  const auto removed = static_cast<size_t>(last - first);
  if (ranges.size() <= removed) {
    std::copy(ranges.begin(), ranges.end(), begin);
    FRanges.erase(begin + static_cast<std::ptrdiff_t>(ranges.size()), FRanges.begin() + last);
  } else {
    std::copy(ranges.begin(), ranges.begin() + static_cast<std::ptrdiff_t>(removed), begin);
    FRanges.insert(FRanges.begin() + last, ranges.begin() + static_cast<std::ptrdiff_t>(removed),
                   ranges.end());
  }
}

}  // namespace velmora::editor

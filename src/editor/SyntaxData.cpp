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
    Normalize();
    return;
  }
  // What follows the span keeps the kind it had, also when the old range that gave it started inside.
  const int32_t after = to + 1;
  const bool hasAfter = after < FSize;
  const int32_t kindAfter = hasAfter ? KindBefore(after) : 0;

  std::vector<TSyntaxRange> ranges;
  ranges.reserve(FRanges.size() + pending.size() + 1);
  size_t index = 0;
  for (; index < FRanges.size(); ++index) {
    const int32_t start = CurrentOf(FRanges[index].Start);
    if (start >= from)
      break;
    if (start >= 0)
      ranges.push_back({start, FRanges[index].Kind});
  }
  ranges.insert(ranges.end(), pending.begin(), pending.end());
  if (hasAfter)
    ranges.push_back({after, kindAfter});
  for (; index < FRanges.size(); ++index) {
    const int32_t start = CurrentOf(FRanges[index].Start);
    if (start > to)
      ranges.push_back({start, FRanges[index].Kind});
  }
  FRanges = std::move(ranges);
  Normalize();
}

void TSyntaxData::Normalize() {
  // Of two ranges with the same start the later counts; a range of the kind already in force goes.
  std::vector<TSyntaxRange> ranges;
  ranges.reserve(FRanges.size() + 1);
  for (const TSyntaxRange& range : FRanges) {
    if (range.Start < 0 || (FSize > 0 && range.Start >= FSize && range.Start > 0))
      continue;
    while (!ranges.empty() && ranges.back().Start >= range.Start)
      ranges.pop_back();
    ranges.push_back(range);
  }
  if (ranges.empty() || ranges.front().Start > 0)
    ranges.insert(ranges.begin(), TSyntaxRange{0, 0});
  std::vector<TSyntaxRange> merged;
  merged.reserve(ranges.size());
  for (const TSyntaxRange& range : ranges)
    if (merged.empty() || merged.back().Kind != range.Kind)
      merged.push_back(range);
  FRanges = std::move(merged);
}

}  // namespace velmora::editor

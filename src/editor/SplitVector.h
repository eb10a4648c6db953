// A vector with a movable gap, for the line indexes: inserting or removing entries near the last change
// costs the distance the gap moves, not the number of entries after it.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

namespace velmora::editor {

// The elements are FBody[0, FPart1Length) followed by FBody[FPart1Length + FGapLength, FBody.size()).
// Invariant: FBody.size() == FLength + FGapLength. T is a trivially copyable value (positions, kinds).
// Indexes are checked by assertions; a read outside 0..Length()-1 returns T{}, so callers may look one past.
template <typename T>
class TSplitVector {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  TSplitVector() = default;
  // An index of millions of entries copied by accident would go unnoticed.
  TSplitVector(const TSplitVector&) = delete;
  TSplitVector& operator=(const TSplitVector&) = delete;
  TSplitVector(TSplitVector&&) noexcept = default;
  TSplitVector& operator=(TSplitVector&&) noexcept = default;

  size_t Length() const { return FLength; }

  T ValueAt(size_t index) const {
    if (index < FPart1Length)
      return FBody[index];
    if (index < FLength)
      return FBody[index + FGapLength];
    return T{};
  }

  void SetValueAt(size_t index, T value) {
    assert(index < FLength);
    if (index < FPart1Length)
      FBody[index] = value;
    else if (index < FLength)
      FBody[index + FGapLength] = value;
  }

  // Inserts Count values from Values before Index.
  void InsertRange(size_t index, const T* values, size_t count) {
    assert(index <= FLength);
    if (index > FLength || count == 0)
      return;
    RoomFor(count);
    GapTo(index);
    std::copy(values, values + count, FBody.begin() + static_cast<std::ptrdiff_t>(FPart1Length));
    FPart1Length += count;
    FGapLength -= count;
    FLength += count;
  }

  void Insert(size_t index, T value) { InsertRange(index, &value, 1); }
  void Append(T value) { Insert(FLength, value); }

  void Delete(size_t index, size_t count) {
    assert(index <= FLength && count <= FLength - index);
    if (index > FLength || count > FLength - index || count == 0)
      return;
    GapTo(index);
    FGapLength += count;
    FLength -= count;
  }

  // Adds Delta to the Count values from Index on; each side of the gap is one tight loop.
  void RangeAddDelta(size_t index, size_t count, T delta) {
    assert(index <= FLength && count <= FLength - index);
    size_t i = index;
    const size_t end = index + count;
    for (; i < end && i < FPart1Length; ++i)
      FBody[i] += delta;
    for (T *p = FBody.data() + i + FGapLength, *last = FBody.data() + end + FGapLength; p < last; ++p)
      *p += delta;
  }

  void Reserve(size_t count) {
    if (count > FLength)
      RoomFor(count - FLength);
  }

  void Clear() {
    FBody.clear();
    FLength = FPart1Length = FGapLength = 0;
  }

 private:
  void GapTo(size_t index) {
    if (index == FPart1Length)
      return;
    T* body = FBody.data();
    if (index < FPart1Length)
      std::memmove(body + index + FGapLength, body + index, (FPart1Length - index) * sizeof(T));
    else
      std::memmove(body + FPart1Length, body + FPart1Length + FGapLength, (index - FPart1Length) * sizeof(T));
    FPart1Length = index;
  }

  // Makes the gap at least Count wide; grows by a quarter of the length so that appending stays O(1).
  void RoomFor(size_t count) {
    if (count <= FGapLength)
      return;
    const size_t needed = FLength + count;
    const size_t newSize = needed + std::max<size_t>(64, needed / 4);
    const size_t part2Length = FLength - FPart1Length;
    const size_t oldPart2Start = FPart1Length + FGapLength;
    FBody.resize(newSize);
    std::memmove(FBody.data() + newSize - part2Length, FBody.data() + oldPart2Start, part2Length * sizeof(T));
    FGapLength = newSize - FLength;
  }

  std::vector<T> FBody;
  size_t FLength = 0;
  size_t FPart1Length = 0;
  size_t FGapLength = 0;
};

}  // namespace velmora::editor

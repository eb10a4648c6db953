// A vector with a movable gap, for the line indexes and the text's bytes: inserting or removing elements
// near the last change costs the distance the gap moves, not the number of elements after it.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace velmora::editor {

// The elements are FBody[0, FPart1Length) followed by FBody[FPart1Length + FGapLength, FBody.size()).
// Invariant: FBody.size() == FLength + FGapLength. T is a trivially copyable value (positions, kinds,
// bytes). Inserting at the gap fills it from the front, deleting next to it widens it, and the gap moves
// only when a change happens elsewhere. Indexes are checked by assertions; a change outside 0..Length()
// is refused, and a read outside 0..Length()-1 returns T{}, so callers may look one past.
template <typename T>
class TSplitVector {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  // Bytes are kept in a string, so that a loaded text can be taken over without a copy.
  using TStorage = std::conditional_t<std::is_same_v<T, char>, std::string, std::vector<T>>;

  // GrowStep is the least room the gap gets when it must grow; it also grows by a quarter of the length,
  // so that appending one by one stays amortised O(1).
  explicit TSplitVector(size_t growStep = 64) : FGrowStep(std::max<size_t>(growStep, 1)) {}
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
    // Widen the gap from whichever side it is nearer to: a backspace at the gap moves nothing.
    const size_t end = index + count;
    if (Distance(end, FPart1Length) < Distance(index, FPart1Length)) {
      GapTo(end);
      FPart1Length = index;
    } else {
      GapTo(index);
    }
    FGapLength += count;
    FLength -= count;
  }

  // The range as at most two pieces, the one before the gap first; either may be empty. The gap stays.
  std::pair<std::span<const T>, std::span<const T>> Segments(size_t index, size_t count) const {
    assert(index <= FLength && count <= FLength - index);
    const T* body = FBody.data();
    const size_t end = index + count;
    if (end <= FPart1Length)
      return {std::span<const T>(body + index, count), std::span<const T>(body, 0)};
    if (index >= FPart1Length)
      return {std::span<const T>(body + index + FGapLength, count), std::span<const T>(body, 0)};
    return {std::span<const T>(body + index, FPart1Length - index),
            std::span<const T>(body + FPart1Length + FGapLength, end - FPart1Length)};
  }

  // The range as one piece: the gap moves out of it, to whichever end is nearer. The view lasts until the
  // next change or view.
  std::span<const T> RangeView(size_t index, size_t count) {
    assert(index <= FLength && count <= FLength - index);
    const size_t end = index + count;
    if (index < FPart1Length && end > FPart1Length)
      GapTo(FPart1Length - index < end - FPart1Length ? index : end);
    return Segments(index, count).first;
  }

  // The whole content as one piece, with the gap moved to the end.
  std::span<const T> ContiguousView() {
    GapTo(FLength);
    return std::span<const T>(FBody.data(), FLength);
  }

  // Takes Body over as the whole content without copying it; the gap starts empty at the end.
  void Assign(TStorage body) {
    FBody = std::move(body);
    FLength = FBody.size();
    FPart1Length = FLength;
    FGapLength = 0;
  }

  // Whether Pointer points into this vector's storage, as a view of it does.
  bool Holds(const T* pointer) const {
    const std::less<const T*> before;
    return !FBody.empty() && !before(pointer, FBody.data()) && before(pointer, FBody.data() + FBody.size());
  }

  // Where the gap is and how wide.
  size_t GapPosition() const { return FPart1Length; }
  size_t GapLength() const { return FGapLength; }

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
  static size_t Distance(size_t a, size_t b) { return a < b ? b - a : a - b; }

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
    const size_t newSize = needed + std::max(FGrowStep, needed / 4);
    const size_t part2Length = FLength - FPart1Length;
    const size_t oldPart2Start = FPart1Length + FGapLength;
    FBody.resize(newSize);
    std::memmove(FBody.data() + newSize - part2Length, FBody.data() + oldPart2Start, part2Length * sizeof(T));
    FGapLength = newSize - FLength;
  }

  TStorage FBody;           // part 1, the gap, part 2
  size_t FLength = 0;       // content elements, both parts
  size_t FPart1Length = 0;  // content elements before the gap, which starts here; <= FLength
  size_t FGapLength = 0;    // unused elements between the parts
  size_t FGrowStep = 64;    // least growth of the gap; never 0
};

}  // namespace velmora::editor

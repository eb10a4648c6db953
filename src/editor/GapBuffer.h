// A byte sequence with a movable gap, so that a run of inserts and deletes near one place costs only the
// distance the gap moves.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "editor/SplitVector.h"

namespace velmora::editor {

// The text's bytes on a TSplitVector<char>; positions are 0-based byte offsets. Callers check their
// positions; the preconditions are asserted, and a change outside 0..Length is refused.
class TGapBuffer {
 public:
  // GrowStep is the least room the gap gets when it must grow (see TSplitVector).
  explicit TGapBuffer(size_t growStep = 64) : FBytes(growStep) {}

  // Copying a buffer of many megabytes by accident would go unnoticed; Range and Assign say so.
  TGapBuffer(const TGapBuffer&) = delete;
  TGapBuffer& operator=(const TGapBuffer&) = delete;

  size_t Length() const { return FBytes.Length(); }
  bool Empty() const { return FBytes.Length() == 0; }

  // A deliberate tolerance: outside the content the value is 0, so callers may read one past the end.
  char ValueAt(size_t position) const { return FBytes.ValueAt(position); }

  void Insert(size_t position, std::string_view text) {
    assert(position <= Length());
    if (position > Length() || text.empty())
      return;
    // Text may be a view of this buffer (duplicating a line): growing or moving the gap would change it.
    std::string copy;
    if (FBytes.Holds(text.data())) {
      copy.assign(text);
      text = copy;
    }
    FBytes.InsertRange(position, text.data(), text.size());
  }

  void Delete(size_t position, size_t count) {
    // Deleting everything frees the storage, as a new empty text has none.
    if (count > 0 && position == 0 && count == Length())
      Clear();
    else
      FBytes.Delete(position, count);
  }

  // Copies Count bytes from Position on into Out, without moving the gap.
  void CopyTo(char* out, size_t position, size_t count) const {
    const auto [first, second] = FBytes.Segments(position, count);
    std::memcpy(out, first.data(), first.size());
    std::memcpy(out + first.size(), second.data(), second.size());
  }

  std::string Range(size_t position, size_t count) const {
    std::string out(count, '\0');
    CopyTo(out.data(), position, count);
    return out;
  }

  // The range as at most two pieces, the one before the gap first; either may be empty, but neither has a
  // null data pointer, so both can go straight to memcpy and memchr. The gap stays.
  std::pair<std::string_view, std::string_view> Segments(size_t position, size_t count) const {
    const auto [first, second] = FBytes.Segments(position, count);
    return {View(first), View(second)};
  }

  // The range as one piece: the gap moves out of it, to whichever end is nearer. The view lasts until the
  // next change or view.
  std::string_view RangeView(size_t position, size_t count) {
    return View(FBytes.RangeView(position, count));
  }

  // The whole content as one piece, with the gap moved to the end.
  std::string_view ContiguousView() { return View(FBytes.ContiguousView()); }

  // Takes Text over as the whole content without copying it; the gap starts empty at the end.
  void Assign(std::string text) { FBytes.Assign(std::move(text)); }

  void Clear() { FBytes.Assign(std::string()); }

  bool Holds(const char* pointer) const { return FBytes.Holds(pointer); }

  // For testing: where the gap is and how wide.
  size_t GapPosition() const { return FBytes.GapPosition(); }
  size_t GapLength() const { return FBytes.GapLength(); }

 private:
  static std::string_view View(std::span<const char> bytes) { return {bytes.data(), bytes.size()}; }

  TSplitVector<char> FBytes;
};

}  // namespace velmora::editor

// A rectangle of pixels, as windows, editor views and carets exchange them.
#pragma once

#include <cstdint>

namespace velmora::model {

// Right and Bottom are exclusive: the rectangle covers the pixels Left..Right-1 and Top..Bottom-1, so
// Width() = Right - Left. Widths of rectangles from outside (stored window bounds) may not fit an int:
// Width64 and Height64 compute them without overflow.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr int64_t Width64() const { return int64_t{Right} - Left; }
  constexpr int64_t Height64() const { return int64_t{Bottom} - Top; }
  // True when the rectangle covers no pixel, including a reversed one.
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool operator==(const TRect&) const = default;
};

// The pixels two rectangles have in common; an empty rectangle when they do not overlap.
constexpr TRect IntersectRect(const TRect& a, const TRect& b) {
  const TRect common{a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top,
                     a.Right < b.Right ? a.Right : b.Right, a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
  return common.IsEmpty() ? TRect{} : common;
}

}  // namespace velmora::model

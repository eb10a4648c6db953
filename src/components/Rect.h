// A rectangle in pixels, as screens, windows and the controls' layouts use it.
#pragma once

#include <cstdint>

namespace velmora::components {

// Right and Bottom lie just outside the rectangle.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  int64_t Width() const { return int64_t{Right} - Left; }
  int64_t Height() const { return int64_t{Bottom} - Top; }
  bool operator==(const TRect&) const = default;
};

}  // namespace velmora::components

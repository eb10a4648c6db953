// The rectangle and colour values that carets and their ports exchange.
#pragma once

#include <cstdint>

#include "model/Rect.h"

namespace velmora::editor {

using model::IntersectRect;
using model::TRect;

// A colour as the platform stores it: 0x00BBGGRR, so red is 255 and blue 0xFF0000. Values with the high byte
// set are passed through unchanged; the canvas that receives them decides what they mean.
struct TColor {
  std::uint32_t Value = 0;

  constexpr std::uint8_t Red() const { return static_cast<std::uint8_t>(Value & 0xFF); }
  constexpr std::uint8_t Green() const { return static_cast<std::uint8_t>((Value >> 8) & 0xFF); }
  constexpr std::uint8_t Blue() const { return static_cast<std::uint8_t>((Value >> 16) & 0xFF); }
  constexpr bool operator==(const TColor&) const = default;
};

constexpr TColor kColorBlack{0x000000};
constexpr TColor kColorRed{0x0000FF};

}  // namespace velmora::editor

// The rectangle and colour values that carets and their ports exchange.
#pragma once

#include <cstdint>

#include "model/Colors.h"
#include "model/Rect.h"

namespace velmora::editor {

using model::IntersectRect;
using model::TRect;

// Colours are the program's one colour type (0x00BBGGRR, or a system colour).
using model::TColor;

inline constexpr TColor kColorBlack = 0x000000;
inline constexpr TColor kColorRed = 0x0000FF;

}  // namespace velmora::editor

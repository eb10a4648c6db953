// Whether a window is maximised and its normal bounds, kept in the window's own settings key as "Max"
// (DWORD 0/1) and "Rect" (16 bytes: Left, Top, Right, Bottom as little-endian signed 32-bit integers), and
// the rule that puts stored bounds back on the screens there are now.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/Rect.h"
#include "platform/Hive.h"

namespace velmora::components {

// Screen pixels; Right and Bottom lie just outside the rectangle.
using model::TRect;

struct TWindowPlacement {
  bool Maximized = false;
  // The bounds the window has when it is not maximised; kept for a maximised window too, so that
  // restoring it after a restart gives back the size it had.
  std::optional<TRect> NormalBounds;

  bool operator==(const TWindowPlacement&) const = default;
};

// What the key holds; none when it holds neither a usable "Max" nor a usable "Rect", so the window keeps the
// bounds it was made with. A "Rect" of another size than 16 bytes is ignored.
std::optional<TWindowPlacement> ReadPlacement(const platform::THiveKey& key);
// Writes both values; without NormalBounds only "Max".
void WritePlacement(platform::THiveKey& key, const TWindowPlacement& placement);

// The smallest side a restored window gets, whatever was stored.
inline constexpr int32_t kSmallestWindowSide = 40;

// Fits stored bounds to the screens (their work areas, the first one primary) for a window whose minimum
// size is MinWidth x MinHeight (0 when unset):
// - inverted edges are put in order, and the size grows to the minimum (at least kSmallestWindowSide);
// - bounds that lie wholly on the screens are kept;
// - otherwise the window goes to the screen it overlaps most, or the nearest one when it overlaps none:
//   it is moved onto that screen keeping its size, and shrunk only when it is larger than the screen.
// Without screens the bounds are only put in order.
TRect FitToScreens(TRect bounds, const std::vector<TRect>& screens, int32_t minWidth, int32_t minHeight);

}  // namespace velmora::components

#include "components/WindowPlacement.h"

#include <algorithm>
#include <string>

namespace velmora::components {

namespace {

constexpr size_t kRectBytes = 16;

void AppendInt32(std::string& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

int32_t Int32At(const std::string& bytes, size_t offset) {
  uint32_t bits = 0;
  for (int i = 3; i >= 0; --i)
    bits = bits << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return static_cast<int32_t>(bits);
}

int64_t OverlapArea(const TRect& a, const TRect& b) {
  const int64_t width = int64_t{std::min(a.Right, b.Right)} - std::max(a.Left, b.Left);
  const int64_t height = int64_t{std::min(a.Bottom, b.Bottom)} - std::max(a.Top, b.Top);
  return width > 0 && height > 0 ? width * height : 0;
}

// The squared distance between the centre of Bounds and the nearest point of Screen.
int64_t DistanceSquared(const TRect& bounds, const TRect& screen) {
  const int64_t x = (int64_t{bounds.Left} + bounds.Right) / 2;
  const int64_t y = (int64_t{bounds.Top} + bounds.Bottom) / 2;
  const int64_t dx = x < screen.Left ? screen.Left - x : (x >= screen.Right ? x - screen.Right + 1 : 0);
  const int64_t dy = y < screen.Top ? screen.Top - y : (y >= screen.Bottom ? y - screen.Bottom + 1 : 0);
  return dx * dx + dy * dy;
}

// True when every pixel of Bounds lies on some screen. The screens' edges cut Bounds into cells, each of
// which is wholly on a screen or wholly off all of them, so testing one corner per cell is enough.
bool CoveredByScreens(const TRect& bounds, const std::vector<TRect>& screens) {
  std::vector<int32_t> xs{bounds.Left, bounds.Right};
  std::vector<int32_t> ys{bounds.Top, bounds.Bottom};
  for (const TRect& screen : screens) {
    for (const int32_t x : {screen.Left, screen.Right})
      if (x > bounds.Left && x < bounds.Right)
        xs.push_back(x);
    for (const int32_t y : {screen.Top, screen.Bottom})
      if (y > bounds.Top && y < bounds.Bottom)
        ys.push_back(y);
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1])
        continue;
      const bool onScreen = std::any_of(screens.begin(), screens.end(), [&](const TRect& screen) {
        return xs[i] >= screen.Left && xs[i] < screen.Right && ys[j] >= screen.Top && ys[j] < screen.Bottom;
      });
      if (!onScreen)
        return false;
    }
  }
  return true;
}

// Where a window of Size may start so that it lies within [Low, High); at Low when it does not fit.
int64_t Place(int64_t start, int64_t size, int64_t low, int64_t high) {
  return std::min(std::max(low, std::min(start, high - size)), INT32_MAX - size);
}

}  // namespace

std::optional<TWindowPlacement> ReadPlacement(const platform::THiveKey& key) {
  TWindowPlacement placement;
  bool found = false;
  uint32_t max = 0;
  if (key.ReadDWord("Max", max) == platform::THiveStatus::Ok) {
    placement.Maximized = max != 0;
    found = true;
  }
  std::string rect;
  if (key.ReadBinary("Rect", rect) == platform::THiveStatus::Ok && rect.size() == kRectBytes) {
    placement.NormalBounds = TRect{Int32At(rect, 0), Int32At(rect, 4), Int32At(rect, 8), Int32At(rect, 12)};
    found = true;
  }
  if (!found)
    return std::nullopt;
  return placement;
}

void WritePlacement(platform::THiveKey& key, const TWindowPlacement& placement) {
  key.WriteDWord("Max", placement.Maximized ? 1 : 0);
  if (!placement.NormalBounds)
    return;
  std::string rect;
  AppendInt32(rect, placement.NormalBounds->Left);
  AppendInt32(rect, placement.NormalBounds->Top);
  AppendInt32(rect, placement.NormalBounds->Right);
  AppendInt32(rect, placement.NormalBounds->Bottom);
  key.WriteBinary("Rect", rect);
}

TRect FitToScreens(TRect bounds, const std::vector<TRect>& screens, int32_t minWidth, int32_t minHeight) {
  if (bounds.Right < bounds.Left)
    std::swap(bounds.Left, bounds.Right);
  if (bounds.Bottom < bounds.Top)
    std::swap(bounds.Top, bounds.Bottom);
  const int64_t smallestWidth = std::max<int64_t>(minWidth, kSmallestWindowSide);
  const int64_t smallestHeight = std::max<int64_t>(minHeight, kSmallestWindowSide);
  int64_t width = std::min<int64_t>(std::max(bounds.Width64(), smallestWidth), INT32_MAX);
  int64_t height = std::min<int64_t>(std::max(bounds.Height64(), smallestHeight), INT32_MAX);
  // Growing stays within 32 bits: the far edges move back when they would pass the largest coordinate.
  int64_t left = std::min<int64_t>(bounds.Left, INT32_MAX - width);
  int64_t top = std::min<int64_t>(bounds.Top, INT32_MAX - height);
  auto result = [&] {
    return TRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + width),
                 static_cast<int32_t>(top + height)};
  };
  if (screens.empty() || CoveredByScreens(result(), screens))
    return result();

  // The screen the window overlaps most; the nearest one when it overlaps none; the primary on a tie.
  const TRect current = result();
  const TRect* target = &screens.front();
  int64_t bestOverlap = OverlapArea(current, *target);
  int64_t bestDistance = DistanceSquared(current, *target);
  for (const TRect& screen : screens) {
    const int64_t overlap = OverlapArea(current, screen);
    const int64_t distance = DistanceSquared(current, screen);
    if (overlap > bestOverlap || (bestOverlap == 0 && overlap == 0 && distance < bestDistance)) {
      target = &screen;
      bestOverlap = overlap;
      bestDistance = distance;
    }
  }
  // Moved first, shrunk only where the screen is smaller; never below the minimum size.
  width = std::min<int64_t>(std::max(std::min(width, target->Width64()), smallestWidth), INT32_MAX);
  height = std::min<int64_t>(std::max(std::min(height, target->Height64()), smallestHeight), INT32_MAX);
  left = Place(left, width, target->Left, target->Right);
  top = Place(top, height, target->Top, target->Bottom);
  return result();
}

}  // namespace velmora::components

/*
 * Times how long a drag rests over the page control. Move restarts the clock for each new
 * position, Wait reports the time left, and Due names the page to switch to and restarts the clock
 * itself.
 */
#include "shell/PageDragHover.h"

namespace velmora::shell {

void TPageDragHover::Move(int x, int y, int64_t nowMs) {
  if (FInside && x == FX && y == FY)
    return;
  FInside = true;
  FX = x;
  FY = y;
  FSince = nowMs;
  FEdgeSwitched = false;
}

int64_t TPageDragHover::Wait(int64_t nowMs, int tab, int active) const {
  // The edge flag blocks only tabs other than the active one.
  if (!FInside || tab < 0 || (tab != active && FEdgeSwitched))
    return -1;
  const int64_t due = FSince + (tab == active ? kEdgeSwitchMs : kHoverSwitchMs);
  return due > nowMs ? due - nowMs : 0;
}

int TPageDragHover::Due(int64_t nowMs, int tab, int active, int count, int width) {
  const int64_t wait = Wait(nowMs, tab, active);
  if (wait != 0)
    return -1;
  int target = -1;
  if (tab != active) {
    target = tab;
  } else if (FX < kLeftEdgeWidth && active > 0) {
    target = active - 1;
    FEdgeSwitched = true;
  } else if (FX >= width - kRightEdgeWidth && active + 1 < count) {
    target = active + 1;
    FEdgeSwitched = true;
  }
  FSince = nowMs;
  return target;
}

}  // namespace velmora::shell

// Switching pages while a drag hovers over the page control: a tab the pointer rests on for 200 ms
// becomes active; resting 400 ms on the active tab near the left edge of the control selects the previous
// page, near the right edge the next one. Every switch and every move of the pointer starts the wait
// anew.
#pragma once

#include <cstdint>

namespace velmora::shell {

inline constexpr int64_t kHoverSwitchMs = 200;
inline constexpr int64_t kEdgeSwitchMs = 400;
inline constexpr int kLeftEdgeWidth = 49;
inline constexpr int kRightEdgeWidth = 100;

class TPageDragHover {
 public:
  // The pointer is at X, Y (in the control) at NowMs; a new position starts the wait anew.
  void Move(int x, int y, int64_t nowMs);
  // The drag left the control or was dropped.
  void Leave() { FInside = false; }

  // The page to activate now, or -1: Tab is the tab under the pointer (-1 none), Active the active page,
  // Count the number of pages and Width the control's width.
  int Due(int64_t nowMs, int tab, int active, int count, int width);
  // How long until Due may give a page, from NowMs; negative while nothing is hovered.
  int64_t Wait(int64_t nowMs, int tab, int active) const;

 private:
  bool FInside = false;
  int FX = 0;
  int FY = 0;
  int64_t FSince = 0;
  // After a switch to a neighbour the pointer rests on a tab that is no longer active: it is not made
  // active again until the pointer moves, or the two pages would take turns.
  bool FEdgeSwitched = false;
};

}  // namespace velmora::shell

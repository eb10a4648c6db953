// Page switching while a drag hovers over the page control.
#include "shell/PageDragHover.h"

#include <gtest/gtest.h>

namespace velmora::shell {
namespace {

constexpr int kCount = 5;
constexpr int kWidth = 600;

TEST(PageDragHoverTest, AnInactiveTabBecomesActiveAfterTheWait) {
  TPageDragHover hover;
  hover.Move(300, 5, 1000);
  EXPECT_EQ(hover.Wait(1000, 3, 1), kHoverSwitchMs);
  EXPECT_EQ(hover.Due(1199, 3, 1, kCount, kWidth), -1);
  EXPECT_EQ(hover.Due(1200, 3, 1, kCount, kWidth), 3);
  // Moving starts the wait anew; leaving ends it.
  hover.Move(301, 5, 1300);
  EXPECT_EQ(hover.Due(1450, 2, 3, kCount, kWidth), -1);
  EXPECT_EQ(hover.Due(1500, 2, 3, kCount, kWidth), 2);
  hover.Leave();
  EXPECT_EQ(hover.Due(5000, 4, 2, kCount, kWidth), -1);
  EXPECT_LT(hover.Wait(5000, 4, 2), 0);
}

TEST(PageDragHoverTest, RestingOnTheActiveTabNearAnEdgeSelectsTheNeighbour) {
  struct TCase {
    int X, Active, Expected;
  };
  const TCase cases[] = {
      {48, 2, 1},   {49, 2, -1},  {48, 0, -1},   // the left edge, and no page before the first
      {500, 2, 3},  {499, 2, -1}, {599, 4, -1},  // the right edge, and no page after the last
      {300, 2, -1},                              // the middle selects nothing
  };
  for (const TCase& test : cases) {
    TPageDragHover hover;
    hover.Move(test.X, 5, 0);
    EXPECT_EQ(hover.Due(kEdgeSwitchMs - 1, test.Active, test.Active, kCount, kWidth), -1) << test.X;
    EXPECT_EQ(hover.Due(kEdgeSwitchMs, test.Active, test.Active, kCount, kWidth), test.Expected) << test.X;
  }
}

TEST(PageDragHoverTest, AfterAnEdgeSwitchTheTabUnderThePointerWaitsForAMove) {
  TPageDragHover hover;
  hover.Move(10, 5, 0);
  EXPECT_EQ(hover.Due(400, 2, 2, kCount, kWidth), 1);
  // The pointer still rests on tab 2, now inactive: it does not take the page back.
  EXPECT_EQ(hover.Due(1000, 2, 1, kCount, kWidth), -1);
  // Once tab 1 is under the pointer (the strip scrolled) it goes on to the next neighbour.
  EXPECT_EQ(hover.Due(1000, 1, 1, kCount, kWidth), 0);
  hover.Move(11, 5, 2000);
  EXPECT_EQ(hover.Due(2200, 2, 0, kCount, kWidth), 2);
}

}  // namespace
}  // namespace velmora::shell

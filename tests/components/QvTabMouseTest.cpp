// The mouse on the strip: clicks, the scroll buttons and their auto-repeat, dragging tabs into a new order
// with scrolling at the edges, hot tracking, hints and popup menus.
#include <gtest/gtest.h>

#include "TabControlFixture.h"

namespace velmora::components::test {
namespace {

using TabMouseTest = TabControlTest;

TEST_F(TabMouseTest, AClickSelectsAnEnabledTab) {
  AddTabs(3);
  Control.SetClientSize(300, 100);
  Control.Tabs(2)->SetEnabled(false);
  // Click presses and releases at the given point; tab 2 is disabled, so the second click leaves
  // tab 1 active.
  Click(XOfTab(1));
  EXPECT_EQ(Control.ActiveIndex(), 1);
  Click(XOfTab(2));
  EXPECT_EQ(Control.ActiveIndex(), 1);
  // Only the first click fires a change, and its old index is -1 because nothing was active
  // before.
  EXPECT_EQ(Changes, (std::vector<int>{-1}));

  // The right button selects only with RightClickActivate.
  Control.MouseDown(TMouseButton::Right, XOfTab(0), 10);
  EXPECT_EQ(Control.ActiveIndex(), 1);
  Control.SetRightClickActivate(true);
  Control.MouseDown(TMouseButton::Right, XOfTab(0), 10);
  EXPECT_EQ(Control.ActiveIndex(), 0);
}

TEST_F(TabMouseTest, HoldingAScrollButtonScrollsAtOnceThenEvery40MsAfter400Ms) {
  TwelveTabsInNarrowStrip();
  // The offset is 12 × 39 - 245 = 223, the scroll that brings the last tab to the right edge.
  Control.SelectIndex(11);  // offset 223
  const int x = Control.ButtonRect(kHitScrollLeft).Left + 8;
  Control.MouseMove(x, MiddleY());
  Control.MouseDown(TMouseButton::Left, x, MiddleY());
  // Pressing the button scrolls one 20-pixel step at once: 223 - 20 = 203.
  EXPECT_EQ(Control.ScrollOffset(), 203);
  EXPECT_TRUE(Control.ButtonPressed(kHitScrollLeft));
  Timer.Advance(399);
  EXPECT_EQ(Control.ScrollOffset(), 203);
  Timer.Advance(1);
  // After the 400 ms delay the next step comes (203 - 20 = 183), and the timer switches to the
  // repeat interval.
  EXPECT_EQ(Control.ScrollOffset(), 183);
  EXPECT_EQ(Timer.Interval(), kButtonRepeatMs);
  Timer.Advance(40 * 3);
  // Three 40 ms ticks are three more steps: 183 - 60 = 123.
  EXPECT_EQ(Control.ScrollOffset(), 123);

  // Off the button nothing scrolls; back on it, scrolling goes on.
  Control.MouseMove(10, MiddleY());
  // Moving off the button releases its pressed look, and the ticks that follow do not scroll.
  EXPECT_FALSE(Control.ButtonPressed(kHitScrollLeft));
  Timer.Advance(200);
  EXPECT_EQ(Control.ScrollOffset(), 123);
  Control.MouseMove(x, MiddleY());
  Timer.Advance(40 * 10);
  // Ten steps would take 200 pixels from 123, but the offset is clamped at 0.
  EXPECT_EQ(Control.ScrollOffset(), 0);  // stops at the start
  Control.MouseUp(TMouseButton::Left, x, MiddleY());
  // Releasing the mouse stops the timer and clears the pressed button.
  EXPECT_FALSE(Timer.IsRunning());
  EXPECT_EQ(Control.PressedButton(), kHitNothing);
  EXPECT_EQ(Control.ActiveIndex(), 11);  // scrolling does not change the active tab

  const int right = Control.ButtonRect(kHitScrollRight).Left + 8;
  Control.MouseDown(TMouseButton::Left, right, MiddleY());
  // The right button also scrolls once on press: from 0 to 20.
  EXPECT_EQ(Control.ScrollOffset(), 20);
}

TEST_F(TabMouseTest, TheListButtonOpensTheListWhenReleasedOnIt) {
  TwelveTabsInNarrowStrip();
  const int x = Control.ButtonRect(kHitTabList).Left + 8;
  Control.MouseDown(TMouseButton::Left, x, MiddleY());
  // The press started on the list button, but the release is elsewhere, so no list opens.
  Control.MouseUp(TMouseButton::Left, 10, MiddleY());
  EXPECT_TRUE(Host.Lists.empty());
  Click(x, MiddleY());
  ASSERT_EQ(Host.Lists.size(), 1u);
}

TEST_F(TabMouseTest, DraggingTheThirdTabToTheFirstPlaceKeepsItActive) {
  AddTabs(4);
  Control.SetClientSize(400, 100);
  const int start = XOfTab(2);
  Control.MouseDown(TMouseButton::Left, start, 10);
  // Pressing on an enabled tab starts a drag of that tab.
  EXPECT_EQ(Control.DragIndex(), 2);
  ListChanges = 0;
  // A move that stays over the dragged tab's own area reorders nothing.
  Control.MouseMove(start - 5, 10);      // still over itself
  Control.MouseMove(kTabWidth + 5, 10);  // over TabB
  Control.MouseMove(5, 10);              // over TabA
  Control.MouseUp(TMouseButton::Left, 5, 10);
  // Each step over a neighbour swaps one place: TabC passes TabB and then TabA.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"TabC", "TabA", "TabB", "TabD"}));
  EXPECT_EQ(Control.ActiveIndex(), 0);
  // Two swaps are two list changes; the moves before the first swap add none.
  EXPECT_EQ(ListChanges, 2);
  EXPECT_EQ(Control.DragIndex(), -1);
}

TEST_F(TabMouseTest, ADraggedTabMovesOnlyInTheDirectionOfTheMouse) {
  Control.AddTab("A");
  Control.AddTab("A very wide tab");
  Control.SetClientSize(400, 100);
  // "A" is 21 pixels wide, so the wide tab starts at x = 21.
  Control.MouseDown(TMouseButton::Left, 5, 10);  // tab "A", 21 pixels wide
  Control.MouseMove(30, 10);                     // onto the wide tab: they swap
  EXPECT_EQ(Captions(), (std::vector<std::string>{"A very wide tab", "A"}));
  // Still moving right, now over the wide tab again: no swap back.
  Control.MouseMove(35, 10);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"A very wide tab", "A"}));
}

TEST_F(TabMouseTest, ADisabledOrRefusedTabIsNotDragged) {
  AddTabs(3);
  Control.SetClientSize(400, 100);
  Control.SelectIndex(0);
  Control.Tabs(1)->SetEnabled(false);
  Control.MouseDown(TMouseButton::Left, XOfTab(1), 10);
  // A disabled tab starts no drag.
  EXPECT_EQ(Control.DragIndex(), -1);
  Control.MouseMove(5, 10);
  Control.MouseUp(TMouseButton::Left, 5, 10);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"TabA", "TabB", "TabC"}));
  EXPECT_EQ(Control.ActiveIndex(), 0);

  // A drag also needs the change to the pressed tab to be allowed; a veto in OnChanging stops it.
  Control.OnChanging = [](TQvTab*, bool& allow) { allow = false; };
  Control.MouseDown(TMouseButton::Left, XOfTab(2), 10);
  EXPECT_EQ(Control.DragIndex(), -1);

  // With moveable tabs turned off, even an allowed, enabled tab is not dragged.
  Control.SetMoveableTabs(false);
  Control.MouseDown(TMouseButton::Left, XOfTab(0), 10);
  EXPECT_EQ(Control.DragIndex(), -1);
}

TEST_F(TabMouseTest, HoldingADraggedTabAtTheRightEdgeCarriesItOnEvery100MsAfter400Ms) {
  TwelveTabsInNarrowStrip();
  Control.MouseDown(TMouseButton::Left, XOfTab(1), MiddleY());
  ASSERT_EQ(Control.DragIndex(), 1);
  // Five pixels inside the right edge of the visible tabs counts as being at the edge.
  Control.MouseMove(Control.VisibleWidth() - 5, MiddleY());
  Timer.Advance(399);
  EXPECT_EQ(Control.DragIndex(), 1);
  // After 400 ms the tab goes to the place of the last visible one, and is scrolled into view whole.
  Timer.Advance(1);
  // At offset 0 the visible tabs are 0 to 6, so the dragged tab jumps to place 6, and the drag
  // timer takes over at its repeat interval.
  EXPECT_EQ(Control.DragIndex(), 6);
  EXPECT_EQ(Timer.Interval(), kDragRepeatMs);
  // The dragged tab stays active while it moves.
  EXPECT_EQ(Control.ActiveIndex(), 6);
  EXPECT_EQ(Control.TabRect(6).Right, Control.VisibleWidth());
  Timer.Advance(100);
  EXPECT_EQ(Control.DragIndex(), 7);
  Timer.Advance(1000);
  // A further 1000 ms would allow ten steps, but the tab stops at 11, the last place, where no
  // more scrolling is possible and the timer stops.
  EXPECT_EQ(Control.DragIndex(), 11);  // until the last tab is visible
  EXPECT_FALSE(Control.CanScrollRight());
  EXPECT_FALSE(Timer.IsRunning());
  Control.MouseUp(TMouseButton::Left, Control.VisibleWidth() - 5, MiddleY());
  // The tab dropped at the end is the one picked up at index 1.
  EXPECT_EQ(Control.Tabs(11)->Caption(), "TabB");
}

TEST_F(TabMouseTest, HoldingADraggedTabAtTheLeftEdgeCarriesItToTheFront) {
  TwelveTabsInNarrowStrip();
  Control.SelectIndex(10);
  const int offset = Control.ScrollOffset();
  ASSERT_GT(offset, 0);
  Control.MouseDown(TMouseButton::Left, XOfTab(10), MiddleY());
  Control.MouseMove(3, MiddleY());
  Timer.Advance(400);
  // After the delay the tab goes to the first visible place, and the strip scrolls left.
  EXPECT_EQ(Control.DragIndex(), Control.FirstVisible());
  EXPECT_LT(Control.ScrollOffset(), offset);
  // Leaving the edge stops the carrying.
  Control.MouseMove(Control.VisibleWidth() / 2, MiddleY());
  // Moving away from the edge stops the timer at once.
  EXPECT_FALSE(Timer.IsRunning());
  Control.MouseMove(3, MiddleY());
  // 400 ms of delay and twelve 100 ms steps are enough to reach the front from any place.
  Timer.Advance(400 + 100 * 12);
  EXPECT_EQ(Control.DragIndex(), 0);
  EXPECT_EQ(Control.ScrollOffset(), 0);
  EXPECT_EQ(Control.Tabs(0)->Caption(), "TabK");
}

TEST_F(TabMouseTest, HotTrackingAndHintsFollowTheMouse) {
  AddTabs(2);
  Control.SetClientSize(300, 100);
  Control.SetHintDefault("default");
  Control.SetHintNoTab("no tab");
  Control.Tabs(0)->SetHint("first|First tab");
  Control.MouseMove(XOfTab(0), 10);
  EXPECT_EQ(Control.HotIndex(), 0);
  EXPECT_EQ(Control.StateOf(0), TTabState::Hot);
  Control.MouseMove(XOfTab(1), 10);
  EXPECT_EQ(Control.HotIndex(), 1);
  Control.MouseMove(250, 10);
  EXPECT_EQ(Control.HotIndex(), kHitNothing);
  Control.MouseMove(XOfTab(1), 10);
  Control.MouseLeave();
  EXPECT_EQ(Control.HotIndex(), kHitNothing);
  // One hint for each move: the tab's own hint, the default for tab 1, which has none, the no-tab
  // hint at x = 250 past the tabs, and the default again; leaving the control adds none.
  EXPECT_EQ(Host.Hints, (std::vector<std::string>{"first|First tab", "default", "no tab", "default"}));

  Control.SetHotTracking(false);
  Control.MouseMove(XOfTab(0), 10);
  // With hot tracking off, hovering over a tab makes no tab hot.
  EXPECT_EQ(Control.HotIndex(), kHitNothing);
}

TEST_F(TabMouseTest, TheRightButtonOpensTheTabsMenuUnderItWhileItIsDrawnHot) {
  AddTabs(2);
  Control.SetClientSize(300, 100);
  Control.MouseDown(TMouseButton::Right, XOfTab(1), 10);
  ASSERT_EQ(Host.TabPopups.size(), 1u);
  // The request gives tab 1's left edge (one tab width) and y = 25, the bottom row of the strip,
  // so the menu opens under the tab.
  EXPECT_EQ(Host.TabPopups[0], (TPopupRequest{1, kTabWidth, 25}));
  EXPECT_TRUE(Host.HotWhilePopupOpen);
  // The tab is drawn hot only while its menu is open; afterwards it is back to normal.
  EXPECT_EQ(Control.StateOf(1), TTabState::Normal);
  Control.MouseDown(TMouseButton::Right, 250, 10);
  // A right click on no tab asks for the control's menu, with index -1 and the mouse point.
  EXPECT_EQ(Host.ControlPopups, (std::vector<TPopupRequest>{{-1, 250, 10}}));
}

}  // namespace
}  // namespace velmora::components::test

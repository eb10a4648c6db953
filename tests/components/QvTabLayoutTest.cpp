// Laying out the strip: heights and widths, shortening long captions, the visible range, scrolling the
// active tab into view, and what lies under a point.
#include <gtest/gtest.h>

#include "TabControlFixture.h"

namespace velmora::components::test {
namespace {

using TabLayoutTest = TabControlTest;

TEST_F(TabLayoutTest, StripHeightFollowsTheFontAndIsAtLeast17) {
  struct Case {
    int FontHeight;
    int TabSpaceVer;
    int StripHeight;
  };
  const Case cases[] = {{12, 3, 26}, {-11, 3, 25}, {2, 3, 17}, {3, 3, 17}, {0, 6, 17}, {12, 0, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.FontHeight << " " << c.TabSpaceVer);
    Measurer.FFontHeight = c.FontHeight;
    Control.SetTabSpaceVer(c.TabSpaceVer);
    Control.FontChanged();
    EXPECT_EQ(Control.StripHeight(), c.StripHeight);
  }
}

TEST_F(TabLayoutTest, TabWidthsFromCaptionsImagesAndLimits) {
  Control.AddTab("Clips");  // 30 + 7 + 8
  Control.AddTab("");       // 0 + 7 + 8
  Control.AddTab("Img")->SetImageIndex(1);
  Control.AddTab("Bad")->SetImageIndex(5);  // no such image: laid out without one
  Control.SetImages({16, 16, 2});
  // The image sits in the 26 - 3 high tab body: (23 - 16) / 2.
  EXPECT_EQ(Control.Tabs(2)->Layout().ImageTop, 3);
  EXPECT_EQ(Control.Tabs(2)->Layout().TextLeft, 30);
  EXPECT_EQ(Control.Tabs(3)->Layout().ImageTop, -1);
  std::vector<int> widths;
  std::vector<int> lefts;
  for (int i = 0; i < Control.TabCount(); ++i) {
    widths.push_back(Control.Tabs(i)->Layout().Width);
    lefts.push_back(Control.Tabs(i)->Layout().Left);
  }
  EXPECT_EQ(widths, (std::vector<int>{45, 15, 56, 33}));
  EXPECT_EQ(lefts, (std::vector<int>{0, 45, 60, 116}));
  EXPECT_EQ(Control.TotalWidth(), 149);

  Control.SetMinimalTabWidth(40);
  EXPECT_EQ(Control.Tabs(1)->Layout().Width, 40);
  Control.SetShowCaptions(false);
  EXPECT_EQ(Control.Tabs(0)->Layout().Width, 40);
  Control.SetMinimalTabWidth(0);
  EXPECT_EQ(Control.Tabs(0)->Layout().Width, 8);   // TextLeft + 1
  EXPECT_EQ(Control.Tabs(2)->Layout().Width, 31);  // with the image
}

TEST_F(TabLayoutTest, LongCaptionsAreShortenedWithAnEllipsisAtCharacterBoundaries) {
  Control.SetMaximalTabWidth(15 + 6 * 6);  // room for six characters
  Control.AddTab("Short");
  Control.AddTab("Collection of snippets");
  Control.AddTab("Ελληνικά κείμενα");
  Control.AddTab("ab   cdefgh");
  EXPECT_FALSE(Control.Tabs(0)->Layout().Elided);
  EXPECT_EQ(Control.Tabs(0)->Layout().ShownCaption, "Short");
  EXPECT_EQ(Control.Tabs(1)->Layout().ShownCaption, "Colle…");
  EXPECT_TRUE(Control.Tabs(1)->Layout().Elided);
  EXPECT_EQ(Control.Tabs(1)->Layout().Width, 51);
  EXPECT_EQ(Control.Tabs(2)->Layout().ShownCaption, "Ελλην…");
  EXPECT_EQ(Control.Tabs(3)->Layout().ShownCaption, "ab…");  // no blanks before the ellipsis

  // The whole caption is the tooltip of a shortened tab without a hint of its own.
  Control.SetClientSize(400, 100);
  EXPECT_EQ(Control.ToolTipAt(XOfTab(1), 10), "Collection of snippets");
  EXPECT_EQ(Control.ToolTipAt(XOfTab(0), 10), "");
  Control.Tabs(1)->SetHint("/home/ann/Collection of snippets.vmc|Long hint");
  EXPECT_EQ(Control.ToolTipAt(XOfTab(1), 10), "/home/ann/Collection of snippets.vmc");
}

TEST_F(TabLayoutTest, TwelveTabsInANarrowStripShowButtonsAndKeepTheActiveTabWhole) {
  TwelveTabsInNarrowStrip();
  EXPECT_EQ(Control.TotalWidth(), 12 * kTabWidth);
  EXPECT_EQ(Control.VisibleWidth(), 245);
  EXPECT_TRUE(Control.Overflow());
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    Control.SelectIndex(i);
    const TTabRect rect = Control.TabRect(i);
    EXPECT_GE(rect.Left, 0);
    EXPECT_LE(rect.Right, Control.VisibleWidth());
    EXPECT_LE(Control.FirstVisible(), i);
    EXPECT_GE(Control.LastVisible(), i);
  }
  // At the end: the last tab ends at the visible width and the scroll-right button is disabled.
  EXPECT_EQ(Control.ScrollOffset(), 12 * kTabWidth - 245);
  EXPECT_FALSE(Control.CanScrollRight());
  EXPECT_FALSE(Control.ButtonEnabled(kHitScrollRight));
  EXPECT_TRUE(Control.ButtonEnabled(kHitScrollLeft));

  // A wider window takes the offset back so that no empty space is left at the right.
  Control.SetClientSize(1000, 200);
  EXPECT_FALSE(Control.Overflow());
  EXPECT_EQ(Control.ScrollOffset(), 0);
  EXPECT_EQ(Control.VisibleWidth(), 1000);
}

TEST_F(TabLayoutTest, ATabWiderThanTheVisibleWidthShowsItsStart) {
  Control.AddTab("A");
  Control.AddTab(std::string(30, 'W'));  // 195 pixels in a visible width of 100 - 4 - 51 = 45
  Control.SetClientSize(100, 100);
  Control.SelectIndex(1);
  EXPECT_EQ(Control.ScrollOffset(), 21);
  EXPECT_EQ(Control.TabRect(1).Left, 0);
}

TEST_F(TabLayoutTest, FirstVisibleIsTheFirstTabReachingPastTheOffset) {
  TwelveTabsInNarrowStrip();
  struct Case {
    int Offset;
    int First;
    int Last;
  };
  // Tabs start every 39 pixels; 245 visible pixels.
  const Case cases[] = {{0, 0, 6}, {38, 0, 7}, {39, 1, 7}, {40, 1, 7}, {223, 5, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Offset);
    Control.ScrollBy(c.Offset - Control.ScrollOffset());
    ASSERT_EQ(Control.ScrollOffset(), c.Offset);
    EXPECT_EQ(Control.FirstVisible(), c.First);
    EXPECT_EQ(Control.LastVisible(), c.Last);
  }
}

TEST_F(TabLayoutTest, HitCodesOfPointsOnTheStrip) {
  TwelveTabsInNarrowStrip();  // buttons from x = 251; middle row 13
  Control.ScrollBy(20);
  struct Case {
    int X;
    int Y;
    int Hit;
  };
  const Case cases[] = {
      {0, 13, 0},
      {18, 13, 0},
      {19, 13, 1},
      {244, 13, 6},
      {245, 13, -1},
      {250, 13, -1},
      {251, 13, kHitScrollLeft},
      {267, 13, kHitScrollLeft},
      {268, 13, kHitScrollRight},
      {284, 13, kHitScrollRight},
      {285, 13, kHitTabList},
      {299, 13, kHitTabList},
      {260, 5, kHitScrollLeft},
      {260, 4, -1},
      {260, 21, kHitScrollLeft},
      {260, 22, -1},
      {10, 25, 0},
      {10, 26, -1},
      {10, -1, -1},
      {300, 13, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    EXPECT_EQ(Control.TabAtPos(c.X, c.Y), c.Hit);
  }
  // The drawn buttons cover what the hit test gives them.
  for (const int code : {kHitScrollLeft, kHitScrollRight, kHitTabList}) {
    const TTabRect rect = Control.ButtonRect(code);
    EXPECT_EQ(rect.Width(), kButtonSize);
    EXPECT_EQ(Control.TabAtPos(rect.Left + 8, rect.Top + 8), code);
  }
}

TEST_F(TabLayoutTest, AtTheBottomTheStripIsTheLastRowsOfTheControl) {
  AddTabs(3);
  Control.SetClientSize(300, 200);
  Control.SetTabPosition(TTabPosition::Bottom);
  Control.SelectIndex(1);
  EXPECT_EQ(Control.StripRect(), (TTabRect{0, 174, 300, 200}));
  EXPECT_EQ(Control.ClientAreaRect(), (TTabRect{0, 0, 300, 174}));
  EXPECT_EQ(Control.TabAtPos(50, 190), 1);
  EXPECT_EQ(Control.TabAtPos(50, 10), -1);
  EXPECT_EQ(Control.BaseLineY(), 174);
  // The active tab is taller and open towards the pages above it.
  EXPECT_EQ(Control.TabRect(1), (TTabRect{39, 174, 78, 200}));
  EXPECT_EQ(Control.TabRect(0), (TTabRect{0, 175, 39, 197}));
}

}  // namespace
}  // namespace velmora::components::test

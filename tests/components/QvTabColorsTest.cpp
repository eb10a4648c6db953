// Tab colours: the shades, the defaults from the system colours, and a tab following its strip's colours.
#include <gtest/gtest.h>

#include "TabControlFixture.h"
#include "components/QvTabColors.h"

namespace velmora::components::test {
namespace {

// Each case is consistent with a light shade adding 40 to every channel, capped at 255, and a dark
// shade subtracting 40, floored at 0; for example (214, 215, 255) lightens to (254, 255, 255) and
// darkens to (174, 175, 215).
TEST(QvTabColorsTest, ShadesStopAtTheEndsOfEachChannel) {
  struct Case {
    TColor Color;
    TColor Light;
    TColor Dark;
  };
  const Case cases[] = {
      {RgbColor(0, 0, 0), RgbColor(40, 40, 40), RgbColor(0, 0, 0)},
      {RgbColor(40, 41, 100), RgbColor(80, 81, 140), RgbColor(0, 1, 60)},
      {RgbColor(214, 215, 255), RgbColor(254, 255, 255), RgbColor(174, 175, 215)},
      {RgbColor(255, 255, 255), RgbColor(255, 255, 255), RgbColor(215, 215, 215)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Color);
    EXPECT_EQ(LightShade(c.Color), c.Light);
    EXPECT_EQ(DarkShade(c.Color), c.Dark);
  }
}

TEST(QvTabColorsTest, DefaultsComeFromTheSystemColours) {
  const TClassicSystemColors system;
  TQvTabColors colors(&system);
  const TColor face = system.SystemRgb(SystemColorIndex(clBtnFace));  // 240 grey
  EXPECT_TRUE(colors.DefaultColors());
  EXPECT_EQ(colors.Value(TTabColorRole::Color), face);
  // The face is lightened twice: 240 + 40 is capped at 255, so the second step stays at 255 and
  // the active colour is white.
  EXPECT_EQ(colors.Value(TTabColorRole::ColorActive), LightShade(LightShade(face)));
  EXPECT_EQ(colors.Value(TTabColorRole::ColorActiveText), system.SystemRgb(SystemColorIndex(clBtnText)));
  // The mean of the active colour (255, 255, 255) and the highlight (0, 120, 215).
  EXPECT_EQ(colors.Value(TTabColorRole::ColorHot), RgbColor(127, 187, 235));
  EXPECT_EQ(colors.Value(TTabColorRole::ColorDisabled), system.SystemRgb(SystemColorIndex(clBtnShadow)));
  EXPECT_EQ(colors.Shadow(), system.SystemRgb(SystemColorIndex(cl3DDkShadow)));
  // The disabled light edge is one shade above the disabled background, the same rule as for the
  // other states.
  EXPECT_EQ(colors.Light(TTabState::Disabled), LightShade(colors.Background(TTabState::Disabled)));

  // With low colour the shades are dropped: plain white and black, and the system highlight used
  // as it is for the hot tab.
  colors.SetLowColorSystem(true);
  EXPECT_EQ(colors.Value(TTabColorRole::ColorActive), clWhite);
  EXPECT_EQ(colors.Value(TTabColorRole::ColorActiveText), clBlack);
  EXPECT_EQ(colors.Value(TTabColorRole::ColorHot), system.SystemRgb(SystemColorIndex(clHighlight)));
}

// A colour scheme given by its face, text, highlight and highlight text.
class TSchemeColors final : public TSystemColorTable {
 public:
  TSchemeColors(TColor face, TColor text, TColor highlight, TColor highlightText)
      : FFace(face), FText(text), FHighlight(highlight), FHighlightText(highlightText) {}
  // Only the face, the highlight and the highlight text have their own value; every other index,
  // including the button text, gets FText.
  TColor SystemRgb(int index) const override {
    if (index == SystemColorIndex(clBtnFace))
      return FFace;
    if (index == SystemColorIndex(clHighlight))
      return FHighlight;
    if (index == SystemColorIndex(clHighlightText))
      return FHighlightText;
    return FText;
  }

 private:
  TColor FFace, FText, FHighlight, FHighlightText;
};

TEST(QvTabColorsTest, DefaultCaptionsStayReadableInDarkAndLightSchemes) {
  struct Case {
    const char* Name;
    TSchemeColors Scheme;
    TColor Active;
    TColor HotText;
  };
  const Case cases[] = {
      // A highlight mixed with white gives a light hot tab: the black button text reads better on it.
      {"classic", {RgbColor(212, 208, 200), clBlack, RgbColor(10, 36, 106), clWhite}, clWhite, clBlack},
      {"light highlight",
       {RgbColor(240, 240, 240), clBlack, RgbColor(0, 120, 215), clWhite},
       clWhite,
       clBlack},
      // Dark: one light shade, not two, under light captions.
      {"dark",
       {RgbColor(53, 53, 53), RgbColor(230, 230, 230), RgbColor(42, 130, 218), clWhite},
       RgbColor(93, 93, 93),
       clWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case builds its colours from the case's own scheme, so no state is carried over from
    // the previous case.
    const TQvTabColors colors(&c.Scheme);
    EXPECT_EQ(colors.Value(TTabColorRole::ColorActive), c.Active);
    EXPECT_EQ(colors.Value(TTabColorRole::ColorHotText), c.HotText);
    // A contrast ratio of 4.5 is the WCAG AA threshold for normal text; it is checked between the
    // active tab's text and background in every scheme.
    EXPECT_GE(ContrastRatio(colors.Text(TTabState::Active), colors.Background(TTabState::Active)), 4.5);
  }
}

TEST(QvTabColorsTest, SettingAColourStoresItsValueNowAndEndsTheDefaults) {
  // Built without a system colour table; the values below still resolve clBtnFace to (240, 240,
  // 240).
  TQvTabColors colors;
  int notified = 0;
  colors.SetOnChange([&] { ++notified; });
  // clBtnFace is a system colour, but the stored value is already RGB, and the shades are derived
  // from it: 240 + 40 is capped at 255, and 240 - 40 gives 200.
  colors.SetValue(TTabColorRole::ColorActive, clBtnFace);
  EXPECT_FALSE(colors.DefaultColors());
  EXPECT_EQ(colors.Value(TTabColorRole::ColorActive), RgbColor(240, 240, 240));
  EXPECT_EQ(colors.Light(TTabState::Active), RgbColor(255, 255, 255));
  EXPECT_EQ(colors.Dark(TTabState::Active), RgbColor(200, 200, 200));
  // A single SetValue notifies exactly once.
  EXPECT_EQ(notified, 1);

  // Turning the defaults back on replaces the set value with the face shaded twice, which is
  // white.
  colors.SetDefaultColors(true);
  EXPECT_EQ(colors.Value(TTabColorRole::ColorActive), clWhite);
}

using TabColorsOfStripTest = TabControlTest;

TEST_F(TabColorsOfStripTest, ATabUsesTheStripColoursUntilItHasItsOwn) {
  AddTabs(2);
  Control.Colors().SetValue(TTabColorRole::Color, RgbColor(10, 20, 30));
  // Tab 1 has no colours of its own, so ColorsOf falls back to the strip's.
  EXPECT_EQ(Control.ColorsOf(1).Background(TTabState::Normal), RgbColor(10, 20, 30));

  const int repaints = Host.Repaints;
  Control.Tabs(1)->Colors().SetValue(TTabColorRole::Color, RgbColor(200, 0, 0));
  // Setting a tab's own colour repaints the host.
  EXPECT_GT(Host.Repaints, repaints);
  EXPECT_EQ(Control.ColorsOf(1).Background(TTabState::Normal), RgbColor(200, 0, 0));
  // Tab 0 keeps the strip colour: one tab's colours do not change another's.
  EXPECT_EQ(Control.ColorsOf(0).Background(TTabState::Normal), RgbColor(10, 20, 30));
}

}  // namespace
}  // namespace velmora::components::test

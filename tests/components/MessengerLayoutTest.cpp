// The message dialog's layout from measured sizes, and its rules for results, focus and Escape.
#include <gtest/gtest.h>

#include "components/MessengerLayout.h"
#include "components/MessengerSettings.h"

namespace velmora::components {

namespace {

// A rectangle by its left, top, width and height.
TRect Box(int left, int top, int width, int height) {
  // TRect holds right and bottom edges, so width and height are added to the left and top.
  return {left, top, left + width, top + height};
}

// A label that is 16 pixels per line and wraps a text of TextWidth pixels at any width.
std::function<int(int)> WrappingLabel(int textWidth) {
  // The line count is textWidth divided by width, rounded up and at least 1. For example, 3000
  // pixels at width 576 gives 6 lines, 96 pixels.
  return [textWidth](int width) { return 16 * std::max(1, (textWidth + width - 1) / std::max(width, 1)); };
}

TEST(MessengerLayout, AShortLineWithThreeWideButtonsIsAsWideAsTheButtons) {
  TMessengerMetrics m;
  m.Spacing = 16;
  m.HasLines = true;
  m.WidestLineWidth = 50;
  m.LabelHeight = WrappingLabel(50);
  m.VisibleButtons = 3;
  m.ButtonWidth = 130;
  const TMessengerLayout layout = LayOutMessenger(m);
  // With S = 16, the width is three 130-pixel buttons, two gaps of S and a margin of S on each
  // side: 390 + 32 + 32 = 454.
  EXPECT_EQ(layout.ClientWidth, 3 * 130 + 2 * 16 + 32);
  ASSERT_EQ(layout.Buttons.size(), 3u);
  // The row is centred and sits 2S below the message row.
  EXPECT_EQ(layout.Buttons[0], Box(16, 16 + 2 * 16, 130, 28));
  EXPECT_EQ(layout.Buttons[2].Left, 16 + 2 * (130 + 16));
  // The label's 16 pixels, the 28-pixel button and three spacings of 16 give the height of 92.
  EXPECT_EQ(layout.ClientHeight, 16 + 28 + 3 * 16);
  EXPECT_EQ(layout.Label, Box(16, 16, 3 * 130 + 2 * 16, 16));
}

TEST(MessengerLayout, AVeryLongLineWrapsWithinSixtyPercentOfTheScreen) {
  TMessengerMetrics m;
  m.ScreenWidth = 1000;
  m.HasLines = true;
  m.WidestLineWidth = 3000;
  m.LabelHeight = WrappingLabel(3000);
  m.VisibleButtons = 1;
  const TMessengerLayout layout = LayOutMessenger(m);
  // Without Spacing set the spacing is 12. The width caps at 600, 60% of the 1000-pixel screen,
  // and the label gets 600 − 2 × 12 = 576 of it.
  EXPECT_EQ(layout.ClientWidth, 600);
  EXPECT_EQ(layout.Label.Width(), 600 - 24);
  EXPECT_EQ(layout.Label.Height(), 16 * 6);  // 3000 pixels of text in lines of 576
}

TEST(MessengerLayout, AnErrorIconWithoutLinesIsAsTallAsTheIconAndTheButtons) {
  TMessengerMetrics m;
  m.HasImage = true;
  m.ImageWidth = 32;
  m.ImageHeight = 32;
  m.VisibleButtons = 1;
  const TMessengerLayout layout = LayOutMessenger(m);
  EXPECT_EQ(layout.Image, Box(12, 12, 32, 32));
  EXPECT_EQ(layout.Label.Height(), 0);
  // The height is the 32-pixel icon, the 28-pixel button and three spacings of 12: 96.
  EXPECT_EQ(layout.ClientHeight, 32 + 28 + 3 * 12);
}

TEST(MessengerLayout, IconAndTextAreCentredInTheirRow) {
  TMessengerMetrics m;
  m.HasImage = true;
  m.ImageWidth = 32;
  m.ImageHeight = 32;
  m.HasLines = true;
  m.WidestLineWidth = 200;
  m.LabelHeight = [](int) { return 16; };
  const TMessengerLayout layout = LayOutMessenger(m);
  // The text starts right of the icon, 2S after its left edge... plus its width.
  EXPECT_EQ(layout.Label, Box(32 + 24, 12 + 8, 200, 16));
  EXPECT_EQ(layout.ClientWidth, 12 + 56 + 200);
  EXPECT_EQ(layout.ClientHeight, 32 + 24);  // no buttons: H + 2S
}

TEST(MessengerLayout, GaugeEditAndChoicesStackBelowTheMessage) {
  TMessengerMetrics m;
  m.HasLines = true;
  m.WidestLineWidth = 100;
  m.LabelHeight = [](int) { return 20; };
  m.GaugeVisible = true;
  m.GaugeHeight = 60;  // 4 x 60 + 2S widens the window
  m.EditVisible = true;
  m.EditHeight = 24;
  m.ChoiceTextWidths = {80, 300};
  m.ChoiceHeights = {22, 22};
  m.VisibleButtons = 2;
  const TMessengerLayout layout = LayOutMessenger(m);
  // The wider choice text, 300, plus 48 beats the gauge's 4 × 60 + 24 = 264, so the window is 348
  // wide and the stacked controls get 348 − 24 = 324.
  EXPECT_EQ(layout.ClientWidth, 300 + 48);
  EXPECT_EQ(layout.Gauge, Box(12, 20 + 24, 300 + 24, 60));
  EXPECT_EQ(layout.Edit, Box(12, 20 + 12 + 60 + 24, 324, 24));
  ASSERT_EQ(layout.Choices.size(), 2u);
  // Each block follows the previous one after a gap of S = 12: gauge 44 to 104, edit 116 to 140,
  // choices 152 to 196, buttons 208 to 236, and client bottom 248.
  const int choicesTop = 20 + 12 + 60 + 12 + 24 + 24;
  EXPECT_EQ(layout.Choices[0], Box(12, choicesTop, 324, 22));
  EXPECT_EQ(layout.Choices[1].Top, choicesTop + 22);
  const int height = 20 + 72 + 36 + 44 + 12;
  EXPECT_EQ(layout.Buttons[0].Top, height + 24);
  EXPECT_EQ(layout.ClientHeight, height + 28 + 36);
}

TEST(MessengerRules, ResultsFocusAndEscape) {
  // Only Ok, Retry, Yes and All keep the dialog's input; every other listed result discards it.
  for (const int result : {mrOk, mrRetry, mrYes, mrAll})
    EXPECT_TRUE(ResultKeepsInput(result)) << result;
  for (const int result : {mrNone, mrCancel, mrAbort, mrIgnore, mrNo, mrNoToAll, mrYesToAll})
    EXPECT_FALSE(ResultKeepsInput(result)) << result;

  TMessengerButtons buttons = DefaultMessengerButtons();
  EXPECT_EQ(ButtonCaption(buttons[0]), "OK");
  EXPECT_EQ(ButtonResult(buttons[0]), mrOk);
  // The default set has no default button, and Escape falls back to mrCancel.
  EXPECT_EQ(DefaultButtonIndex(buttons), -1);
  EXPECT_EQ(EscapeResult(buttons), mrCancel);

  // An empty caption and mrNone give way to the kind's own caption and result, such as "&No".
  // Retry becomes the default button here, and the last Cancel row is hidden.
  buttons[1] = {TButtonKind::No, "", "", mrNone, true, true, true, true};
  buttons[2] = {TButtonKind::Retry, "", "", mrNone, true, false, true, true};
  buttons[3] = {TButtonKind::Cancel, "", "", mrNone, true, true, true, false};  // hidden
  EXPECT_EQ(ButtonCaption(buttons[1]), "&No");
  EXPECT_EQ(DefaultButtonIndex(buttons), 2);
  // Escape takes the visible No button's result. Disabling No sends it back to mrCancel, because
  // the hidden Cancel button does not count.
  EXPECT_EQ(EscapeResult(buttons), mrNo);
  buttons[1].Enabled = false;
  EXPECT_EQ(EscapeResult(buttons), mrCancel);
}

TEST(MessengerSettings, TheErrorBoxAndMessageLines) {
  const TMessengerSettings error = ErrorMessengerSettings();
  EXPECT_EQ(error.Caption, "Oops!");
  EXPECT_EQ(error.BitmapType, TMessengerBitmapType::Error);
  EXPECT_EQ(ButtonCaption(error.Buttons[0]), "Bummer");
  EXPECT_EQ(DefaultButtonIndex(error.Buttons), 0);
  EXPECT_EQ(EscapeResult(error.Buttons), mrCancel);
  // The second button of the error box is hidden, leaving the first as both the default and the
  // only visible button.
  EXPECT_FALSE(error.Buttons[1].Visible);

  using Lines = std::vector<std::string>;
  // CRLF, CR and LF each end a line. A final line break adds no empty line, and an empty text
  // gives no lines at all.
  EXPECT_EQ(SplitMessageLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitMessageLines("a\r\n\r\nb\r\n"), (Lines{"a", "", "b"}));
  EXPECT_EQ(SplitMessageLines(""), Lines{});
  // Leading and trailing blank lines and outer spaces go, while the inner empty line stays; lines
  // are joined with LF.
  EXPECT_EQ(JoinMessageLines({"", "  first", "", "second  ", ""}), "first\n\nsecond");
}

}  // namespace
}  // namespace velmora::components

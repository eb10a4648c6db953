// The plain decisions behind the editor preferences: which carets, and which face stands in for a Windows
// font name.
#include <gtest/gtest.h>

#include "editor/qt/CaretChoice.h"
#include "editor/qt/FontSubstitutes.h"

namespace velmora::editor::qt {
namespace {

TEST(CaretChoice, FollowsBlinkingShapeAndMode) {
  struct TRow {
    bool Windows;
    int32_t Blinking;
    int32_t Shape;
    bool Overwrite;
    TCaretChoice Expected;
  };
  const TRow rows[] = {
      {false, 0, 0, false, {TCaretClass::Bar, false}},
      {false, 0, 1, false, {TCaretClass::Square, true}},
      {false, 1, 0, true, {TCaretClass::BlinkingBar, false}},
      {false, 1, 2, false, {TCaretClass::BlinkingBar, false}},
      {false, 1, 2, true, {TCaretClass::BlinkingSquare, true}},  // shape 2 follows overwrite mode
      {false, 2, 0, false, {TCaretClass::AlternatingBar, false}},
      {false, 2, 1, false, {TCaretClass::AlternatingSquare, true}},
      {true, 2, 1, true, {TCaretClass::System, false}},           // the drop caret is always a bar then
      {false, 7, -3, true, {TCaretClass::BlinkingSquare, true}},  // out of range: the defaults 1 and 2
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(testing::Message() << row.Windows << " " << row.Blinking << " " << row.Shape << " "
                                    << row.Overwrite);
    EXPECT_EQ(ChooseCarets(row.Windows, row.Blinking, row.Shape, row.Overwrite), row.Expected);
  }
}

TEST(FontSubstitutes, KnowsTheWindowsStandardFonts) {
  EXPECT_EQ(WindowsFontKind("MS Sans Serif"), TFontFamilyKind::Sans);
  EXPECT_EQ(WindowsFontKind("courier new"), TFontFamilyKind::Fixed);
  EXPECT_EQ(WindowsFontKind("Times New Roman"), TFontFamilyKind::Serif);
  EXPECT_EQ(WindowsFontKind("DejaVu Sans"), std::nullopt);
  EXPECT_EQ(WindowsFontKind(""), std::nullopt);
}

}  // namespace
}  // namespace velmora::editor::qt

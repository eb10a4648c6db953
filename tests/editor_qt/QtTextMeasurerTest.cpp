// Measuring in a Qt font: the widths of runs add up, and bytes that are not text are still seen.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <cmath>

#include "EditorWidgetFixture.h"
#include "editor/qt/QtTextMeasurer.h"
#include "editor/qt/ShownText.h"
#include "model/Utf8.h"

namespace velmora::editor::qt {
namespace {

TEST(QtTextMeasurer, RunWidthsAddUpInProportionalAndFixedFaces) {
  // Kerned pairs ("AV", "To") and accented characters are where widths stop adding up with kerning on.
  const char* const texts[] = {
      "AVATAR Tom",
      "To be, or not",
      "office fluff waffle",
      "caf\xC3\xA9 na\xC3\xAFve",
      "Wa\xC2\xB7Yo\xC2\xBB",
      "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 \xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0 \xE2\x82\xAC"
      "5 \xE2\x80\x94",
      "x\xFFy"};
  for (const char* family : {"DejaVu Sans", "DejaVu Sans Mono"}) {
    ASSERT_TRUE(QFontDatabase::hasFamily(family)) << family << " is not installed";
    const TQtTextMeasurer measurer(test::TestFont(family, 11));
    for (const char* raw : texts) {
      const std::string text = raw;
      SCOPED_TRACE(std::string(family) + ": " + text);
      int sum = 0;
      for (size_t at = 0; at < text.size();) {
        const size_t next = model::Utf8NextCharStart(text, at);
        sum += measurer.TextWidth(std::string_view(text).substr(at, next - at));
        at = next;
      }
      EXPECT_EQ(measurer.TextWidth(text), sum);
      // As Qt lays the run out when it draws it.
      EXPECT_EQ(std::lround(QFontMetricsF(measurer.Font()).horizontalAdvance(ShownText(text))), sum);
    }
  }
}

TEST(QtTextMeasurer, InvalidBytesAndControlCharactersHaveAWidth) {
  const TQtTextMeasurer measurer(test::TestFont("DejaVu Sans", 10));
  EXPECT_GT(measurer.TextWidth("\xFF"), 0);
  EXPECT_GT(measurer.TextWidth(std::string_view("\0", 1)), 0);
  EXPECT_GT(measurer.TextWidth("\x1B"), 0);
  // Two invalid bytes are two characters.
  EXPECT_EQ(measurer.TextWidth("\xFF\xFE"), 2 * measurer.TextWidth("\xFF"));
  EXPECT_GE(measurer.TextHeight("AJjYy_"), measurer.Ascent());
}

TEST(ShownText, KeepsTextAndMarksWhatIsNot) {
  EXPECT_EQ(ShownText("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9"));
  EXPECT_EQ(ShownText("\xF0\x9F\x98\x80"), QString::fromUtf8("\xF0\x9F\x98\x80"));  // outside the BMP
  EXPECT_EQ(ShownText("a\xC3"), QString("a") + QChar(0xFFFD));                      // cut short
  EXPECT_EQ(ShownText(std::string_view("\0\x7F", 2)), QString(QChar(0x2400)) + QChar(0x2421));
}

}  // namespace
}  // namespace velmora::editor::qt

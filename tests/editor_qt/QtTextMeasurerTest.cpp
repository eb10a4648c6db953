// Measuring in a Qt font: the widths of runs add up, and bytes that are not text are still seen.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <cmath>
#include <string>
#include <vector>

#include "EditorWidgetFixture.h"
#include "editor/WordWrap.h"
#include "editor/qt/QtTextMeasurer.h"
#include "editor/qt/ShownText.h"
#include "model/Utf8.h"

namespace velmora::editor::qt {
namespace {

// Every text is measured in a proportional face and a fixed face at size 11. The width of the
// whole run must equal the sum of the widths of its characters measured one by one, and it must
// also equal Qt's own advance.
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
    // A missing face fails the test instead of silently measuring whatever fallback Qt picks.
    ASSERT_TRUE(QFontDatabase::hasFamily(family)) << family << " is not installed";
    const TQtTextMeasurer measurer(test::TestFont(family, 11));
    for (const char* raw : texts) {
      const std::string text = raw;
      SCOPED_TRACE(std::string(family) + ": " + text);
      int sum = 0;
      // The loop cuts at UTF-8 character starts, so a two-byte "\xC3\xA9" is measured as one piece
      // and never split inside its sequence.
      for (size_t at = 0; at < text.size();) {
        const size_t next = model::Utf8NextCharStart(text, at);
        sum += measurer.TextWidth(std::string_view(text).substr(at, next - at));
        at = next;
      }
      // Widths are integers, and the test demands exact equality, not a tolerance.
      EXPECT_EQ(measurer.TextWidth(text), sum);
      // As Qt lays the run out when it draws it.
      EXPECT_EQ(std::lround(QFontMetricsF(measurer.Font()).horizontalAdvance(ShownText(text))), sum);
    }
  }
}

TEST(QtTextMeasurer, InvalidBytesAndControlCharactersHaveAWidth) {
  const TQtTextMeasurer measurer(test::TestFont("DejaVu Sans", 10));
  // An invalid byte, a NUL and an escape control each take room, so none of them disappears from a
  // line's width.
  EXPECT_GT(measurer.TextWidth("\xFF"), 0);
  EXPECT_GT(measurer.TextWidth(std::string_view("\0", 1)), 0);
  EXPECT_GT(measurer.TextWidth("\x1B"), 0);
  // Two invalid bytes are two characters.
  EXPECT_EQ(measurer.TextWidth("\xFF\xFE"), 2 * measurer.TextWidth("\xFF"));
  // A sample with ascenders and descenders must be at least as tall as the ascent.
  EXPECT_GE(measurer.TextHeight("AJjYy_"), measurer.Ascent());
}

// The same font measured run by run only, as a measurer that does not answer single characters.
class TRunsOnlyMeasurer final : public TTextMeasurer {
 public:
  // The wrapper forwards only TextWidth and TextHeight to the wrapped measurer. The measurer
  // passed in is referenced, not copied.
  explicit TRunsOnlyMeasurer(const TTextMeasurer& measurer) : FMeasurer(measurer) {}
  int TextWidth(std::string_view text, uint8_t style) const override {
    return FMeasurer.TextWidth(text, style);
  }
  int TextHeight(std::string_view text) const override { return FMeasurer.TextHeight(text); }

 private:
  // A reference, so the wrapped measurer must outlive this one. In the test, both are locals with
  // the wrapped one declared first.
  const TTextMeasurer& FMeasurer;
};

TEST(QtTextMeasurer, SingleCharacterWidthsAreTheWidthsItAddsUp) {
  const TQtTextMeasurer measurer(test::TestFont("DejaVu Sans", 11));
  // The table has 128 entries, indexed by byte value. Each entry, control bytes included, must
  // match the run width of that single byte.
  ASSERT_NE(measurer.AsciiCharWidths(), nullptr);
  for (int byte = 0; byte < 128; ++byte) {
    const char ch = static_cast<char>(byte);
    EXPECT_EQ(measurer.AsciiCharWidths()[byte], measurer.TextWidth(std::string_view(&ch, 1))) << byte;
  }
  struct TCase {
    const char* Text;
    bool Answered;  // false: shaped within its run
  };
  // Answered characters must give the same width as their one-character run. The others must give
  // -1, meaning the caller has to measure them within their run.
  const TCase cases[] = {{"\xC3\xA9", true},      {"\xE2\x82\xAC", true}, {"\xCE\xBB", true},
                         {"\xD1\x91", true},      {"\xFF", true},         {"\xD8\xA8", false},
                         {"\xE0\xA4\x95", false}, {"\xCC\x81", false},    {"\xF0\x9F\x98\x80", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    // Decoding yields the code point and whether the bytes were valid, so an invalid "\xFF" is
    // asked about with Valid false.
    const model::TUtf8Char ch = model::DecodeUtf8At(c.Text, 0);
    const int width = measurer.CharWidth(ch.CodePoint, ch.Valid);
    if (c.Answered)
      EXPECT_EQ(width, measurer.TextWidth(c.Text));
    else
      EXPECT_EQ(width, -1);
  }
}

// The same paragraph is wrapped twice with identical settings: once with the measurer that answers
// single characters, once with the runs-only wrapper. The break positions must match exactly.
TEST(QtTextMeasurer, WordWrapFromSingleCharacterWidthsBreaksWhereMeasuredRunsDo) {
  const TQtTextMeasurer measurer(test::TestFont("DejaVu Sans", 11));
  const TRunsOnlyMeasurer runsOnly(measurer);
  const char* const texts[] = {
      "The quick brown fox jumps over the lazy dog; AVATAR To be, or not - office fluff waffle",
      "\tindented\tby tabs\t\tand  spaces, \x1B control \xFF\xFE invalid \xC3 cut short",
      "\fcaf\xC3\xA9 na\xC3\xAFve \xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 \xE2\x82\xAC"
      "5 \xE2\x80\x94 "
      "\xF0\x9F\x98\x80 emoji",
      "\xD8\xA8\xD8\xB3\xD9\x85 \xD8\xA7\xD9\x84\xD9\x84\xD9\x87 Arabic and \xE0\xA4\xA8\xE0\xA4\xAE"
      "\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87 Devanagari, e\xCC\x81 combined",
      "Averyveryverylongwordthatisfarwiderthananylinecanbeandmustbecuthard"};
  for (const char* text : texts) {
    // A width of 1 pixel is below any character width. The widths then grow until the shorter
    // texts fit on one line or nearly so.
    for (const int width : {1, 20, 45, 90, 160, 333}) {
      SCOPED_TRACE(std::string(text) + " at " + std::to_string(width));
      TWrapSettings settings;
      settings.WidthPixels = width;
      // CharWidth comes from the width of "x" in the same face, so both wraps see the same value.
      settings.CharWidth = measurer.TextWidth("x");
      settings.TabWidth = 4;
      settings.Delimiters.set(' ');
      settings.Delimiters.set('\t');
      settings.Delimiters.set('-');
      // Only Measurer differs between the two calls, so any difference in the break vectors comes
      // from how widths are obtained.
      settings.Measurer = &measurer;
      std::vector<int32_t> added;
      WrapParagraph(text, settings, added);
      settings.Measurer = &runsOnly;
      std::vector<int32_t> measured;
      WrapParagraph(text, settings, measured);
      EXPECT_EQ(added, measured);
    }
  }
}

// Valid UTF-8, including a four-byte character, stays as text. A sequence cut short becomes
// U+FFFD. NUL and DEL become the visible control pictures U+2400 and U+2421.
TEST(ShownText, KeepsTextAndMarksWhatIsNot) {
  EXPECT_EQ(ShownText("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9"));
  EXPECT_EQ(ShownText("\xF0\x9F\x98\x80"), QString::fromUtf8("\xF0\x9F\x98\x80"));  // outside the BMP
  EXPECT_EQ(ShownText("a\xC3"), QString("a") + QChar(0xFFFD));                      // cut short
  // The explicit length 2 keeps the leading NUL in the view.
  EXPECT_EQ(ShownText(std::string_view("\0\x7F", 2)), QString(QChar(0x2400)) + QChar(0x2421));
}

}  // namespace
}  // namespace velmora::editor::qt

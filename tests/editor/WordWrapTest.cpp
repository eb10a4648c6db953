// Word wrap by pixels adds up the widths of single characters when the measurer answers them: the display
// lines must be those of measuring every run.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EditorFakes.h"
#include "editor/WordWrap.h"

namespace velmora::editor {
namespace {

using test::TShapingMeasurer;

// Counts the runs measured whole.
class TCountingMeasurer : public TShapingMeasurer {
 public:
  using TShapingMeasurer::TShapingMeasurer;
  int TextWidth(std::string_view text, uint8_t style = kStyleNormal) const override {
    ++Calls;
    return TShapingMeasurer::TextWidth(text, style);
  }
  mutable int Calls = 0;
};

// "i" 2, "M" 12, "W" 30, TAB and form feed as wide as their own glyphs would be, "é" 9, "€" 11; Arabic
// "ب" (U+0628) and Devanagari "क" (U+0915) make their run 3 pixels wider.
const std::map<char32_t, int> kWidths = {{U'i', 2},       {U'M', 12},     {U'W', 30},     {U'\t', 5},
                                         {U'\f', 4},      {U' ', 6},      {U'-', 4},      {U'\u00E9', 9},
                                         {U'\u20AC', 11}, {U'\u0628', 8}, {U'\u0915', 10}};
const std::vector<char32_t> kShaped = {U'\u0628', U'\u0915'};

TWrapSettings Settings(const TTextMeasurer& measurer, int width, int tabWidth) {
  TWrapSettings settings;
  settings.WidthPixels = width;
  settings.CharWidth = 7;
  settings.TabWidth = tabWidth;
  settings.Delimiters.set('\t');
  settings.Delimiters.set(' ');
  settings.Delimiters.set('-');
  settings.Measurer = &measurer;
  return settings;
}

std::vector<int32_t> Wrap(std::string_view text, const TTextMeasurer& measurer, int width, int tabWidth) {
  std::vector<int32_t> starts;
  WrapParagraph(text, Settings(measurer, width, tabWidth), starts);
  return starts;
}

// Every text, at widths from none to wider than the text, with several tab widths: the same line starts.
void ExpectSameStarts(const std::string& text) {
  const TShapingMeasurer measured(kWidths, kShaped, false);
  const TShapingMeasurer added(kWidths, kShaped, true);
  for (const int tabWidth : {1, 3, 8})
    for (int width = 0; width <= 260; width += width < 40 ? 1 : 7) {
      SCOPED_TRACE("width " + std::to_string(width) + ", tab width " + std::to_string(tabWidth));
      ASSERT_EQ(Wrap(text, added, width, tabWidth), Wrap(text, measured, width, tabWidth));
    }
}

TEST(WordWrap, AddedCharacterWidthsBreakWhereMeasuredRunsDo) {
  const std::string kCases[] = {
      "iiii iiii MMMM MMMM aaaaaaaaaaaaaaaaaaaaaaaa",
      "\tindented\tby\t\ttabs\t and  spaces  \t",
      "\fform feed first, \f then inside",
      "caf\xC3\xA9 \xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC na\xC3\xAFve \xF0\x9F\x98\x80 emoji",
      "invalid \xFF\xFE bytes \xC3 cut \xE2\x82 short \xED\xA0\x80 surrogate \xC0\xAF overlong",
      "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW one long word",
      "\xD8\xA8\xD8\xA8 shaped \xE0\xA4\x95\xE0\xA4\x95\xE0\xA4\x95 runs mixed a\xD8\xA8 b\xE0\xA4\x95z "
      "\xC3\xA9\xD8\xA8",
      "hyphen-ated-words--and---dashes - - -",
      "",
      " ",
      "\t",
      "W",
  };
  for (const std::string& text : kCases) {
    SCOPED_TRACE(text);
    ExpectSameStarts(text);
  }
}

TEST(WordWrap, AddedCharacterWidthsBreakWhereMeasuredRunsDoOnRandomTexts) {
  const std::vector<std::string> pieces = {"a",
                                           "i",
                                           "M",
                                           "W",
                                           " ",
                                           "-",
                                           "\t",
                                           "\f",
                                           "\xC3\xA9",
                                           "\xE2\x82\xAC",
                                           "\xD8\xA8",
                                           "\xFF",
                                           "\xC3",
                                           "\xE0\xA4\x95",
                                           "\xF0\x9F\x98\x80"};
  std::mt19937 random(20261212);
  for (int round = 0; round < 150; ++round) {
    std::string text;
    const int length = std::uniform_int_distribution<int>(1, 60)(random);
    for (int i = 0; i < length; ++i)
      text += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
    SCOPED_TRACE(::testing::PrintToString(text));
    ExpectSameStarts(text);
  }
}

TEST(WordWrap, OnlyRunsWithShapedCharactersAreMeasuredWhole) {
  struct TCase {
    const char* Text;
    bool MeasuresRuns;
  };
  const TCase cases[] = {
      {"plain words\tand tabs, caf\xC3\xA9 \xE2\x82\xAC and \xFF invalid bytes", false},
      {"one \xD8\xA8 shaped word among plain words and more plain words", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const TCountingMeasurer added(kWidths, kShaped, true);
    const TCountingMeasurer measured(kWidths, kShaped, false);
    EXPECT_EQ(Wrap(c.Text, added, 60, 4), Wrap(c.Text, measured, 60, 4));
    EXPECT_GT(measured.Calls, 0);
    EXPECT_EQ(added.Calls > 0, c.MeasuresRuns);
  }
}

}  // namespace
}  // namespace velmora::editor

namespace velmora::editor {
namespace {

// Counts the bytes of every run measured whole.
class TMeasuredBytes : public TShapingMeasurer {
 public:
  using TShapingMeasurer::TShapingMeasurer;
  int TextWidth(std::string_view text, uint8_t style = kStyleNormal) const override {
    Bytes += text.size();
    return TShapingMeasurer::TextWidth(text, style);
  }
  mutable size_t Bytes = 0;
};

// A long text without a blank (a copied base64 block, say) was measured to its end for every display line:
// wrapping 5 MB of it took minutes. The work must grow with the text, not with its square.
TEST(WordWrap, ATextWithoutBlanksIsMeasuredAboutOnce) {
  for (const bool addsUp : {false, true}) {
    const TMeasuredBytes measurer(kWidths, kShaped, addsUp);
    const std::string text(20000, 'M');
    const std::vector<int32_t> starts = Wrap(text, measurer, 120, 8);
    // 120 pixels hold ten "M" of 12.
    ASSERT_EQ(starts.size(), 1999u);
    EXPECT_EQ(starts.front(), 10);
    // A few dozen bytes measured per byte of text at most (measuring to the end every line: about 1000).
    EXPECT_LT(measurer.Bytes, 50 * text.size()) << (addsUp ? "added widths" : "measured runs");
  }
}

}  // namespace
}  // namespace velmora::editor

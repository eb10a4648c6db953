// Tests of the text engine's indexes: paragraphs and break kinds, word wrap in both modes, wrapping that
// always ends, and a long random run of edits whose upkept indexes must equal a rebuild.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "LineEntryPrinter.h"

namespace velmora::editor {

namespace {

using test::TCharWidthMeasurer;
using test::TEngineFixture;
using Lines = std::vector<std::string>;

// Each case sets its text on a fresh fixture and checks the paragraph entries, the dominant break
// kind and whether only one kind of break occurs.
TEST(EditorTextIndex, ParagraphsRecordEachBreakKindAndTheDominantStyle) {
  struct TCase {
    const char* Name;
    std::string Text;
    // Pairs of a paragraph's start offset and the kind of break before it: 1 after CR LF, 2 after
    // LF, 3 after CR, and 0 for the first entry and for the closing entry at the text's length.
    std::vector<TLineEntry> Paragraphs;
    uint8_t Dominant;
    bool Uniform;
  };
  // Trace of "mixed": the CR LF ends at 3, giving {3, 1}; the LF at 4 gives {5, 2}; the CR at 6
  // gives {7, 3}; the closing entry is {8, 0}. In "CR CR LF" the first CR stands alone and only
  // the second one pairs with the LF.
  const TCase cases[] = {
      {"mixed", "a\r\nb\nc\rd", {{0, 0}, {3, 1}, {5, 2}, {7, 3}, {8, 0}}, kBreakCrLf, false},
      {"single LF", "\n", {{0, 0}, {1, 2}, {1, 0}}, kBreakLf, true},
      {"empty", "", {{0, 0}, {0, 0}}, kBreakCrLf, true},
      {"no break", "abc", {{0, 0}, {3, 0}}, kBreakCrLf, true},
      {"LF wins", "a\nb\nc\r\nd", {{0, 0}, {2, 2}, {4, 2}, {7, 1}, {8, 0}}, kBreakLf, false},
      {"LF CR is two breaks", "\n\r", {{0, 0}, {1, 2}, {2, 3}, {2, 0}}, kBreakLf, false},
      {"CR CR LF", "\r\r\n", {{0, 0}, {1, 3}, {3, 1}, {3, 0}}, kBreakCrLf, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEngineFixture f;
    f.SetText(c.Text);
    EXPECT_EQ(f.engine.Paragraphs().Entries(), c.Paragraphs);
    // On equal counts CR LF wins over LF and LF over CR, and a text without breaks reports CR LF,
    // as the mixed, LF CR and empty cases show.
    EXPECT_EQ(f.engine.LineBreakStyle(), c.Dominant);
    EXPECT_EQ(f.engine.UniformBreaks(), c.Uniform);
    EXPECT_EQ(f.engine.Lines().Entries(), c.Paragraphs);  // unwrapped, the lines are the paragraphs
  }
}

TEST(EditorTextIndex, WrapsByColumnsAtWordBoundaries) {
  struct TCase {
    const char* Name;
    int Wrap;
    std::string Text;
    Lines Expected;
  };
  // In "trailing space counts" the line of width 4 is full after "abcd", so the blank gets a line
  // of its own. In "long word cut hard" a word longer than the wrap is cut at the column limit.
  // The last two cases count a whole UTF-8 sequence, or a lone invalid byte, as one column.
  const TCase cases[] = {
      {"word moves down", 5, "ab cd ef", {"ab ", "cd ef"}},
      {"trailing space counts", 4, "abcd efgh", {"abcd", " ", "efgh"}},
      {"long word cut hard", 3, "abcdefg h", {"abc", "def", "g h"}},
      {"tab expands", 8, "ab\tcd ef", {"ab\t", "cd ef"}},
      {"hyphen is a delimiter", 6, "well-known", {"well-", "known"}},
      {"each paragraph alone", 4, "ab cd\nef", {"ab ", "cd", "2|ef"}},
      {"a sequence is one column",
       3,
       "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4",
       {"\xC3\xA4\xC3\xB6\xC3\xBC", "\xC3\xA4"}},
      {"an invalid byte is one column",
       2,
       "a\xFF"
       "bc",
       {"a\xFF", "bc"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEngineFixture f;
    f.engine.SetWordWrap(c.Wrap);
    f.SetText(c.Text);
    // The "2|" in "each paragraph alone" marks a display line that starts after an LF, using the
    // same kind number as the paragraph entries.
    EXPECT_EQ(f.DisplayLines(), c.Expected);
  }
}

TEST(EditorTextIndex, WrapsByPixelsWithAProportionalFont) {
  // "i" is 2 pixels, "M" 12, everything else 7; the text area is 60 pixels wide.
  const TCharWidthMeasurer measurer({{U'i', 2}, {U'M', 12}});
  TEngineFixture f(measurer, {0, 0, 60, 160});
  ASSERT_FALSE(f.engine.Monospaced());
  // A wrap of -1 wraps at the width of the text area, here 60 pixels, rather than at a column
  // count.
  f.engine.SetWordWrap(-1);
  f.SetText("iiii iiii iiii iiii MMMM MMMM aaaaaaaaaaaaaa");
  // "iiii " is 4 x 2 + 7 = 15 wide, so four fit exactly; "MMMM " is 55; 8 x 7 = 56 fits "aaaaaaaa".
  EXPECT_EQ(f.DisplayLines(), (Lines{"iiii iiii iiii iiii ", "MMMM ", "MMMM ", "aaaaaaaa", "aaaaaa"}));
}

TEST(EditorTextIndex, WrappingAlwaysEndsWithACharacterOnEveryLine) {
  struct TCase {
    const char* Name;
    int Wrap;
    TRect Area;
    std::string Text;
    Lines Expected;
  };
  // Areas narrower than one character and wraps smaller than a tab or a sequence still give each
  // line one whole character, so the wrap always moves forward.
  const TCase cases[] = {
      {"area narrower than a character", -1, {0, 0, 3, 160}, "ab c", {"a", "b", " ", "c"}},
      {"area of no width", -1, {0, 0, 0, 160}, "ab", {"a", "b"}},
      {"leading tab wider than the line", 4, {0, 0, 400, 160}, "\tab", {"\t", "ab"}},
      {"tab in the middle", 3, {0, 0, 400, 160}, "a\tb", {"a", "\t", "b"}},
      {"wide sequence, narrow line",
       1,
       {0, 0, 400, 160},
       "\xE2\x82\xAC\xE2\x82\xAC",
       {"\xE2\x82\xAC", "\xE2\x82\xAC"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEngineFixture f(TEngineFixture::DefaultMeasurer(), c.Area);
    f.engine.SetWordWrap(c.Wrap);
    f.SetText(c.Text);
    EXPECT_EQ(f.DisplayLines(), c.Expected);
  }
  // Pixel mode: the line is at least "XXX" wide, and a character wider than that still gets a line.
  const TCharWidthMeasurer wide({{U'W', 50}, {U'M', 9}}, 5);
  TEngineFixture f(wide, {0, 0, 1, 160});
  f.engine.SetWordWrap(-1);
  // Trace: W is 50 pixels and takes a line alone; three x of 5 pixels fill 15; the fourth x cannot
  // share a line with the following W, so each of them gets its own line.
  f.SetText("WxxxxW");
  EXPECT_EQ(f.DisplayLines(), (Lines{"W", "xxx", "x", "W"}));
}

TEST(EditorTextIndex, CancellingALongWrapSwitchesWrapOff) {
  TEngineFixture f;
  std::string text;
  for (int i = 0; i < 50000; ++i)
    text += "some words that will wrap\n";
  f.SetText(text);
  // Cancelling after two updates stops the wrap of 50000 paragraphs early. The expectations
  // require that wrap falls back to 0, that every paragraph is again a single line, and that a
  // progress stop is still reported.
  f.host.CancelAfterUpdates = 2;
  f.engine.SetWordWrap(10);
  EXPECT_EQ(f.engine.WordWrap(), 0);
  EXPECT_EQ(f.engine.LineCount(), f.engine.ParagraphCount());
  EXPECT_EQ(f.host.ProgressUpdates, 3);
  EXPECT_NE(std::find(f.host.Events.begin(), f.host.Events.end(), "progress stop"), f.host.Events.end());
}

// The edits of the random run: text with every kind of break, form feeds and tabs, so that CR and LF meet
// and part at the edges of inserts and deletes.
std::string RandomPiece(std::mt19937& random) {
  static const char* const pieces[] = {"\r",  "\n",    "\r\n",     "\f", "\t", "a",
                                       "bc ", "word ", "\xC3\xA9", "-",  " "};
  std::string piece;
  // One to six pieces per insert, so a single edit can itself hold several breaks, such as "\r"
  // followed by "\n" forming a CR LF.
  const int count = 1 + static_cast<int>(random() % 6);
  for (int i = 0; i < count; ++i)
    piece += pieces[random() % std::size(pieces)];
  return piece;
}

void ExpectSameAsRebuild(const TEngineFixture& f, int step) {
  // The rebuild copies the measurer, area and wrap of the tested fixture, so any difference comes
  // from the upkeep alone. An engine without a measurer falls back to the default one.
  TEngineFixture rebuilt(f.engine.Measurer() ? *f.engine.Measurer() : TEngineFixture::DefaultMeasurer(),
                         f.host.Area);
  rebuilt.engine.SetWordWrap(f.engine.WordWrap());
  rebuilt.SetText(f.Text());
  // ASSERT_EQ only returns from this helper, so the caller checks HasFatalFailure to end its run.
  ASSERT_EQ(f.engine.Paragraphs().Entries(), rebuilt.engine.Paragraphs().Entries()) << "step " << step;
  ASSERT_EQ(f.engine.Lines().Entries(), rebuilt.engine.Lines().Entries()) << "step " << step;
  ASSERT_EQ(f.engine.BreakCounts(), rebuilt.engine.BreakCounts()) << "step " << step;
  ASSERT_EQ(f.engine.LineBreakStyle(), rebuilt.engine.LineBreakStyle()) << "step " << step;
}

TEST(EditorTextIndex, IncrementalUpkeepEqualsARebuildAfterEveryEdit) {
  const TCharWidthMeasurer proportional({{U'i', 2}, {U'w', 11}});
  struct TMode {
    const char* Name;
    int Wrap;
    const TTextMeasurer* Measurer;
  };
  const TMode modes[] = {{"no wrap", 0, &TEngineFixture::DefaultMeasurer()},
                         {"7 columns", 7, &TEngineFixture::DefaultMeasurer()},
                         {"window, fixed width", -1, &TEngineFixture::DefaultMeasurer()},
                         {"window, proportional", -1, &proportional}};
  for (const TMode& mode : modes) {
    SCOPED_TRACE(mode.Name);
    // The same seed is used for every mode. The draws depend only on the text size, which no mode
    // changes, so all four modes replay one identical sequence of edits.
    std::mt19937 random(7411);
    TEngineFixture f(*mode.Measurer, {0, 0, 60, 160});
    f.engine.SetWordWrap(mode.Wrap);
    f.SetText("start\r\nof the text\n");
    for (int step = 0; step < 3000; ++step) {
      const int32_t size = f.data.Size();
      // Deletes take two draws in five, and only when the text is not empty.
      if (size > 0 && random() % 5 < 2) {
        const int32_t position = static_cast<int32_t>(random() % static_cast<uint32_t>(size));
        const int32_t count = 1 + static_cast<int32_t>(random() % 4);
        // The count is clamped to the bytes that are left; for example, size 10, position 8 and
        // count 4 deletes 2.
        f.data.DeleteRange(position, std::min(count, size - position));
      } else {
        // Drawing among size + 1 positions allows an insert at the very end; an empty text can
        // only take an insert at 0.
        const int32_t position = static_cast<int32_t>(random() % static_cast<uint32_t>(size + 1));
        f.data.Insert(position, RandomPiece(random));
      }
      ExpectSameAsRebuild(f, step);
      if (HasFatalFailure())
        return;
    }
  }
}

TEST(EditorTextIndex, SplittingAndJoiningCrLfAtTheEdgesOfAnEdit) {
  struct TCase {
    const char* Name;
    std::string Text;
    bool Insert;
    int32_t Position;
    std::string Inserted;  // or, for a delete, the count as its length
    std::vector<TLineEntry> Paragraphs;
  };
  // Trace of "text inside CR LF splits it": "a\r\nb" becomes "a\rx\nb", giving a CR entry at 2 and
  // an LF entry at 4. Deleting the x of "\rx\n" leaves "\r\n", so there is one CR LF entry at 2
  // and the closing entry, also at 2.
  const TCase cases[] = {
      {"LF after a CR joins it", "a\rb", true, 2, "\n", {{0, 0}, {3, 1}, {4, 0}}},
      {"CR before an LF joins it", "a\nb", true, 1, "\r", {{0, 0}, {3, 1}, {4, 0}}},
      {"text inside CR LF splits it", "a\r\nb", true, 2, "x", {{0, 0}, {2, 3}, {4, 2}, {5, 0}}},
      {"deleting between CR and LF joins them", "\rx\n", false, 1, "x", {{0, 0}, {2, 1}, {2, 0}}},
      {"deleting the LF leaves a CR", "a\r\nb", false, 2, "x", {{0, 0}, {2, 3}, {3, 0}}},
      {"deleting the CR leaves an LF", "a\r\nb", false, 1, "x", {{0, 0}, {2, 2}, {3, 0}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEngineFixture f;
    f.SetText(c.Text);
    if (c.Insert)
      f.data.Insert(c.Position, c.Inserted);
    else
      f.data.DeleteRange(c.Position, static_cast<int32_t>(c.Inserted.size()));
    EXPECT_EQ(f.engine.Paragraphs().Entries(), c.Paragraphs);
    // The rebuild check also compares the break counts and the dominant style, which the entries
    // alone would not catch.
    ExpectSameAsRebuild(f, 0);
  }
}

}  // namespace
}  // namespace velmora::editor

// The reflow and justify algorithms on their own: which breaks go, how lines are widened, and where the
// edits land. Each table row names the case; bug fixers add a row, not a test.
#include "editor/WrapConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::editor {
namespace {

// Edits are applied from the last to the first, so every Position still refers to the original
// text. Applying an earlier edit of another length first would shift every later position.
std::string Applied(std::string text, const TRewrite& rewrite) {
  for (auto edit = rewrite.Edits.rbegin(); edit != rewrite.Edits.rend(); ++edit)
    text.replace(static_cast<size_t>(edit->Position), static_cast<size_t>(edit->Count), edit->Text);
  return text;
}

// Edits come in text order without overlapping, so that they can be applied from the last one.
void ExpectOrdered(const TRewrite& rewrite) {
  // Edits may touch (one ends where the next begins) but must not overlap.
  for (size_t i = 1; i < rewrite.Edits.size(); ++i)
    EXPECT_LE(rewrite.Edits[i - 1].Position + rewrite.Edits[i - 1].Count, rewrite.Edits[i].Position);
}

// A line keeps its break when its length is at most Threshold; a longer line joins the next. For
// example, with 5, "aaaa bbbb" (9) joins, while "aaaa" (4) keeps its break.
struct TReflowCase {
  const char* Name;
  std::string Text;
  int32_t Threshold;
  std::string Expected;
};

TEST(WrapConversion, ReflowJoinsOnlyTheLinesThatLimitedTheLength) {
  const TReflowCase cases[] = {
      {"two long lines join with one space", "aaaa bbbb\ncccc dddd", 5, "aaaa bbbb cccc dddd"},
      {"a line ending in a space joins without another", "aaaa bbbb \ncccc", 5, "aaaa bbbb cccc"},
      {"a line ending in a TAB joins without a space", "aaaa\t\nbbbb", 3, "aaaa\tbbbb"},
      {"a hyphen inside a word joins directly", "well-\nknown words", 3, "well-known words"},
      {"a dash after a blank joins with a space", "foo -\nbar", 3, "foo - bar"},
      {"a blank line separates paragraphs", "aaaa bbbb\n\ncccc dddd\neeee", 5, "aaaa bbbb\n\ncccc dddd eeee"},
      {"a short last line keeps its break", "aaaa bbbb cccc\nshort\nnext line", 8,
       "aaaa bbbb cccc short\nnext line"},
      {"a line exactly at the threshold is short", "aaaa\nbbbb", 5, "aaaa\nbbbb"},
      {"list items keep their lines", "aaaa bbbb\n- one\n* two\n= rule", 3,
       "aaaa bbbb\n- one\n* two\n= rule"},
      {"indented lines keep their lines", "aaaa bbbb\n  code\n\tmore", 3, "aaaa bbbb\n  code\n\tmore"},
      {"a page break keeps its line", "aaaa bbbb\n\fcccc", 3, "aaaa bbbb\n\fcccc"},
      {"CR LF breaks go whole and the rest stay", "aaaa bbbb\r\ncccc dddd\r\n\r\neeee", 5,
       "aaaa bbbb cccc dddd\r\n\r\neeee"},
      {"a lone CR is a break", "aaaa bbbb\rcccc", 5, "aaaa bbbb cccc"},
      {"a word longer than the line joins like any other", "averyveryverylongword\nnext", 5,
       "averyveryverylongword next"},
      {"a leading empty line is never joined", "\nbbbb cccc", 0, "\nbbbb cccc"},
      {"a text ending in a break keeps it", "aaaa bbbb\ncccc\n", 5, "aaaa bbbb cccc\n"},
      {"UTF-8 lines join like ASCII ones", "äöü ßé\nΩmega", 5, "äöü ßé Ωmega"},
      {"no break, nothing to do", "just one line", 0, "just one line"},
  };
  for (const TReflowCase& row : cases) {
    SCOPED_TRACE(row.Name);
    // An empty progress check means the run is never asked to stop.
    const TRewrite rewrite = ReflowEdits(row.Text, row.Threshold, {});
    EXPECT_FALSE(rewrite.Stopped);
    ExpectOrdered(rewrite);
    EXPECT_EQ(Applied(row.Text, rewrite), row.Expected);
  }
}

TEST(WrapConversion, ReflowThresholdIsThreeQuartersOfTheAverageLine) {
  EXPECT_EQ(ReflowThreshold(100, 10), 7);  // 10 * 3 div 4
  EXPECT_EQ(ReflowThreshold(99, 10), 6);   // 9 * 3 div 4: integer arithmetic throughout
  // Zero lines give a threshold of 0 instead of a division by zero.
  EXPECT_EQ(ReflowThreshold(5, 0), 0);
}

struct TJustifyCase {
  const char* Name;
  std::string Text;
  int32_t Width;
  std::string Expected;
  // True treats the end of the text as the end of a block, so its last line stays. False means the
  // text goes on, so its last line is widened like the others.
  bool NextIsBlank = true;
};

// A line is widened only when its length is at least four fifths of Width and below Width. At
// width 20, 16 columns are widened and 15 stay; 18 columns gain 2 spaces over 2 gaps.
TEST(WrapConversion, JustifyWidensTheLinesOfABlockToTheWidth) {
  const TJustifyCase cases[] = {
      {"18 columns, two gaps: one space each", "aaaaa bbbbbb ccccc\nend", 20, "aaaaa  bbbbbb  ccccc\nend"},
      {"three extra for two gaps: the last gets two", "aaaaa bbbbb ccccc\nend", 20,
       "aaaaa  bbbbb   ccccc\nend"},
      {"indentation is not a gap", "    aaaa bbbb cccc\nend", 20, "    aaaa  bbbb  cccc\nend"},
      {"an indenting TAB is expanded, not widened", "\taaaa bbbb\nend", 20, "        aaaa    bbbb\nend"},
      {"a TAB inside is expanded and its spaces are gaps", "aaaa\tbb cc\nend", 16, "aaaa      bb  cc\nend"},
      {"trailing blanks go before measuring", "aaaaa bbbbbb ccccc \t \nend", 20, "aaaaa  bbbbbb  ccccc\nend"},
      {"the last line of a block stays", "aaaaa bbbbbb ccccc\n\nnext", 20, "aaaaa bbbbbb ccccc\n\nnext"},
      {"a line of blanks ends a block too", "aaaaa bbbbbb ccccc\n  \t\nnext", 20,
       "aaaaa bbbbbb ccccc\n  \t\nnext"},
      {"the text's last line stays", "aaaaa bbbbbb ccccc", 20, "aaaaa bbbbbb ccccc"},
      {"the last line is widened when the text goes on", "aaaaa bbbbbb ccccc", 20, "aaaaa  bbbbbb  ccccc",
       false},
      {"below four fifths stays", "aaaa bbbb ccccc\nend", 20, "aaaa bbbb ccccc\nend"},
      {"exactly four fifths is widened", "aaaa bbbbb ccccc\nend", 20, "aaaa   bbbbb   ccccc\nend"},
      {"as wide as the width stays", "aaaaa bbbbbb ccccc\nend", 18, "aaaaa bbbbbb ccccc\nend"},
      {"a word longer than the line stays", "averyveryverylongwordthat exceeds\nend", 20,
       "averyveryverylongwordthat exceeds\nend"},
      {"a line without a space stays, TABs and all", "aaaaaaaaaaaaaaaaa\t\nend", 20,
       "aaaaaaaaaaaaaaaaa\t\nend"},
      {"a column is a character, not a byte", "ääääa bbbbbb ccccé\nend", 20, "ääääa  bbbbbb  ccccé\nend"},
      {"an invalid byte is one column", "aaaa\xff bbbbbb ccccc\nend", 20, "aaaa\xff  bbbbbb  ccccc\nend"},
      {"CR LF stays CR LF", "aaaaa bbbbbb ccccc\r\nend\r\n", 20, "aaaaa  bbbbbb  ccccc\r\nend\r\n"},
      {"a lone CR is a break", "aaaaa bbbbbb ccccc\rend", 20, "aaaaa  bbbbbb  ccccc\rend"},
      {"a page break's form feed stays and takes no column", "\faaaaa bbbbbb ccccc\nend", 20,
       "\faaaaa  bbbbbb  ccccc\nend"},
      {"every line of a block but its last", "aaaa bbbb cccc dd\naaaa bbbb cccc dd\nlast one\n\nx", 20,
       "aaaa  bbbb  cccc  dd\naaaa  bbbb  cccc  dd\nlast one\n\nx"},
  };
  for (const TJustifyCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TJustifySettings settings;
    settings.Width = row.Width;
    settings.NextIsBlank = row.NextIsBlank;
    const TRewrite rewrite = JustifyEdits(row.Text, settings, {});
    EXPECT_FALSE(rewrite.Stopped);
    ExpectOrdered(rewrite);
    EXPECT_EQ(Applied(row.Text, rewrite), row.Expected);
  }
}

TEST(WrapConversion, ExtraSpacesFollowTheRoundedRunningTargetFromTheLastGap) {
  struct TLineCase {
    const char* Name;
    std::string Line;
    int32_t Width;
    std::string Expected;
  };
  const TLineCase cases[] = {
      // 2 extra over 4 gaps: targets 0.5, 1, 1.5, 2 from the last gap round to 0, 1, 2, 2.
      {"halves round to even", "aa bb cc dd ee", 16, "aa bb  cc  dd ee"},
      // 5 extra over 2 gaps: 2.5 rounds to 2, then 5.
      {"a half below an even number", "aa bb cc", 13, "aa    bb   cc"},
      {"a run of spaces is a gap per space", "aa  bb", 8, "aa    bb"},
      {"nothing to spread", "aa bb", 5, "aa bb"},
      {"only indentation", "   aabb", 10, "   aabb"},
  };
  for (const TLineCase& row : cases) {
    SCOPED_TRACE(row.Name);
    // JustifyLine gets the line, its length in bytes and the width, and returns the widened line.
    EXPECT_EQ(JustifyLine(row.Line, static_cast<int32_t>(row.Line.size()), row.Width), row.Expected);
  }
}

TEST(WrapConversion, JustifiedLinesAreEditedOnlyWhereTheyChange) {
  TJustifySettings settings;
  settings.Width = 20;
  const TRewrite rewrite = JustifyEdits("keep\naaaaa bbbbbb ccccc\nend", settings, {});
  ASSERT_EQ(rewrite.Edits.size(), 1u);
  // "aaaaa " and " ccccc" stay: only the part between the first and last changed byte is replaced.
  EXPECT_EQ(rewrite.Edits[0].Position, 11);
  EXPECT_EQ(rewrite.Edits[0].Count, 6);
  EXPECT_EQ(rewrite.Edits[0].Text, " bbbbbb ");
}

TEST(WrapConversion, WidestLineCountsColumns) {
  // "\tc" is the widest line: the tab reaches column 8 and "c" makes 9. CR LF ends a line like LF
  // does.
  EXPECT_EQ(WidestLine("ab\n\tc\r\nxyz", 8), 9);
  // "äöü" is 6 bytes but 3 columns.
  EXPECT_EQ(WidestLine("äöü\nab", 8), 3);
  EXPECT_EQ(WidestLine("", 8), 0);
}

TEST(WrapConversion, AStoppedRewriteSaysSo) {
  std::string text;
  for (int i = 0; i < 20000; ++i)
    text += "aaaa bbbb cccc dddd\n";
  int calls = 0;
  // Returning false on the second call asks the run to stop. Exactly 2 calls show that it stopped
  // at once, and with Stopped set.
  const TProgressCheck stopSecond = [&calls](int64_t done) {
    EXPECT_GT(done, 0);
    return ++calls < 2;
  };
  EXPECT_TRUE(ReflowEdits(text, 5, stopSecond).Stopped);
  EXPECT_EQ(calls, 2);
  calls = 0;
  TJustifySettings settings;
  // The 19-column lines are at least four fifths of 22, so every line has work to do and the check
  // gets called.
  settings.Width = 22;
  EXPECT_TRUE(JustifyEdits(text, settings, stopSecond).Stopped);
  EXPECT_EQ(calls, 2);
  // A check that always allows going on lets the whole text finish.
  EXPECT_FALSE(ReflowEdits(text, 5, [](int64_t) { return true; }).Stopped);
}

}  // namespace
}  // namespace velmora::editor

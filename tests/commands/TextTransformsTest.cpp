// The conversions of the case and reformatting commands on plain strings: case in any script and locale,
// quote markers and blanks at line ends with every kind of line break, and inputs that made pattern
// matching take quadratic time.
#include <gtest/gtest.h>

#include <string>

#include "commands/TextTransforms.h"

namespace velmora::commands {
namespace {

struct TCaseRow {
  const char* Name;
  std::string Text;
  const char* Locale;  // "" the language-neutral rules
  std::string Upper;
  std::string Lower;
};

// Each row goes through both directions from the same input and locale. Upper case may grow a
// string ("ß" becomes "SS") while lower case keeps it. A capital sigma at a word end lowers to the
// final form. A neutral "İ" lowers to "i" plus a combining dot, but under "tr" it lowers to a
// plain "i". Invalid bytes and the NUL pass through unchanged.
TEST(TextTransforms, CaseIsChangedPerCharacterInTheLocale) {
  const TCaseRow rows[] = {
      {"ascii with both breaks", "Hello\r\nWorld\nx", "", "HELLO\r\nWORLD\nX", "hello\r\nworld\nx"},
      {"sharp s grows to SS", "Straße", "", "STRASSE", "straße"},
      {"final sigma at a word end", "ΟΔΟΣ ΣΑΣ.", "", "ΟΔΟΣ ΣΑΣ.", "οδος σας."},
      {"dotted capital I, neutral", "İstanbul", "", "İSTANBUL", "i\u0307stanbul"},
      {"dotted capital I, Turkish", "İstanbul ılık", "tr", "İSTANBUL ILIK", "istanbul ılık"},
      {"dotless and dotted i, Turkish upper", "ii", "tr", "İİ", "ii"},
      {"titlecase digraph", "ǅemal", "", "ǄEMAL", "ǆemal"},
      {"cyrillic and tabs", "Привет\tмир", "", "ПРИВЕТ\tМИР", "привет\tмир"},
      {"invalid bytes stay",
       "a\xff"
       "b\xc3 \xe2\x82z",
       "",
       "A\xff"
       "B\xc3 \xe2\x82Z",
       "a\xff"
       "b\xc3 \xe2\x82z"},
      {"NUL inside", std::string("a\0b", 3), "", std::string("A\0B", 3), std::string("a\0b", 3)},
      {"empty", "", "", "", ""},
  };
  // The same two checks run on every row, so the trace names the failing row.
  for (const TCaseRow& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(UpperCaseText(row.Text, row.Locale), row.Upper);
    EXPECT_EQ(LowerCaseText(row.Text, row.Locale), row.Lower);
  }
}

TEST(TextTransforms, ALongTextGrowingOnUpperCaseIsMappedWhole) {
  // Every "ß" doubles: the first guess at the output size is too small.
  std::string text;
  // "ßx" is three UTF-8 bytes, and so is "SSX". Input and output are both 60000 bytes, but the
  // output has 60000 characters where the input had 40000.
  for (int i = 0; i < 20000; ++i)
    text += "ßx";
  const std::string upper = UpperCaseText(text, "");
  // ASSERT stops the test here: on a result shorter than 3 bytes, substr(size() - 3) below would
  // throw out_of_range.
  ASSERT_EQ(upper.size(), 60000u);
  EXPECT_EQ(upper.substr(0, 6), "SSXSSX");
  EXPECT_EQ(upper.substr(upper.size() - 3), "SSX");
}

struct TLinesRow {
  const char* Name;
  std::string Text;
  std::string Unquoted;
  std::string Trimmed;  // TrimParagraphs
};

// RemoveQuoteCharacters drops leading blanks and any run of '>', '|' and ':' markers but keeps
// trailing blanks. TrimParagraphs keeps the markers and trims blanks at both ends of each line. CR
// LF, lone LF and lone CR all end a line; CR LF counts as one break. A no-break space counts as
// text.
TEST(TextTransforms, QuoteMarkersAndBlanksGoFromEveryLine) {
  const TLinesRow rows[] = {
      {"nested markers and an indent", "> > Hi\n  :| there", "Hi\nthere", "> > Hi\n:| there"},
      {"CR LF lines", "> a \r\n>> b\t\r\n", "a \r\nb\t\r\n", "> a\r\n>> b\r\n"},
      {"lone CR lines", ">a \r |b\r", "a \rb\r", ">a\r|b\r"},
      {"mixed breaks", " a \r\n b \n c \r d ", "a \r\nb \nc \rd ", "a\r\nb\nc\rd"},
      {"markers inside a line stay", "a > b | c: d", "a > b | c: d", "a > b | c: d"},
      {"line of blanks becomes empty", "x\r\n \t \r\ny", "x\r\n\r\ny", "x\r\n\r\ny"},
      {"only markers", ">>> \n", "\n", ">>>\n"},
      {"no break between CR and LF", " \r\n \r\n", "\r\n\r\n", "\r\n\r\n"},
      {"other blanks are text", "\xc2\xa0> a\xc2\xa0", "\xc2\xa0> a\xc2\xa0", "\xc2\xa0> a\xc2\xa0"},
      {"empty", "", "", ""},
  };
  for (const TLinesRow& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(RemoveQuoteCharacters(row.Text), row.Unquoted);
    EXPECT_EQ(TrimParagraphs(row.Text), row.Trimmed);
  }
}

// Bytes 0 through 32 are trimmed at either end, as the rows with NUL, 0x01, 0x1f, tab and CR LF
// show. Inner blanks and multibyte characters stay.
TEST(TextTransforms, TrimTakesControlCharactersAndBlanksFromBothEnds) {
  const struct {
    std::string Text;
    std::string Trimmed;
  } rows[] = {
      {"\r\n\t  two words \r\n\r\n", "two words"},
      {"   ", ""},
      {std::string("\0\x01x y\x1f", 6), "x y"},
      {"\x7fx\x7f", "\x7fx\x7f"},  // DEL is above 32
      {"\xc3\xa9 ", "\xc3\xa9"},
      {"", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(TrimText(row.Text), row.Trimmed);
  }
}

// Inputs on which a backtracking pattern tries every start: each must come back quickly and right.
TEST(TextTransforms, LongBlankRunsAreHandledInOnePass) {
  // A match that restarts at every position of an 80000-blank run needs about 80000 × 80000 / 2 =
  // 3.2 billion steps, which shows up as a hang.
  const std::string blanks(80000, ' ');
  const std::string tabs(80000, '\t');
  // Blanks between two letters are inside the line and stay; the same run before a break is
  // trailing and goes (next line).
  EXPECT_EQ(TrimParagraphs("a" + blanks + "b"), "a" + blanks + "b");
  EXPECT_EQ(TrimParagraphs("a" + blanks + "\r\nb"), "a\r\nb");
  EXPECT_EQ(TrimParagraphs(blanks + tabs + "\n"), "\n");
  EXPECT_EQ(RemoveQuoteCharacters("a" + blanks + "b"), "a" + blanks + "b");
  // Markers with no blanks between them are removed as one run, leaving only "x".
  EXPECT_EQ(RemoveQuoteCharacters(std::string(80000, '>') + "x"), "x");
  EXPECT_EQ(TrimText("a" + blanks + "b"), "a" + blanks + "b");
  std::string manyLines;
  // Each " >\r\n" line loses " >" and keeps its two break bytes: 40000 × 2 = 80000.
  for (int i = 0; i < 40000; ++i)
    manyLines += " >\r\n";
  EXPECT_EQ(RemoveQuoteCharacters(manyLines).size(), 80000u);
  // 80000 lone CRs are 80000 empty lines; nothing is trimmed.
  EXPECT_EQ(TrimParagraphs(std::string(80000, '\r')), std::string(80000, '\r'));
}

}  // namespace
}  // namespace velmora::commands

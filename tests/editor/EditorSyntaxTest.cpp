// The text engine with the URL highlighter: colouring after edits, painting, clicks, the cursor and
// failures of the parser.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "EditorFakes.h"
#include "editor/QvEditorDataString.h"
#include "editor/QvEditorSyntax.h"
#include "editor/SyntaxChangeWindow.h"
#include "editor/SyntaxParserPlugIn.h"
#include "editor/SyntaxURL.h"

namespace velmora::editor::test {
namespace {

// The URL parser, remembering the spans it was asked to colour; it can be made to fail.
class TRecordingURLParser : public TSyntaxParserURL {
 public:
  // The span is recorded before anything else, so a call that then throws still shows up in Spans.
  // from and to are references the base parser may change, so each entry is the span as it was
  // asked for.
  void Parse(int32_t& from, int32_t& to, int32_t limit, bool pushPlainAtStart) override {
    Spans.push_back({from, to});
    if (Fail)
      throw std::runtime_error("parser failed");
    TSyntaxParserURL::Parse(from, to, limit, pushPlainAtStart);
  }
  // Spans from every Parse call, in call order. Tests clear it just before the step whose parsing
  // they check.
  std::vector<std::pair<int32_t, int32_t>> Spans;
  bool Fail = false;
};

// Records coloured cells with their style and foreground colour.
class TColorCanvas : public TRecordingCanvas {
 public:
  // Each coloured draw is recorded twice: as an ordinary Normal-looking cell, so Row() checks see
  // link text among the plain cells, and in Colored with its style and foreground. The background
  // colour is ignored.
  void DrawTextColored(const TRect& cell, uint8_t style, TColor, TColor foreground,
                       std::string_view text) override {
    Cells.push_back({cell, TTextLook::Normal, std::string(text)});
    Colored.push_back({std::string(text), style, foreground});
  }
  struct TColoredCell {
    std::string Text;
    uint8_t Style;
    TColor Foreground;
    bool operator==(const TColoredCell&) const = default;
  };
  std::vector<TColoredCell> Colored;
};

// Data first: the engine goes before it.
struct TSyntaxFixture {
  // The area is set before Resized so the layout uses 800 x 160. The parser is installed last,
  // after the text, so installing it colours the whole text at once.
  explicit TSyntaxFixture(std::string_view text = {}) : engine(&host, &measurer, &canvas, &clipboard) {
    host.Area = {0, 0, 800, 160};
    engine.Resized();
    engine.SetData(&data);
    data.SetText(text);
    engine.SetSyntaxParser(&parser);
  }
  // The colouring as "KIND:TEXT" pieces, KIND being "-" (plain), "url" or "mail".
  std::vector<std::string> Pieces() {
    // There is no syntax data without a parser or after a parser failed, and then the result is
    // empty.
    const TSyntaxData* syntax = engine.SyntaxData();
    std::vector<std::string> pieces;
    if (!syntax)
      return pieces;
    const std::string text = data.Text();
    for (int32_t index = 0; index < syntax->RangeCount(); ++index) {
      const int32_t start = syntax->Start(index);
      const int32_t end = index + 1 < syntax->RangeCount() ? syntax->Start(index + 1) : data.Size();
      // Kind is used directly as an index here: 0 plain, 1 URL, 2 mail.
      static const char* const kNames[] = {"-", "url", "mail"};
      pieces.push_back(std::string(kNames[syntax->Kind(index)]) + ":" +
                       text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
    }
    return pieces;
  }

  TFixedWidthMeasurer measurer;
  TQvEditorDataString data;
  TFakeViewHost host;
  TColorCanvas canvas;
  TFakeClipboard clipboard;
  TRecordingURLParser parser;
  // The engine holds pointers to the members above. Declared last, it is built after them and
  // destroyed before them.
  TQvEditorSyntax engine;
};

// TSyntaxChangeWindow folds a series of edits into one range [Start, End) in current positions,
// plus the net size change Delta.
TEST(SyntaxChangeWindow, KeepsEditsInCurrentPositions) {
  struct TEdit {
    bool Insert;
    int32_t Position;
    int32_t Count;
  };
  struct TRow {
    const char* Name;
    std::vector<TEdit> Edits;
    int32_t Start, End, Delta;
  };
  // Take "delete over the window's start". Inserting 10 at 20 gives the window 20..30 with Delta
  // 10. Deleting 25 at 0 removes everything before 25, so Start clamps to 0, End becomes 30 - 25 =
  // 5 and Delta becomes 10 - 25 = -15.
  const std::vector<TRow> rows = {
      {"one insert", {{true, 10, 5}}, 10, 15, 5},
      {"one delete", {{false, 10, 5}}, 10, 10, -5},
      {"insert before the window moves it", {{true, 50, 3}, {true, 10, 2}}, 10, 55, 5},
      {"delete before the window moves it", {{true, 50, 3}, {false, 10, 20}}, 10, 33, -17},
      {"delete over the window's start", {{true, 20, 10}, {false, 0, 25}}, 0, 5, -15},
      {"delete at 0 after an insert at 0", {{true, 0, 18}, {false, 0, 18}}, 0, 0, 0},
      {"insert after the window", {{true, 10, 1}, {true, 40, 2}}, 10, 42, 3},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TSyntaxChangeWindow window;
    for (const TEdit& edit : row.Edits) {
      // Edits are applied in order, and each position refers to the text as the earlier edits left
      // it.
      if (edit.Insert)
        window.Inserted(edit.Position, edit.Count);
      else
        window.Deleted(edit.Position, edit.Count);
    }
    EXPECT_EQ(window.Start(), row.Start);
    EXPECT_EQ(window.End(), row.End);
    EXPECT_EQ(window.Delta(), row.Delta);
  }
}

// Edits made before the colours are next needed, and the colouring afterwards: always the colouring of a
// fresh full parse of the new text.
TEST(EditorSyntax, ColouringAfterEditsEqualsAFullParse) {
  struct TEdit {
    int32_t Position;
    int32_t Delete;
    std::string Insert;
  };
  struct TRow {
    const char* Name;
    std::string Text;
    std::vector<TEdit> Edits;
    std::vector<std::string> Expected;
  };
  const std::vector<TRow> rows = {
      {"typing inside a URL",
       "go http://example.com now",
       {{13, 0, "x"}},
       {"-:go ", "url:http://exaxmple.com", "-: now"}},
      {"deleting a URL at position 0",
       "http://example.com is gone\r\nann@example.com",
       {{0, 18, ""}},
       {"-: is gone\r\n", "mail:ann@example.com"}},
      {"two edits before a repaint, the later one before the earlier",
       "a\r\nb http://x.com c\r\nd\r\nann@example.com",
       {{27, 0, "zz"}, {0, 1, "http://y.org"}},
       {"url:http://y.org", "-:\r\nb ", "url:http://x.com", "-: c\r\nd\r\n", "mail:annzz@example.com"}},
      {"a new paragraph before an earlier edit",
       "http://a.com\r\nb http://c.com",
       {{23, 0, "zz"}, {0, 0, "x\r\n"}},
       {"-:x\r\n", "url:http://a.com", "-:\r\nb ", "url:http://zzc.com"}},
      {"deleting a blank joins a URL to the next word",
       "http://a.com/ b\r\n",
       {{13, 1, ""}},
       {"url:http://a.com/b", "-:\r\n"}},
      {"a line break splits a URL",
       "http://a.com/bcd",
       {{14, 0, "\r\n"}},
       {"url:http://a.com/b", "-:\r\n", "-:cd"}},
      {"deleting a line break joins two paragraphs",
       "http://a.com/b\r\ncd e",
       {{14, 2, ""}},
       {"url:http://a.com/bcd", "-: e"}},
      {"an edit inside an address and one far after it",
       "ann@example.com\r\n\r\n\r\nhttp://x.com",
       {{3, 0, "+tag"}, {37, 0, "/p"}},
       {"mail:ann+tag@example.com", "-:\r\n\r\n\r\n", "url:http://x.com/p"}},
      {"replacing everything by pieces",
       "http://a.com",
       {{0, 12, ""}, {0, 0, "x"}, {1, 0, " b@c.de"}},
       {"-:x ", "mail:b@c.de"}},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TSyntaxFixture fixture(row.Text);
    fixture.engine.BeginUpdate();  // nothing is painted until all edits are in
    for (const TEdit& edit : row.Edits) {
      if (edit.Delete > 0)
        fixture.data.DeleteRange(edit.Position, edit.Delete);
      if (!edit.Insert.empty())
        fixture.data.Insert(edit.Position, edit.Insert);
    }
    fixture.engine.EndUpdate();
    // The test keeps the text in one-piece pieces: a plain range may be split where kinds met before.
    std::vector<std::string> pieces = fixture.Pieces();
    // A second fixture built from the final text colours it in one full parse, and the colouring
    // built up after the edits must match it exactly.
    TSyntaxFixture fresh(fixture.data.Text());
    EXPECT_EQ(pieces, fresh.Pieces());
    std::vector<std::string> expected;
    // Adjacent plain pieces of a row's expectation are merged before comparing. For example,
    // "-:\r\n" followed by "-:cd" becomes "-:\r\ncd", which is how both fixtures report them.
    for (const std::string& piece : row.Expected) {
      if (!expected.empty() && expected.back().starts_with("-:") && piece.starts_with("-:"))
        expected.back() += piece.substr(2);
      else
        expected.push_back(piece);
    }
    EXPECT_EQ(pieces, expected);
  }
}

// A long fixed pseudo-random run of edits in batches, each batch followed by the colours being needed:
// the colouring always equals that of a full parse of the text as it is.
TEST(EditorSyntax, RandomEditsKeepTheColouringOfAFullParse) {
  // These pieces make and break URLs and addresses: schemes, '@', dots, parentheses, CR LF and
  // bare LF breaks, and a two-byte UTF-8 letter.
  static constexpr std::string_view kPieces[] = {
      "http://a.com", "b@c.de", " ", "\r\n", "x",  ".",  "@", "://",
      "mailto:",      "https",  "(", ")",    "\n", "dd", "+", "é"};
  // A fixed seed makes the 400 batches the same on every run, so a failure can be reproduced from
  // the traced text.
  std::mt19937 random(1513);
  TSyntaxFixture fixture("start http://x.org/p and ann@example.com\r\nend");
  for (int batch = 0; batch < 400; ++batch) {
    fixture.engine.BeginUpdate();
    for (int edit = std::uniform_int_distribution<int>(1, 4)(random); edit > 0; --edit) {
      const int32_t size = fixture.data.Size();
      // The bound is inclusive, so inserts at the very end of the text happen too.
      const int32_t position = std::uniform_int_distribution<int32_t>(0, size)(random);
      // Roughly one edit in four is a deletion, and only when the text is not empty.
      if (size > 0 && random() % 4 == 0) {
        const int32_t count =
            std::uniform_int_distribution<int32_t>(1, std::min(size - position, 8) + 1)(random);
        fixture.data.DeleteRange(position, std::min(count, size - position));
      } else {
        fixture.data.Insert(position, kPieces[random() % std::size(kPieces)]);
      }
    }
    fixture.engine.EndUpdate();
    // The trace is set after the batch, so it shows the exact text whose colouring is compared.
    SCOPED_TRACE("batch " + std::to_string(batch) + ": " + fixture.data.Text());
    TSyntaxFixture fresh(fixture.data.Text());
    // ASSERT stops at the first mismatch instead of letting later batches pile up failures.
    ASSERT_EQ(fixture.Pieces(), fresh.Pieces());
  }
}

TEST(EditorSyntax, TypingInsideAURLColoursOnlyItsParagraph) {
  TSyntaxFixture fixture("first line\r\nsee http://example.com\r\nlast line");
  fixture.parser.Spans.clear();
  fixture.engine.SetCaretPos(27);
  fixture.engine.TypeChar("x");
  fixture.engine.UpdateColoring();
  // One parse call covering only the edited paragraph, not the whole text.
  ASSERT_EQ(fixture.parser.Spans.size(), 1u);
  EXPECT_EQ(fixture.parser.Spans[0], std::make_pair(12, 36));  // "see http://exaxmple.com\r\n"
  EXPECT_EQ(fixture.Pieces(),
            (std::vector<std::string>{"-:first line\r\nsee ", "url:http://examxple.com", "-:\r\nlast line"}));
}

TEST(EditorSyntax, PaintsLinksInTheirLookAndSelectedTextInTheSelection) {
  TSyntaxFixture fixture("see http://a.com or b@c.de");
  // Selecting bytes 0..2 splits "see" into a selected "se" and a plain "e ".
  fixture.engine.SetSelection(0, 2, false);
  fixture.canvas.Clear();
  fixture.canvas.Colored.clear();
  fixture.engine.PaintRect(fixture.host.Area);
  // The foreground expected for links, as a TColor value.
  const TColor blue{0xFF0000};
  EXPECT_EQ(fixture.canvas.Colored,
            (std::vector<TColorCanvas::TColoredCell>{{"http://a.com", kStyleUnderline, blue},
                                                     {"b@c.de", kStyleUnderline, blue}}));
  std::vector<std::string> row;
  for (const TRecordingCanvas::TCell& cell : fixture.canvas.Row(0))
    row.push_back(cell.Text + (cell.Look == TTextLook::Selected ? "[sel]" : ""));
  EXPECT_EQ(row, (std::vector<std::string>{"se[sel]", "e ", "http://a.com", " or ", "b@c.de"}));
  // A link's cells sit where the plain engine puts its characters.
  EXPECT_EQ(fixture.canvas.Row(0)[2].Cell.Left, 4 * 8);
}

TEST(EditorSyntax, DoubleClickOnALinkGoesToItsHandlerAndSelectsNothing) {
  TSyntaxFixture fixture("x http://example.com/a(b) mailto:ann@example.com word");
  std::vector<std::string> clicks;
  fixture.parser.OnClickURL = [&](TQvViewableEditor&, const std::string& text) {
    clicks.push_back("url " + text);
  };
  fixture.parser.OnClickMail = [&](TQvViewableEditor&, const std::string& text) {
    clicks.push_back("mail " + text);
  };
  // A y of 4 lies within the first line.
  const int y = 4;
  fixture.engine.DoubleClick(10 * 8 + 2, y);  // inside the URL
  fixture.engine.DoubleClick(24 * 8 + 6, y);  // the right half of the URL's last character
  fixture.engine.DoubleClick(30 * 8, y);      // inside the address
  EXPECT_EQ(clicks, (std::vector<std::string>{"url http://example.com/a(b)", "url http://example.com/a(b)",
                                              "mail mailto:ann@example.com"}));
  // Double-clicks handled as links leave no selection behind.
  EXPECT_FALSE(fixture.engine.HasSelection());
  fixture.engine.DoubleClick(52 * 8, y);  // on "word": an ordinary word selection
  EXPECT_EQ(fixture.engine.GetSelText(), "word");
  // The handlers did not run for the ordinary word.
  EXPECT_EQ(clicks.size(), 3u);
}

TEST(EditorSyntax, CursorIsAHandOverLinksOnly) {
  TSyntaxFixture fixture("x http://example.com y");
  std::vector<std::string> hints;
  fixture.parser.OnHintURL = [&](TQvViewableEditor&, const std::string& text) { hints.push_back(text); };
  // The URL covers characters 2 to 19, so 5 * 8 is on it.
  EXPECT_EQ(fixture.engine.GetCursor(5 * 8, 4), TCursorKind::HandPoint);
  EXPECT_EQ(fixture.engine.GetCursor(0, 4), TCursorKind::IBeam);
  EXPECT_EQ(fixture.engine.GetCursor(21 * 8 + 2, 4), TCursorKind::IBeam);  // the blank after it
  EXPECT_EQ(fixture.engine.GetCursor(5 * 8, 40), TCursorKind::IBeam);      // below the text
  // Only the single position over the link produced a hint.
  EXPECT_EQ(hints, std::vector<std::string>{"http://example.com"});
  // Typing over the link changes the cursor at once, before any repaint.
  fixture.data.Insert(6, " ");
  EXPECT_EQ(fixture.engine.GetCursor(5 * 8, 4), TCursorKind::IBeam);
}

// A parser that throws while painting does not stop the paint: the engine drops both the parser
// and its syntax data.
TEST(EditorSyntax, AFailingParserSwitchesColouringOffAndTheTextStaysEditable) {
  TSyntaxFixture fixture("http://a.com");
  fixture.parser.Fail = true;
  fixture.data.Insert(12, "/b");
  fixture.engine.PaintRect(fixture.host.Area);
  EXPECT_EQ(fixture.engine.SyntaxParser(), nullptr);
  EXPECT_EQ(fixture.engine.SyntaxData(), nullptr);
  fixture.engine.SetCaretPos(0);
  fixture.engine.TypeChar("x");
  // Without colouring, typing still changes the text normally.
  EXPECT_EQ(fixture.data.Text(), "xhttp://a.com/b");
  // Installing it again colours the whole text afresh.
  fixture.parser.Fail = false;
  fixture.parser.Spans.clear();
  fixture.engine.SetSyntaxParser(&fixture.parser);
  EXPECT_EQ(fixture.parser.Spans, (std::vector<std::pair<int32_t, int32_t>>{{0, 14}}));
  // "xhttp" is not recognised as a URL start, so the whole text is one plain range.
  EXPECT_EQ(fixture.Pieces(), (std::vector<std::string>{"-:xhttp://a.com/b"}));
}

TEST(EditorSyntax, StoppingTheFullColouringOfALargeTextSwitchesItOff) {
  std::string text(TSyntaxParserURL::kProgressThreshold + 1000, 'a');
  for (size_t at = 0; at + 40 < text.size(); at += 1000)
    text.replace(at, 14, " http://x.com ");
  TSyntaxFixture fixture;
  // 0 stops the progress at its first update; -1 below lets it run to the end.
  fixture.host.CancelAfterUpdates = 0;
  fixture.data.SetText(text);
  // Stopping the colouring uninstalls the parser.
  EXPECT_EQ(fixture.engine.SyntaxParser(), nullptr);
  EXPECT_NE(
      std::find(fixture.host.Events.begin(), fixture.host.Events.end(), "progress start 1049576 abortable"),
      fixture.host.Events.end());
  // Not stopped, the same text is coloured whole.
  fixture.host.CancelAfterUpdates = -1;
  fixture.engine.SetSyntaxParser(&fixture.parser);
  ASSERT_NE(fixture.engine.SyntaxData(), nullptr);
  EXPECT_EQ(fixture.engine.SyntaxData()->RangeCount(), 2 * 1050 + 1);  // plain, then URL and plain 1050 times
}

// NextWordToCheck takes start and end by reference, fills in the next word made of bytes in the
// set and sets start below 0 when none is left. Words inside links are skipped, so only "teh" and
// "wurd" come back.
TEST(EditorSyntax, SpellCheckingSkipsLinks) {
  TSyntaxFixture fixture("teh http://wrng.com adress@mail.com wurd");
  TByteSet letters;
  for (unsigned char ch = 'a'; ch <= 'z'; ++ch)
    letters.set(ch);
  std::vector<std::string> words;
  // Each search starts where the previous word ended.
  for (int32_t start = 0, end = 0;; start = end) {
    fixture.engine.NextWordToCheck(start, end, letters);
    if (start < 0)
      break;
    words.push_back(fixture.data.Text().substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
  }
  EXPECT_EQ(words, (std::vector<std::string>{"teh", "wurd"}));
}

// A wrapper without work of its own colours as the parser it wraps, after edits too, and passes clicks on.
TEST(EditorSyntax, AWrapperColoursAsTheParserItWraps) {
  // With no plug-in the wrapper colours nothing, leaving the text as one plain range.
  TSyntaxFixture fixture("see http://a.com\r\nand b@c.de");
  TSyntaxParserPlugIn wrapper;
  fixture.engine.SetSyntaxParser(&wrapper);
  EXPECT_EQ(fixture.Pieces(),
            std::vector<std::string>{"-:see http://a.com\r\nand b@c.de"});  // nothing wrapped

  wrapper.SetPlugIn(&fixture.parser);
  // Installing the wrapper again makes the engine colour the text afresh through it, now with the
  // URL parser behind it.
  fixture.engine.SetSyntaxParser(&wrapper);
  fixture.data.Insert(16, "/x");
  fixture.data.DeleteRange(0, 4);
  const std::vector<std::string> expected{"url:http://a.com/x", "-:\r\nand ", "mail:b@c.de"};
  EXPECT_EQ(fixture.Pieces(), expected);
  EXPECT_EQ(fixture.engine.GetCursor(2 * 8, 4), TCursorKind::HandPoint);
  std::string clicked;
  fixture.parser.OnClickMail = [&](TQvViewableEditor&, const std::string& text) { clicked = text; };
  fixture.engine.DoubleClick(7 * 8, 20);
  EXPECT_EQ(clicked, "b@c.de");  // found in the wrapped colouring, which followed the edits
}

}  // namespace
}  // namespace velmora::editor::test

// Tests of the text engine's caret and selection: vertical moves that keep their column, the side of a
// wrapped line's end, hit testing, UTF-8 boundaries, column blocks, selections in step with edits, and
// scrolling limits. The measurer is 8 x 16 pixels per character; the text area 400 x 160 (10 lines).
#include <gtest/gtest.h>

#include <string>

#include "EditorFixture.h"

namespace velmora::editor {
namespace {

using test::TCharWidthMeasurer;
using test::TEngineFixture;

TEST(EditorTextCaret, VerticalMovesReturnToTheDesiredColumn) {
  TEngineFixture f;
  f.SetText("0123456789abcdef\nabc\n0123456789abcdef");
  f.engine.SetCaretPos(10);
  f.engine.MoveDown(false, false, false, false);
  EXPECT_EQ(f.engine.CaretLine(), 1);
  EXPECT_EQ(f.engine.CaretColumn(), 3);
  EXPECT_EQ(f.engine.DesiredColumn(), 10);
  f.engine.MoveDown(false, false, false, false);
  EXPECT_EQ(f.engine.CaretPos(), 31);
  EXPECT_EQ(f.engine.CaretColumn(), 10);
  f.engine.MoveUp(false, false, false, false);
  f.engine.MoveUp(false, false, false, false);
  EXPECT_EQ(f.engine.CaretPos(), 10);
  f.engine.MoveUp(false, false, false, false);  // the first line stays put
  EXPECT_EQ(f.engine.CaretPos(), 10);
}

TEST(EditorTextCaret, TheEndOfAWrappedLineKeepsItsSide) {
  TEngineFixture f;
  f.engine.SetWordWrap(5);
  f.SetText("ab cd ef gh");  // "ab " "cd " "ef gh"
  ASSERT_EQ(f.engine.LineCount(), 3);
  f.engine.SetCaretPos(0);
  f.engine.MoveEnd(false, false, false);
  EXPECT_EQ(f.engine.CaretPos(), 3);
  EXPECT_EQ(f.engine.CaretLine(), 0);  // not the start of line 1, though the position is the same
  EXPECT_EQ(f.engine.CaretColumn(), 3);
  f.engine.MoveDown(false, false, false, false);
  EXPECT_EQ(f.engine.CaretLine(), 1);  // no line skipped
  EXPECT_EQ(f.engine.CaretPos(), 6);
  f.engine.MoveDown(false, false, false, false);
  EXPECT_EQ(f.engine.CaretLine(), 2);
  EXPECT_EQ(f.engine.CaretPos(), 9);
  // Right from the end of line 0 goes past the first character of line 1; Left comes back across.
  f.engine.SetCaretPos(0);
  f.engine.MoveEnd(false, false, false);
  f.engine.MoveRight(false, false, false);
  EXPECT_EQ(f.engine.CaretPos(), 4);
  EXPECT_EQ(f.engine.CaretLine(), 1);
  f.engine.MoveLeft(false, false, false);
  f.engine.MoveLeft(false, false, false);
  EXPECT_EQ(f.engine.CaretPos(), 2);
  EXPECT_EQ(f.engine.CaretLine(), 0);
}

TEST(EditorTextCaret, ClicksRoundToColumnsAndATabIsEnteredFromTheNearerSide) {
  struct TCase {
    const char* Name;
    TCaretShape Shape;
    int X;
    int32_t Expected;
  };
  // "abc\tx": the TAB covers columns 3 to 7, 24 to 64 pixels.
  const TCase cases[] = {
      {"column 4 is before the tab", TCaretShape::Bar, 32, 3},
      {"column 7 is before the tab", TCaretShape::Bar, 56, 3},
      {"rounding to column 8 is after it", TCaretShape::Bar, 61, 4},
      {"a block caret takes the column left of the point", TCaretShape::Block, 63, 3},
      {"rounding between characters", TCaretShape::Bar, 11, 1},
      {"beyond the end", TCaretShape::Bar, 300, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEngineFixture f;
    f.host.Shape = c.Shape;
    f.SetText("abc\tx\nnext");
    EXPECT_EQ(f.engine.PositionFromPoint(c.X, 5, false), c.Expected);
    EXPECT_EQ(f.engine.HitLine(), 0);
  }
}

TEST(EditorTextCaret, HitTestingClampsOrRefusesOutsidePoints) {
  TEngineFixture f;
  f.SetText("ab\ncd");
  EXPECT_EQ(f.engine.PositionFromPoint(-5, -5, false), 0);
  EXPECT_EQ(f.engine.PositionFromPoint(-5, -5, true), -1);
  EXPECT_EQ(f.engine.HitLine(), -1);
  EXPECT_EQ(f.engine.PositionFromPoint(2, 150, false), 3);  // below the last line: the last line
  EXPECT_EQ(f.engine.PositionFromPoint(2, 150, true), -1);
  EXPECT_EQ(f.engine.PositionFromPoint(200, 20, true), -1);  // beyond the line's width
  // A row only 2 of 16 pixels of which show does not count.
  TEngineFixture g(TEngineFixture::DefaultMeasurer(), {0, 0, 400, 34});
  g.SetText("a\nb\nc");
  EXPECT_EQ(g.engine.PositionFromPoint(0, 33, false), 2);
}

TEST(EditorTextCaret, AProportionalClickFindsTheNearestCharacterBoundary) {
  const TCharWidthMeasurer measurer({{U'i', 2}, {U'M', 12}});
  TEngineFixture f(measurer);
  f.SetText("Mi\tM");  // M 0-12, i 12-14, TAB (6 spaces of 7) 14-56, M 56-68
  EXPECT_EQ(f.engine.PositionFromPoint(5, 5, false), 0);
  EXPECT_EQ(f.engine.PositionFromPoint(7, 5, false), 1);
  EXPECT_EQ(f.engine.PositionFromPoint(30, 5, false), 2);  // nearer the tab's start
  EXPECT_EQ(f.engine.PositionFromPoint(40, 5, false), 3);  // nearer its end
  EXPECT_EQ(f.engine.PositionFromPoint(90, 5, false), 4);
}

TEST(EditorTextCaret, ClickingBeyondTheEndOfAWrappedLineKeepsTheCaretOnIt) {
  TEngineFixture f;
  f.engine.SetWordWrap(5);
  f.SetText("ab cd ef");
  f.engine.SetCaretToPoint(300, 5);
  EXPECT_EQ(f.engine.CaretPos(), 3);
  EXPECT_EQ(f.engine.CaretLine(), 0);
  EXPECT_EQ(f.host.CaretRect.Top, 0);
  EXPECT_EQ(f.host.CaretRect.Left, 24);
  f.engine.SetCaretToPoint(0, 20);  // the start of line 1 is the same position
  EXPECT_EQ(f.engine.CaretPos(), 3);
  EXPECT_EQ(f.engine.CaretLine(), 1);
}

TEST(EditorTextCaret, TheCaretAndSelectionEndsNeverSplitACharacter) {
  TEngineFixture f;
  f.SetText(
      "a\xC3\xA9\xE2\x82\xAC"
      "b\xFF");  // a é € b and an invalid byte
  std::vector<int32_t> stops;
  for (int i = 0; i < 6; ++i) {
    stops.push_back(f.engine.CaretPos());
    f.engine.MoveRight(false, false, false);
  }
  EXPECT_EQ(stops, (std::vector<int32_t>{0, 1, 3, 6, 7, 8}));
  EXPECT_EQ(f.engine.CaretColumn(), 5);
  f.engine.SetCaretPos(4);  // inside the euro sign
  EXPECT_EQ(f.engine.CaretPos(), 6);
  f.engine.SetSelection(2, 5, false);
  EXPECT_EQ(f.engine.GetSelStart(), 1);
  EXPECT_EQ(f.engine.GetSelEnd(), 6);
}

TEST(EditorTextCaret, WordMovesStopAtWordStartsAndLineEnds) {
  TEngineFixture f;
  f.SetText("foo bar  baz\nnext");
  std::vector<int32_t> stops;
  for (int i = 0; i < 5; ++i) {
    f.engine.MoveRight(true, false, false);
    stops.push_back(f.engine.CaretPos());
  }
  EXPECT_EQ(stops, (std::vector<int32_t>{4, 9, 12, 13, 17}));
  stops.clear();
  for (int i = 0; i < 5; ++i) {
    f.engine.MoveLeft(true, false, false);
    stops.push_back(f.engine.CaretPos());
  }
  EXPECT_EQ(stops, (std::vector<int32_t>{13, 12, 9, 4, 0}));
  f.engine.MoveRight(true, true, false);  // extending: to the end of the word
  EXPECT_EQ(f.engine.CaretPos(), 3);
  EXPECT_EQ(f.engine.GetSelText(), "foo");
}

TEST(EditorTextCaret, ExtendingMovesOneEndAndPlainMovesDropTheSelection) {
  TEngineFixture f;
  f.SetText("abcdef");
  f.engine.SetCaretPos(2);
  f.engine.MoveRight(false, true, false);
  f.engine.MoveRight(false, true, false);
  EXPECT_EQ(f.engine.GetSelText(), "cd");
  f.engine.MoveLeft(false, true, false);
  f.engine.MoveLeft(false, true, false);
  f.engine.MoveLeft(false, true, false);  // across the anchor
  EXPECT_EQ(f.engine.GetSelStart(), 2);
  EXPECT_EQ(f.engine.GetSelEnd(), 1);
  f.engine.MoveRight(false, false, false);
  EXPECT_FALSE(f.engine.HasSelection());
  // A persistent selection stays where it is while the caret moves.
  f.engine.SetOptions(editPersistentSelection);
  f.engine.SetSelection(0, 3, false);
  f.engine.MoveEnd(false, false, false);
  EXPECT_EQ(f.engine.CaretPos(), 6);
  EXPECT_EQ(f.engine.GetSelText(), "abc");
}

TEST(EditorTextCaret, ColumnSelectionsOnlyWithAMonospacedFontAndNoWrap) {
  TEngineFixture f;
  f.SetText("ab\tcd\nabcdefghij");
  f.engine.SetCaretPos(10);  // line 1, column 4
  f.engine.SetSelection(1, 10, true);
  ASSERT_TRUE(f.engine.ColumnMode());
  EXPECT_EQ(f.engine.ColLeft(), 1);
  EXPECT_EQ(f.engine.ColRight(), 3);  // the caret's own column is not in the block
  // The TAB straddling the block's edge becomes the spaces that lie inside it.
  EXPECT_EQ(f.engine.GetSelText(), "b  \nbcd\n");
  EXPECT_TRUE(f.engine.PositionInSelection(8));
  EXPECT_FALSE(f.engine.PositionInSelection(11));

  f.engine.SetWordWrap(20);  // wrapping ends a column selection
  EXPECT_FALSE(f.engine.ColumnMode());
  f.engine.SetSelection(1, 10, true);
  EXPECT_FALSE(f.engine.ColumnMode());

  const TCharWidthMeasurer proportional({{U'i', 2}});
  TEngineFixture g(proportional);
  g.SetText("ab\nab");
  g.engine.SetSelection(0, 4, true);
  EXPECT_FALSE(g.engine.ColumnMode());
  EXPECT_EQ(g.engine.GetSelText(), "ab\na");
}

TEST(EditorTextCaret, AColumnDeleteKeepsTheBreaksAndSplitsAStraddlingTab) {
  TEngineFixture f;
  f.SetText("ab\tcd\nabcdefghij\nx\n\tz");
  f.engine.SetCaretPos(10);  // line 1, column 4: the column kept while moving down
  f.engine.SetSelection(1, 10, true);
  f.engine.MoveDown(false, true, true, false);
  f.engine.MoveDown(false, true, true, false);  // the block spans lines 0 to 3, columns 1 to 3
  ASSERT_TRUE(f.engine.ColumnMode());
  ASSERT_EQ(f.engine.ColFirstLine(), 0);
  ASSERT_EQ(f.engine.ColLastLine(), 3);
  ASSERT_EQ(f.engine.ColLeft(), 1);
  ASSERT_EQ(f.engine.ColRight(), 3);
  f.engine.DeleteSelection();
  // Line 0: "b" and the TAB's columns 2-3 go, its columns 4-7 stay as spaces; line 2 has nothing in the
  // block; line 3's TAB (columns 0-7) keeps column 0 and 4-7 as spaces.
  EXPECT_EQ(f.Text(), "a    cd\naefghij\nx\n     z");
  EXPECT_FALSE(f.engine.ColumnMode());
  EXPECT_EQ(f.engine.CaretPos(), 1);
  f.engine.SetSelection(0, 9, true);
  f.data.SetReadOnly(true);
  f.engine.DeleteSelection();
  EXPECT_EQ(f.Text(), "a    cd\naefghij\nx\n     z");
}

TEST(EditorTextCaret, EditsMoveTheCaretSelectionAndAnchor) {
  struct TCase {
    const char* Name;
    int32_t SelStart, SelEnd, Caret, Anchor;
    bool Insert;
    int32_t Position, Count;
    int32_t ExpectedStart, ExpectedEnd, ExpectedCaret, ExpectedAnchor;
  };
  // Text "0123456789"; inserts put Count x's at Position, deletes remove Count bytes there.
  const TCase cases[] = {
      {"insert at a selection's end stays outside", 2, 5, 5, 5, true, 5, 2, 2, 5, 7, 5},
      {"insert at its start moves it", 2, 5, 5, 2, true, 2, 2, 4, 7, 7, 2},
      {"insert inside widens it", 5, 2, 2, 9, true, 3, 1, 6, 2, 2, 10},
      {"empty selection at the point moves", 4, 4, 4, 0, true, 4, 3, 7, 7, 7, 0},
      {"delete around an end pulls it to the start", 2, 6, 6, 8, false, 4, 3, 2, 4, 4, 5},
      {"delete before everything shifts it", 5, 7, 7, 9, false, 0, 2, 3, 5, 5, 7},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEngineFixture f;
    f.SetText("0123456789");
    f.engine.SetCaretPos(c.Anchor);
    f.engine.SetBlockAnchor();
    f.engine.SetCaretPos(c.Caret);
    f.engine.SetSelection(c.SelStart, c.SelEnd, false);
    if (c.Insert)
      f.data.Insert(c.Position, std::string(static_cast<size_t>(c.Count), 'x'));
    else
      f.data.DeleteRange(c.Position, c.Count);
    EXPECT_EQ(f.engine.GetSelStart(), c.ExpectedStart);
    EXPECT_EQ(f.engine.GetSelEnd(), c.ExpectedEnd);
    EXPECT_EQ(f.engine.CaretPos(), c.ExpectedCaret);
    EXPECT_EQ(f.engine.BlockAnchor(), c.ExpectedAnchor);
  }
}

TEST(EditorTextCaret, SelectingWordsParagraphsAndAll) {
  TEngineFixture f;
  f.SetText("one tw\xC3\xB6 three\r\nfour\r\nfive");
  f.engine.SetCaretPos(5);
  f.engine.SelectWord();
  EXPECT_EQ(f.engine.GetSelText(), "tw\xC3\xB6");
  EXPECT_EQ(f.engine.CaretPos(), 8);
  f.engine.SetSelection(5, 17, false);
  f.engine.SelectParagraphs();
  EXPECT_EQ(f.engine.GetSelText(), "one tw\xC3\xB6 three\r\nfour\r\n");
  EXPECT_EQ(f.engine.CaretPos(), 22);
  f.engine.SelectAll();
  EXPECT_EQ(f.engine.GetSelText(), f.Text());
  f.engine.ClearSelection();
  EXPECT_FALSE(f.engine.HasSelection());
  EXPECT_EQ(f.engine.GetSelStart(), 0);
}

TEST(EditorTextCaret, CopyingPutsTheSelectionOnTheClipboardPort) {
  TEngineFixture f;
  f.SetText("abc\nabc");
  ASSERT_TRUE(f.engine.CopyToClipboard(false));  // nothing selected: the caret's paragraph, as CR LF
  EXPECT_EQ(f.clipboard.Content.Text, "abc\r\n");
  f.engine.SetSelection(0, 2, false);
  ASSERT_TRUE(f.engine.CopyToClipboard(false));
  EXPECT_EQ(f.clipboard.Content.Text, "ab");
  f.engine.SetSelection(5, 7, false);
  ASSERT_TRUE(f.engine.CopyToClipboard(true));
  EXPECT_EQ(f.clipboard.Content.Text, "abbc");
  f.engine.SetCaretPos(6);
  f.engine.SetSelection(1, 6, true);
  ASSERT_TRUE(f.engine.CopyToClipboard(false));
  EXPECT_EQ(f.clipboard.Content.Text, "b\r\nb\r\n");
  EXPECT_TRUE(f.clipboard.Content.ColumnBlock);
}

TEST(EditorTextCaret, ScrollLimitsKeepTheLastPageFull) {
  TEngineFixture f;
  f.SetText("a\nb\nc");
  f.engine.SetTopLine(5);
  EXPECT_EQ(f.engine.GetTopLine(), 0);  // shorter than a page: the top line stays 0
  std::string text;
  for (int i = 0; i < 30; ++i)
    text += "line\n";
  f.SetText(text);  // 31 lines
  f.engine.SetTopLine(100);
  EXPECT_EQ(f.engine.GetTopLine(), 21);
  f.engine.SetTopLine(-4);
  EXPECT_EQ(f.engine.GetTopLine(), 0);
  // Moving to the text's end scrolls the last line into view as the last fully visible one.
  f.engine.MoveEnd(true, false, false);
  EXPECT_EQ(f.engine.GetTopLine(), 21);
  f.engine.ScrollPageUp();
  EXPECT_EQ(f.engine.GetTopLine(), 11);
  EXPECT_EQ(f.engine.CaretLine(), 30);  // the caret stays
  f.engine.CaretIntoView();
  EXPECT_EQ(f.engine.CaretLine(), 20);
  f.engine.MoveDown(true, false, false, true);  // Page Down scrolls with the caret
  EXPECT_EQ(f.engine.GetTopLine(), 21);
  EXPECT_EQ(f.engine.CaretLine(), 30);
  int divisor = 0;
  const TScrollInfo info = f.engine.GetScrollInfo(TScrollBar::Vertical, divisor);
  EXPECT_EQ(divisor, 1);
  EXPECT_EQ(info.Max, 30);
  EXPECT_EQ(info.Page, 10);
  EXPECT_EQ(info.Pos, 21);
}

TEST(EditorTextCaret, HorizontalScrollingFollowsTheCaret) {
  TEngineFixture f;
  f.SetText(std::string(100, 'x'));
  f.engine.MoveEnd(false, false, false);  // 800 pixels in, the area is 400 wide
  EXPECT_EQ(f.engine.GetHorzScroll(), 800 - 400 + 64);
  EXPECT_EQ(f.host.CaretRect.Left, 400 - 64);
  f.engine.MoveHome(false, false, false);
  EXPECT_EQ(f.engine.GetHorzScroll(), 0);
  f.engine.SetHorzScroll(100000);  // clamped to the widest line plus 8 characters
  EXPECT_EQ(f.engine.GetHorzScroll(), 808 - 400 + 64);
}

}  // namespace
}  // namespace velmora::editor

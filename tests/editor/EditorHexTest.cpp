// Tests of the hex engine: caret, panes and keys; edits that undo and redo to the exact state; the
// clipboard with any bytes; painting. 16 bytes per line (see HexFixture.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EditorFixture.h"
#include "HexFixture.h"

namespace velmora::editor {
namespace {

using test::THexFixture;
using test::THexState;

// Byte i holds the value i, so an offset can be read straight off the data it produced.
std::string Counting(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i)
    bytes += static_cast<char>(i);
  return bytes;
}

// 76 cells of 8 pixels fit 16 bytes a line, and 75 drop it to 8.
TEST(EditorHex, TheWidthDecidesTheBytesPerLineAndTheFirstVisibleByteStays) {
  THexFixture f({0, 0, 76 * 8, 160});
  EXPECT_EQ(f.engine.BytesPerLine(), 16);
  f.SetBytes(std::string(1000, 'x'));
  f.engine.SetTopLine(20);  // byte 320 at the top
  f.host.Area = {0, 0, 75 * 8, 160};
  f.engine.Resized();
  EXPECT_EQ(f.engine.BytesPerLine(), 8);
  EXPECT_EQ(f.engine.GetTopLine(), 40);
  EXPECT_EQ(f.engine.LineCount(), 126);  // 1000 div 8 + 1
}

// Each row: where the caret starts, the key, where it ends. Data of 40 bytes: lines 0..15, 16..31, 32..39.
TEST(EditorHex, KeysMoveTheCaretByDigitByteAndLine) {
  // Each key maps, in the switch below, to one engine call with its flags.
  enum class TKey {
    Right,
    Left,
    ShiftRight,
    ShiftLeft,
    Up,
    Down,
    PageDown,
    Home,
    End,
    CtrlHome,
    CtrlEnd,
    Enter
  };
  // The starting caret byte, digit and pane, then the expected byte and digit. No key here changes
  // the pane.
  struct TRow {
    const char* Name;
    int32_t Caret;
    bool Second;
    bool HexPane;
    TKey Key;
    int32_t CaretAfter;
    bool SecondAfter;
  };
  const TRow rows[] = {
      {"right: to the second digit", 3, false, true, TKey::Right, 3, true},
      {"right on the second digit: next byte", 3, true, true, TKey::Right, 4, false},
      {"right in the character pane: next byte", 3, false, false, TKey::Right, 4, false},
      {"right at the end stays", 40, false, true, TKey::Right, 40, false},
      {"left on the second digit: the first", 3, true, true, TKey::Left, 3, false},
      {"left: previous byte's second digit", 3, false, true, TKey::Left, 2, true},
      {"left in the character pane", 3, false, false, TKey::Left, 2, false},
      {"shift+right: a whole byte", 3, false, true, TKey::ShiftRight, 4, false},
      {"shift+left lands on the second digit", 3, false, true, TKey::ShiftLeft, 2, true},
      {"down keeps the column", 3, false, true, TKey::Down, 19, false},
      {"down to the short last line is cut to the data", 28, false, true, TKey::Down, 40, false},
      {"down on the last line stays", 35, false, true, TKey::Down, 35, false},
      {"up keeps the column and the digit", 35, true, true, TKey::Up, 19, true},
      {"up on the first line stays", 3, false, true, TKey::Up, 3, false},
      {"page down goes to the last line", 3, false, true, TKey::PageDown, 35, false},
      {"home: the line's first byte", 21, true, true, TKey::Home, 16, false},
      {"end on a full line stays on it", 17, false, true, TKey::End, 31, false},
      {"end on the last line: behind the data", 33, false, true, TKey::End, 40, false},
      {"ctrl+home", 21, false, true, TKey::CtrlHome, 0, false},
      {"ctrl+end", 2, false, true, TKey::CtrlEnd, 40, false},
      {"enter: the next line's first byte", 5, false, true, TKey::Enter, 16, false},
  };
  // Each row gets fresh data of 40 bytes. Both selection ends equal the caret, so there is no
  // selection before the key is pressed.
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    THexFixture f;
    f.SetBytes(std::string(40, 'x'));
    f.engine.RestoreCaretState({row.Caret, row.HexPane, row.Second, row.Caret, row.Caret});
    switch (row.Key) {
      case TKey::Right:
        f.engine.MoveRight(false, false, false);
        break;
      case TKey::Left:
        f.engine.MoveLeft(false, false, false);
        break;
      case TKey::ShiftRight:
        f.engine.MoveRight(false, true, false);
        break;
      case TKey::ShiftLeft:
        f.engine.MoveLeft(false, true, false);
        break;
      case TKey::Up:
        f.engine.MoveUp(false, false, false, false);
        break;
      case TKey::Down:
        f.engine.MoveDown(false, false, false, false);
        break;
      case TKey::PageDown:
        // With 10 lines a page and only three lines of data, page down lands on the same column of
        // the last line: 32 + 3 = 35.
        f.engine.MoveDown(true, false, false, true);
        break;
      case TKey::Home:
        f.engine.MoveHome(false, false, false);
        break;
      case TKey::End:
        f.engine.MoveEnd(false, false, false);
        break;
      case TKey::CtrlHome:
        f.engine.MoveHome(true, false, false);
        break;
      case TKey::CtrlEnd:
        f.engine.MoveEnd(true, false, false);
        break;
      case TKey::Enter:
        f.engine.NewLine();
        break;
    }
    EXPECT_EQ(f.engine.GetCaretPos(), row.CaretAfter);
    EXPECT_EQ(f.engine.SecondNibble(), row.SecondAfter);
    EXPECT_EQ(f.engine.InHexPane(), row.HexPane);
    // Only the shift variants pass true as the second argument, and only they may leave a
    // selection.
    const bool extends = row.Key == TKey::ShiftLeft || row.Key == TKey::ShiftRight;
    EXPECT_EQ(f.engine.HasSelection(), extends);
  }
}

TEST(EditorHex, TabSwitchesPanesAndTheCaretCellFollows) {
  THexFixture f;
  f.SetBytes(Counting(40));
  f.engine.SetCaretPos(17);  // line 1, byte 1
  EXPECT_EQ(f.engine.GetCaretRect(), (TRect{13 * 8, 16, 14 * 8, 32}));
  f.engine.MoveRight(false, false, false);  // second digit: one cell further
  EXPECT_EQ(f.engine.GetCaretRect(), (TRect{14 * 8, 16, 15 * 8, 32}));
  f.engine.TabKey(false);
  EXPECT_FALSE(f.engine.InHexPane());
  EXPECT_FALSE(f.engine.SecondNibble());
  EXPECT_EQ(f.engine.GetCaretRect(), (TRect{61 * 8, 16, 62 * 8, 32}));
  EXPECT_EQ(f.host.CaretRect, f.engine.GetCaretRect());
  f.engine.TabKey(true);
  EXPECT_TRUE(f.engine.InHexPane());
}

TEST(EditorHex, AClickChoosesByteDigitAndPane) {
  THexFixture f;
  f.SetBytes(Counting(40));
  f.engine.SetCaretToPoint(11 * 8 + 3, 20);  // line 1, byte 0's second digit
  EXPECT_EQ(f.engine.CaretState(), (THexCaretState{16, true, true, 0, 0}));
  f.engine.SetCaretToPoint(63 * 8, 5);  // line 0, character of byte 3
  EXPECT_EQ(f.engine.GetCaretPos(), 3);
  EXPECT_FALSE(f.engine.InHexPane());
  f.engine.SetCaretToPoint(40 * 8, 150);  // below the last line: the last line
  EXPECT_EQ(f.engine.GetCaretPos(), 40);
  EXPECT_TRUE(f.engine.InHexPane());
  EXPECT_FALSE(f.engine.SecondNibble());  // no byte there to have a second digit
  EXPECT_EQ(f.engine.PositionFromPoint(40 * 8, 150, true), -1);
}

// With no bytes there is still one line, showing offset 00000000. A click at cell 62 selects the
// character pane, but the position stays 0.
TEST(EditorHex, AnEmptyDataShowsOneOffsetAndAClickOnlyChoosesThePane) {
  THexFixture f;
  EXPECT_EQ(f.engine.LineCount(), 1);
  EXPECT_EQ(f.engine.LineText(0).substr(0, 8), "00000000");
  f.engine.SetCaretToPoint(62 * 8, 40);
  EXPECT_EQ(f.engine.GetCaretPos(), 0);
  EXPECT_FALSE(f.engine.InHexPane());
}

// The round trips: each edit is one undo step; undo restores bytes, caret, digit, pane, selection and the
// modified flag exactly, and redo brings back exactly the state after the edit. Add a row for a new fault.
TEST(EditorHex, EditsUndoAndRedoToTheExactState) {
  // Caret holds the position, hex pane, second digit and the two selection ends, in the order
  // RestoreCaretState takes them.
  struct TRow {
    const char* Name;
    std::string Before;
    THexCaretState Caret;
    bool Overwrite;
    std::function<void(THexFixture&)> Edit;
    std::string After;
  };
  const TRow rows[] = {
      {"hex digits 4 and 1 at the end append 41",
       "\x01\x02",
       {2, true, false, 2, 2},
       false,
       [](THexFixture& f) { f.Type("41"); },
       std::string("\x01\x02\x41")},
      {"insert mode: a new byte per digit pair",
       "ab",
       {1, true, false, 1, 1},
       false,
       [](THexFixture& f) { f.Type("0fA0"); },
       std::string("a\x0F\xA0"
                   "b")},
      {"a digit on the second digit changes only the low half",
       "\xAB",
       {0, true, true, 0, 0},
       false,
       [](THexFixture& f) { f.Type("5"); },
       "\xA5"},
      {"overwrite: two digits replace a byte",
       "abc",
       {1, true, false, 1, 1},
       true,
       [](THexFixture& f) { f.Type("7e"); },
       "a~c"},
      {"overwrite at the end of the data appends",
       "ab",
       {2, true, false, 2, 2},
       true,
       [](THexFixture& f) { f.Type("7F4"); },
       "ab\x7F@"},
      {"invalid digits are ignored",
       "ab",
       {0, true, false, 0, 0},
       true,
       [](THexFixture& f) { f.Type("g4z1"); },
       "Ab"},
      {"character pane: insert",
       "ab",
       {1, false, false, 1, 1},
       false,
       [](THexFixture& f) { f.Type("xy"); },
       "axyb"},
      {"character pane: overwrite",
       "abcd",
       {1, false, false, 1, 1},
       true,
       [](THexFixture& f) { f.Type("XY"); },
       "aXYd"},
      {"hex pane: a digit over a selection replaces it",
       "abcd",
       {1, true, false, 1, 3},
       false,
       [](THexFixture& f) { f.Type("3"); },
       "a0d"},
      {"backspace twice",
       "abcd",
       {3, true, false, 3, 3},
       false,
       [](THexFixture& f) {
         // Starting at 3 in "abcd", the two backspaces remove "c" and then "b", leaving "ad". Both
         // must fall into the single undo step the loop requires.
         f.engine.Backspace();
         f.engine.Backspace();
       },
       "ad"},
      {"delete twice",
       "abcd",
       {1, true, false, 1, 1},
       false,
       [](THexFixture& f) {
         // Starting at 1, each DeleteChar removes the byte at the caret, first "b" and then "c".
         f.engine.DeleteChar();
         f.engine.DeleteChar();
       },
       "ad"},
      {"delete selection",
       std::string("a\0\0d", 4),
       {3, true, false, 1, 3},
       false,
       [](THexFixture& f) { f.engine.DeleteSelection(); },
       "ad"},
      {"delete line",
       Counting(20),
       {18, true, false, 18, 18},
       false,
       [](THexFixture& f) { f.engine.DeleteLine(); },
       Counting(16)},
      {"duplicate the short last line",
       Counting(18),
       {17, false, false, 17, 17},
       false,
       [](THexFixture& f) { f.engine.DuplicateLine(); },
       Counting(18) + Counting(18).substr(16)},
      {"page break byte",
       "ab",
       {1, true, false, 1, 1},
       false,
       [](THexFixture& f) { f.engine.InsertPageBreak(); },
       "a\fb"},
      {"move selection forward",
       "abcdef",
       {3, true, false, 1, 3},
       false,
       [](THexFixture& f) { f.engine.MoveSelectionTo(5); },
       "adebcf"},
      {"move selection backward",
       "abcdef",
       {5, true, false, 3, 5},
       false,
       [](THexFixture& f) { f.engine.MoveSelectionTo(1); },
       "adebcf"},
      {"duplicate selection",
       "abc",
       {2, true, false, 0, 2},
       false,
       [](THexFixture& f) { f.engine.DuplicateSelection(3); },
       "abcab"},
  };
  // State captures the bytes, caret, digit, pane, selection and modified flag. The closing undo
  // checks that redo left a step that undoes to the same exact state.
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    THexFixture f;
    f.SetBytes(row.Before);
    f.engine.SetOverwrite(row.Overwrite);
    f.engine.RestoreCaretState(row.Caret);
    const THexState before = f.State();
    // Some rows worked through. "0fA0" inserted at 1 makes the pairs 0x0F and 0xA0. "7F4" in
    // overwrite at the end appends 0x7F, then starts 0x40 ('@'). In "g4z1" the g and z are
    // skipped, so 4 and 1 give 0x41 ('A') over 'a'. "3" over the selection "bc" leaves one byte
    // 0x30 ('0').
    row.Edit(f);
    const THexState after = f.State();
    EXPECT_EQ(after.Bytes, row.After);
    EXPECT_TRUE(after.Modified);
    // However many keys or calls the edit used, exactly one undo step must exist.
    ASSERT_EQ(f.undo.UndoCount(), 1u);
    f.undo.Undo();
    EXPECT_EQ(f.State(), before);
    f.undo.Redo();
    EXPECT_EQ(f.State(), after);
    f.undo.Undo();
    EXPECT_EQ(f.State(), before);
  }
}

// "4" at the end appends a byte and leaves the caret on its second digit. "1" completes 0x41 and
// moves on to position 3, first digit. Both digits share one "hex typing" step.
TEST(EditorHex, TypedDigitsLeaveTheCaretWhereTheNextDigitGoes) {
  THexFixture f;
  f.SetBytes("\x01\x02");
  f.engine.RestoreCaretState({2, true, false, 2, 2});
  f.Type("4");
  EXPECT_EQ(f.engine.CaretState(), (THexCaretState{2, true, true, 2, 2}));
  f.Type("1");
  EXPECT_EQ(f.engine.CaretState(), (THexCaretState{3, true, false, 3, 3}));
  EXPECT_EQ(f.undo.UndoItem(0)->GetCaption(), "hex typing");
}

// A delete of nothing must change nothing and record nothing: at the end of the data, an empty selection,
// an empty read-only editor.
TEST(EditorHex, ADeleteOfNothingDeletesNothing) {
  // At 3, the end of "abc", DeleteChar, an empty DeleteSelection, DeleteToLineEnd and a
  // zero-length ReplaceBytes have nothing to remove. Backspace at 0 has nothing before it. Any
  // undo items recorded must be caret-only.
  THexFixture f;
  f.SetBytes("abc");
  f.engine.SetCaretPos(3);
  f.engine.DeleteChar();
  f.engine.DeleteSelection();
  f.engine.DeleteToLineEnd();
  f.engine.ReplaceBytes(3, 0, {});
  f.engine.SetCaretPos(0);
  f.engine.Backspace();
  EXPECT_EQ(f.Bytes(), "abc");
  EXPECT_FALSE(f.data.Modified());
  for (size_t item = 0; item < f.undo.UndoCount(); ++item)
    EXPECT_TRUE(f.undo.UndoItem(item)->IsCaretOnly()) << f.undo.UndoItem(item)->GetCaption();
  // In read-only mode neither a delete nor a typed digit may change the bytes.
  f.engine.SetReadOnly(true);
  f.engine.SetCaretPos(1);
  f.engine.DeleteChar();
  f.Type("4");
  EXPECT_EQ(f.Bytes(), "abc");
}

// In overwrite mode at the end, "4" appends 0x40. Redo restores the caret to byte 2's second
// digit, so "1" completes 0x41 ('A'). A single undo then takes away the whole byte.
TEST(EditorHex, RedoOfAnOverwriteAtTheEndOfTheDataWorks) {
  THexFixture f;
  f.SetBytes("ab");
  f.engine.SetOverwrite(true);
  f.engine.RestoreCaretState({2, true, false, 2, 2});
  f.Type("4");
  EXPECT_EQ(f.Bytes(), "ab\x40");
  f.undo.Undo();
  EXPECT_EQ(f.Bytes(), "ab");
  f.undo.Redo();
  EXPECT_EQ(f.Bytes(), "ab\x40");
  EXPECT_EQ(f.engine.CaretState(), (THexCaretState{2, true, true, 2, 2}));
  f.Type("1");  // completes the byte redo left half typed
  EXPECT_EQ(f.Bytes(), "abA");
  f.undo.Undo();
  EXPECT_EQ(f.Bytes(), "ab");
}

// The three caret moves merge into one caret-only "selection" step. Undoing it returns to byte 0,
// first digit, with no selection.
TEST(EditorHex, CaretMovesAreOneUndoStepThatKeepsWhatCanBeRedone) {
  THexFixture f;
  f.SetBytes(Counting(40));
  f.engine.MoveRight(false, false, false);  // second digit of byte 0
  f.engine.MoveRight(false, false, false);  // byte 1
  f.engine.MoveRight(false, true, false);   // byte 2, selecting byte 1
  ASSERT_EQ(f.undo.UndoCount(), 1u);
  EXPECT_EQ(f.undo.UndoItem(0)->GetCaption(), "selection");
  EXPECT_TRUE(f.undo.UndoItem(0)->IsCaretOnly());
  f.undo.Undo();
  EXPECT_EQ(f.engine.CaretState(), (THexCaretState{0, true, false, 0, 0}));
  // An edit undone, the caret moved, and the edit redone from where it was made.
  f.engine.SetCaretPos(5);
  f.Type("f");
  f.undo.Undo();
  f.engine.TabKey(false);
  f.engine.MoveDown(false, false, false, false);
  // "f" inserted 0xF0 at 5. Moving the caret after the undo still allows redo, and redo restores
  // both the byte and the caret as it was after typing: 5, hex pane, second digit.
  f.undo.Redo();
  EXPECT_EQ(f.Bytes(), Counting(5) + '\xF0' + Counting(40).substr(5));
  EXPECT_EQ(f.engine.CaretState(), (THexCaretState{5, true, true, 5, 5}));
}

// The copy of 0..6 carries 00, FF, CR and LF unchanged.
TEST(EditorHex, CopyAndPasteCarryEveryByte) {
  THexFixture f;
  const std::string binary("\x00\xFF\x0D\x0A\x00z", 6);
  f.SetBytes(binary + Counting(20));
  f.engine.SetSelection(0, 6, false);
  ASSERT_TRUE(f.engine.CopyToClipboard(false));
  EXPECT_EQ(f.clipboard.Content.Text, binary);
  // Without a selection: the caret's line; Append puts it behind what was there.
  f.engine.SetSelection(20, 20, false);
  f.engine.SetCaretPos(20);
  ASSERT_TRUE(f.engine.CopyToClipboard(true));
  EXPECT_EQ(f.clipboard.Content.Text, binary + Counting(20).substr(10));
  // Paste over a selection, in one undo step.
  f.clipboard.Content.Text = binary;
  f.engine.SetSelection(6, 26, false);
  f.engine.SetCaretPos(26);
  ASSERT_TRUE(f.engine.Paste(false));
  // The 20 selected bytes 6..26 become the 6 clipboard bytes, and the caret ends after them at 6 +
  // 6 = 12.
  EXPECT_EQ(f.Bytes(), binary + binary);
  EXPECT_EQ(f.engine.GetCaretPos(), 12);
  f.undo.Undo();
  EXPECT_EQ(f.Bytes(), binary + Counting(20));
  // Cut without a selection takes the caret's line.
  f.engine.SetSelection(0, 0, false);
  f.engine.SetCaretPos(3);
  ASSERT_TRUE(f.engine.CutToClipboard(false));
  EXPECT_EQ(f.clipboard.Content.Text, (binary + Counting(20)).substr(0, 16));
  EXPECT_EQ(f.Bytes(), Counting(20).substr(10));
}

// Pasting at 1 in "<>" must insert all seven bytes as they are: the NULs, CR LF, and the lone C3
// and FF bytes.
TEST(EditorHex, BytesCopiedInHexPasteUnchangedIntoTheTextEngine) {
  THexFixture hexView;
  const std::string binary("a\0\r\n\xC3\xFF\0", 7);
  hexView.SetBytes(binary);
  hexView.engine.SelectAll();
  ASSERT_TRUE(hexView.engine.CopyToClipboard(false));
  test::TEngineFixture text;
  text.clipboard.Content = hexView.clipboard.Content;
  text.clipboard.Held = true;
  text.SetText("<>");
  text.engine.SetCaretPos(1);
  ASSERT_TRUE(text.engine.Paste(false));
  EXPECT_EQ(text.Text(), "<" + binary + ">");
}

// Selection 1..4 ("bcd") is replaced by the two NULs, and the clipboard then holds "bcd".
TEST(EditorHex, SwapPasteTradesTheSelectionWithTheClipboard) {
  THexFixture f;
  f.SetBytes("abcdef");
  f.clipboard.Content.Text = std::string("\0\0", 2);
  f.clipboard.Held = true;
  f.engine.SetSelection(1, 4, false);
  ASSERT_TRUE(f.engine.Paste(true));
  EXPECT_EQ(f.Bytes(), std::string("a\0\0ef", 5));
  EXPECT_EQ(f.clipboard.Content.Text, "bcd");
}

TEST(EditorHex, PaintsOffsetsPanesSelectionAndTheCaretFrames) {
  THexFixture f;
  f.SetBytes(Counting(20));
  f.engine.SetCaretPos(17);
  f.engine.SetSelection(2, 4, false);
  f.canvas.Clear();
  f.engine.PaintRect(f.host.Area);
  const auto line0 = f.canvas.Row(0);
  ASSERT_EQ(line0.size(), 1u + 2 * 16);  // the offset, then digits and character of each byte
  EXPECT_EQ(line0[0].Text, "00000000");
  EXPECT_EQ(line0[1].Text, "00");
  EXPECT_EQ(line0[1].Cell, (TRect{10 * 8, 0, 12 * 8, 16}));
  EXPECT_EQ(line0[2].Text, "\xC2\xB7");  // byte 0 is a control byte
  EXPECT_EQ(line0[2].Cell, (TRect{60 * 8, 0, 61 * 8, 16}));
  // Bytes 2 and 3 are selected; byte 2's cell reaches to byte 3, so that the selection is one band.
  EXPECT_EQ(line0[5].Text, "02");
  EXPECT_EQ(line0[5].Look, TTextLook::Selected);
  // Byte 2's digits would be cells 16..18, but the cell stretches to 19, where byte 3 starts. Byte
  // 3, the last byte selected, keeps its own width, 19..21.
  EXPECT_EQ(line0[5].Cell, (TRect{16 * 8, 0, 19 * 8, 16}));
  EXPECT_EQ(line0[7].Cell, (TRect{19 * 8, 0, 21 * 8, 16}));
  EXPECT_EQ(line0[8].Look, TTextLook::Selected);
  EXPECT_EQ(line0[9].Look, TTextLook::Normal);
  const auto line1 = f.canvas.Row(16);
  EXPECT_EQ(line1[0].Text, "00000010");
  // The caret's line has three frames: the offset, byte 1's digits and its character.
  ASSERT_EQ(f.canvas.FocusRects.size(), 3u);
  EXPECT_EQ(f.canvas.FocusRects[0], (TRect{0, 16, 64, 32}));
  EXPECT_EQ(f.canvas.FocusRects[1], (TRect{13 * 8, 16, 15 * 8, 32}));
  EXPECT_EQ(f.canvas.FocusRects[2], (TRect{61 * 8, 16, 62 * 8, 32}));
  // Below the last line the area is background.
  EXPECT_EQ(f.canvas.Fills.back(), (TRect{0, 32, 608, 160}));
}

// 1600 bytes at 16 a line make 101 lines, so with 10 lines a page the top line can be at most 101
// - 10 = 91. SetTopLine clamps 500 to 91 and -3 to 0. After EndUpdate the view has followed the
// caret to that last page.
TEST(EditorHex, ScrollingStopsAtTheLastPageAndFollowsTheCaret) {
  THexFixture f;
  f.SetBytes(std::string(16 * 100, 'x'));  // 101 lines, 10 per page
  f.engine.SetTopLine(500);
  EXPECT_EQ(f.engine.GetTopLine(), 91);
  f.engine.SetTopLine(-3);
  EXPECT_EQ(f.engine.GetTopLine(), 0);
  f.engine.BeginUpdate();
  f.engine.MoveEnd(true, false, false);
  f.engine.EndUpdate();
  EXPECT_EQ(f.engine.GetTopLine(), 91);
  int divisor = 0;
  const TScrollInfo info = f.engine.GetScrollInfo(TScrollBar::Vertical, divisor);
  // Max is the last line's index, 100. Page is the 10 lines shown and Pos is the top line.
  EXPECT_EQ(info.Max, 100);
  EXPECT_EQ(info.Page, 10);
  EXPECT_EQ(info.Pos, 91);
}

}  // namespace
}  // namespace velmora::editor

// The key table's commands and drops of editor text on engines without a widget: what each leaves to the
// view, typing, and where dropped text goes and how it is undone.
#include <gtest/gtest.h>

#include <string>

#include "EditingFixture.h"
#include "editor/EditorCommands.h"
#include "editor/EditorDragDrop.h"

namespace velmora::editor {
namespace {

using test::TEditingFixture;
using test::TEditState;

// Each case runs one key-table command on a fresh engine holding "abc" and checks what is handed
// back to the view and whether overwrite mode is on afterwards. With the settings {true, false},
// ToggleOverwrite asks nothing of the view and leaves overwrite off.
TEST(EditorCommands, TheViewIsLeftOnlyTheFocusAndTheModeDisplay) {
  struct TCase {
    TEditorCommand Command;
    TCommandSettings Settings;
    TViewRequest Request;
    bool Overwrite;
  };
  const TCase cases[] = {
      {TEditorCommand::ToggleOverwrite, {}, TViewRequest::ModeChanged, true},
      {TEditorCommand::ToggleOverwrite, {true, false}, TViewRequest::None, false},
      {TEditorCommand::FocusNext, {}, TViewRequest::FocusNext, false},
      {TEditorCommand::FocusPrevious, {}, TViewRequest::FocusPrevious, false},
      {TEditorCommand::SelectAll, {}, TViewRequest::None, false},
  };
  for (const TCase& c : cases) {
    TEditingFixture f;
    f.SetText("abc");
    EXPECT_EQ(RunEditorCommand(f.engine, TKeyAction{c.Command}, c.Settings), c.Request)
        << static_cast<int>(c.Command);
    EXPECT_EQ(f.engine.Overwrite(), c.Overwrite);
  }
}

// Backspace over the ordinary selection 0..6 ("hello ") removes the whole selection, and undo and
// redo replay that one step.
TEST(EditorCommands, DeletingKeysTakeANonPersistentSelectionAndUndoRedoReplay) {
  TEditingFixture f;
  f.SetText("hello world");
  f.Select(0, 6);
  RunEditorCommand(f.engine, TKeyAction{TEditorCommand::Backspace}, {});
  EXPECT_EQ(f.Text(), "world");
  RunEditorCommand(f.engine, TKeyAction{TEditorCommand::Undo}, {});
  EXPECT_EQ(f.Text(), "hello world");
  RunEditorCommand(f.engine, TKeyAction{TEditorCommand::Redo}, {});
  EXPECT_EQ(f.Text(), "world");

  // The text is "world" here, and "worl" afterwards shows the caret sits at 5, so index 4 ("d") is
  // what the backspace removes.
  f.SelectPersistent(0, 2, 5);
  RunEditorCommand(f.engine, TKeyAction{TEditorCommand::Backspace}, {});
  EXPECT_EQ(f.Text(), "worl");  // a persistent selection stays; the character before the caret goes
}

// Forty lines of "line" overflow the fixture's area, so ScrollPageDown must move the top line off
// 0. The caret, placed at 0, ends at or below the top line only when the first setting is true.
TEST(EditorCommands, ScrollingKeysMoveTheViewAndPullTheCaretOnlyWhenAsked) {
  for (const bool pull : {false, true}) {
    TEditingFixture f;
    std::string text;
    for (int line = 0; line < 40; ++line)
      text += "line\n";
    f.SetText(text);
    f.Place(0);
    RunEditorCommand(f.engine, TKeyAction{TEditorCommand::ScrollPageDown}, {pull, true});
    EXPECT_GT(f.engine.GetTopLine(), 0);
    EXPECT_EQ(f.engine.CaretLine() >= f.engine.GetTopLine(), pull);
  }
}

// Code points 0x1B and 0x7F are control characters and are dropped. a, U+00E9 and U+20AC arrive as
// their UTF-8 bytes (C3 A9 and E2 82 AC), and the whole call is a single data step. In read-only
// mode typing leaves the text unchanged.
TEST(EditorCommands, TypingSkipsControlCharactersAndIsOneStep) {
  TEditingFixture f;
  f.SetText("");
  TypeCodePoints(f.engine, U"a\u00e9\x1b\u20ac\x7f");
  EXPECT_EQ(f.Text(), "a\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(f.DataSteps().size(), 1u);
  f.engine.SetReadOnly(true);
  TypeCodePoints(f.engine, U"x");
  EXPECT_EQ(f.Text(), "a\xC3\xA9\xE2\x82\xAC");
}

// The middle of the cell of Position, in the engine's view coordinates.
void PointOf(const TQvEditorText& engine, int32_t position, int& x, int& y) {
  // x is one pixel inside the cell's left edge and y is its vertical middle, so the point falls
  // inside Position's cell and not on the border with the cell before it.
  const TRect rect = engine.RectOfPosition(position);
  x = rect.Left + 1;
  y = rect.Top + rect.Height() / 2;
}

// Dropping "abc " before "ghi" (position 8) moves it and gives "def abc ghi", with the moved text
// still selected. One "drag-and-drop" step undoes the whole move. A point inside the selection
// (position 2) is refused by both the check and the drop.
TEST(EditorDragDrop, AMoveWithinOneTextIsOneStepAndLandsWhereItWasAimed) {
  TEditingFixture f;
  f.SetText("abc def ghi");
  f.Select(0, 4);  // "abc "
  const TEditState before = f.State();
  int x = 0;
  int y = 0;
  PointOf(f.engine, 8, x, y);  // before "ghi"
  ASSERT_TRUE(DropSelection(f.engine, f.engine, x, y, false));
  EXPECT_EQ(f.Text(), "def abc ghi");
  EXPECT_EQ(f.engine.GetSelText(), "abc ");
  EXPECT_EQ(f.DataSteps(), (std::vector<std::string>{"drag-and-drop"}));
  f.UndoAll();
  EXPECT_EQ(f.State(), before);

  // Into its own selection: refused.
  PointOf(f.engine, 2, x, y);
  EXPECT_FALSE(AcceptsSelectionDrop(f.engine, f.engine, x, y));
  EXPECT_FALSE(DropSelection(f.engine, f.engine, x, y, false));
  EXPECT_EQ(f.Text(), "abc def ghi");
}

// A copy (last argument true) puts "a" and "c" at column 1 of each target line and leaves the
// source alone. A read-only target is refused. A move (false) then removes the block from the
// source, leaving "b\nd\nef".
TEST(EditorDragDrop, BetweenTextsACopyLeavesTheSourceAndAColumnBlockStaysABlock) {
  TEditingFixture source;
  source.SetText("ab\ncd\nef");
  source.Select(0, 4, true);  // columns 0..0 of lines 0 and 1: "a" and "c"
  ASSERT_TRUE(source.engine.ColumnMode());
  TEditingFixture target;
  target.SetText("12\n34");
  int x = 0;
  int y = 0;
  PointOf(target.engine, 1, x, y);
  ASSERT_TRUE(DropSelection(target.engine, source.engine, x, y, true));
  EXPECT_EQ(target.Text(), "1a2\n3c4");
  EXPECT_EQ(source.Text(), "ab\ncd\nef");

  target.data.SetReadOnly(true);
  EXPECT_FALSE(AcceptsSelectionDrop(target.engine, source.engine, x, y));
  target.data.SetReadOnly(false);
  ASSERT_TRUE(DropSelection(target.engine, source.engine, x, y, false));  // a move takes it from the source
  EXPECT_EQ(source.Text(), "b\nd\nef");
}

}  // namespace
}  // namespace velmora::editor

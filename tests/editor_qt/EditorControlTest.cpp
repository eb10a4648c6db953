// The control around the keys and the mouse: focus and the caret, change notifications, the edit-control
// operations, drops of editor text, the input method and the editor preferences.
#include <QImage>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>

#include "EditorWidgetFixture.h"
#include "editor/QvCaretAlternating.h"
#include "editor/QvCaretBlinking.h"
#include "editor/QvCaretShapes.h"
#include "editor/QvCaretWindows.h"
#include "editor/qt/EditorPrefsApply.h"
#include "platform/fake/MemoryHive.h"
#include "shell/PrefsEnvironment.h"

namespace velmora::editor::qt::test {
namespace {

using ControlTest = EditorWidgetTest;

// The control starts with the focus, so its caret is active before any setFocus call. Moving the
// focus to Next deactivates the caret, and taking it back reactivates it. The caret's rectangle is
// the one the engine reports.
TEST_F(ControlTest, TheCaretShowsWhileTheControlHasTheFocus) {
  ASSERT_NE(Control->Caret(), nullptr);
  EXPECT_TRUE(Control->Caret()->Active());
  Next->setFocus();
  EXPECT_FALSE(Control->Caret()->Active());
  Control->setFocus();
  EXPECT_TRUE(Control->Caret()->Active());
  EXPECT_EQ(Control->Caret()->CaretRect(), Engine().GetCaretRect());
}

TEST_F(ControlTest, ChangesAndCaretMovesAreAnnounced) {
  QSignalSpy changes(Control, &TQvEditorBaseView::dataChanged);
  QSignalSpy moves(Control, &TQvEditorBaseView::caretMoved);
  EXPECT_FALSE(Control->Modified());
  Type("ab");
  EXPECT_EQ(changes.count(), 2);
  EXPECT_TRUE(Control->Modified());
  const auto movesAfterTyping = moves.count();
  Key(Qt::Key_Left);
  EXPECT_GT(moves.count(), movesAfterTyping);
  EXPECT_EQ(Control->CurrentColumn(), 2);
  EXPECT_EQ(Control->CurrentLine(), 1);
  // Replacing the whole text clears Modified.
  Control->SetText("new");
  EXPECT_FALSE(Control->Modified());
}

// The start is inclusive and the end exclusive, so (2, 5) selects "234". An end of -1 means the
// end of the text. A negative start selects nothing. An end past the text is cut back to the
// length, so (8, 99) becomes (8, 10).
TEST_F(ControlTest, SetSelectionRangeFollowsTheEditControlRules) {
  Control->SetText("0123456789");
  Control->SetSelectionRange(2, 5);
  EXPECT_EQ(Engine().GetSelText(), "234");
  Control->SetSelectionRange(0, -1);
  EXPECT_EQ(Selection(), std::make_pair(0, 10));
  Control->SetSelectionRange(-1, 3);
  EXPECT_FALSE(Engine().HasSelection());
  Control->SetSelectionRange(8, 99);  // clamped to the text
  EXPECT_EQ(Selection(), std::make_pair(8, 10));
}

// Copy puts "bc" on the clipboard, and Clear deletes the selection without touching the clipboard.
// After the undo, the collapsed range (0, 0) places the caret at the start, so Paste inserts "bc"
// in front, giving "bcabcdef". Once the undo manager is set to null, CanUndo reports false and
// UndoOnce leaves the text alone.
TEST_F(ControlTest, EditControlOperations) {
  Control->SetText("abcdef");
  Control->SetSelectionRange(1, 3);
  Control->Copy();
  Control->Clear();
  EXPECT_EQ(Text(), "adef");
  EXPECT_TRUE(Control->CanUndo());
  Control->UndoOnce();
  EXPECT_EQ(Text(), "abcdef");
  Control->SetSelectionRange(0, 0);
  Control->Paste();
  EXPECT_EQ(Text(), "bcabcdef");
  Control->SetUndo(nullptr);
  EXPECT_FALSE(Control->CanUndo());
  Control->UndoOnce();  // nothing without an undo manager
  EXPECT_EQ(Text(), "bcabcdef");
}

// With the copy flag set, "one" is inserted at offset 7, the end of the text, and the original
// stays in place. The dropped text ends up selected. The drop adds exactly one undo step, so a
// single Ctrl+Z restores the text.
TEST_F(ControlTest, DraggingWithCtrlCopiesAndOneUndoRemovesTheCopy) {
  Control->SetText("one two");
  Control->SetSelectionRange(0, 3);
  const int undoSteps = static_cast<int>(Undo.UndoCount());
  ASSERT_TRUE(Control->DropSelection(*Control, PointOf(7), true));
  EXPECT_EQ(Text(), "one twoone");
  EXPECT_EQ(Engine().GetSelText(), "one");
  EXPECT_EQ(static_cast<int>(Undo.UndoCount()), undoSteps + 1);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "one two");
}

// "one " is dropped at offset 8, just before "three". Removing those 4 bytes shifts the target to
// offset 4, which gives "two one three". The whole move is still undone by one Ctrl+Z.
TEST_F(ControlTest, DraggingWithoutCtrlMovesTheText) {
  Control->SetText("one two three");
  Control->SetSelectionRange(0, 4);  // "one "
  ASSERT_TRUE(Control->DropSelection(*Control, PointOf(8), false));
  EXPECT_EQ(Text(), "two one three");
  EXPECT_EQ(Engine().GetSelText(), "one ");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "one two three");
}

// The selection covers offsets 0 to 5, so offset 2 lies inside it. There, both the acceptance
// check and the drop refuse and the text is unchanged. Offset 6 is past the selection and is
// accepted.
TEST_F(ControlTest, ADropInsideTheOwnSelectionIsRefused) {
  Control->SetText("one two");
  Control->SetSelectionRange(0, 5);
  EXPECT_FALSE(Control->AcceptsDrop(*Control, PointOf(2)));
  EXPECT_FALSE(Control->DropSelection(*Control, PointOf(2), false));
  EXPECT_EQ(Text(), "one two");
  EXPECT_TRUE(Control->AcceptsDrop(*Control, PointOf(6)));
}

// The preedit "ka" is shown but is not part of the text. The input-method cursor rectangle is on
// the caret's row but further right, behind the composed text. The engine's caret rectangle is in
// viewport coordinates, so it is shifted by the viewport's position to compare.
TEST_F(ControlTest, InputMethodCommitsThroughTheEngineAndShowsThePreedit) {
  Type("a");
  QInputMethodEvent preedit(QString::fromUtf8("ka"),
                            {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 2, 1, QVariant())});
  QApplication::sendEvent(Control, &preedit);
  EXPECT_EQ(Control->PreeditText(), "ka");
  EXPECT_EQ(Text(), "a");
  const QRect cursor = Control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const QRect caret = ToQRect(Engine().GetCaretRect()).translated(Control->viewport()->geometry().topLeft());
  EXPECT_EQ(cursor.top(), caret.top());
  EXPECT_GT(cursor.left(), caret.left());  // behind the composed text
  // The committed character is three UTF-8 bytes, so the caret moves from 1 to 4: caret positions
  // count bytes. The commit also empties the preedit.
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("\xE3\x81\x8B"));
  QApplication::sendEvent(Control, &commit);
  EXPECT_EQ(Text(), "a\xE3\x81\x8B");
  EXPECT_EQ(Caret(), 4);
  EXPECT_TRUE(Control->PreeditText().isEmpty());
}

// The keys in the loop return the caret to where it started. Matching pictures then show that
// every place the caret passed through was repainted. Processing events before each grab flushes
// pending repaints. One further Right must change the picture, which shows the caret really is
// drawn.
TEST_F(ControlTest, MovingThePaintedCaretLeavesNoRemnants) {
  auto caret = std::make_unique<TQvCaretBar>();
  caret->SetColor(TColor{0x0000FF});
  Control->SetCaret(std::move(caret));
  Control->SetText("remnants\r\nof a caret");
  QApplication::processEvents();
  const QImage before = Viewport()->grab().toImage();
  for (const Qt::Key key :
       {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Left})
    Key(key);
  QApplication::processEvents();
  EXPECT_EQ(Viewport()->grab().toImage(), before);
  Key(Qt::Key_Right);
  QApplication::processEvents();
  EXPECT_NE(Viewport()->grab().toImage(), before);  // the caret is drawn, elsewhere
}

TEST_F(ControlTest, TheGhostCaretMarksTheDropPointWhileADragIsOver) {
  Control->SetText("drop here");
  // The drag is accepted only because this callback returns true.
  Control->OnDragOver = [](const QMimeData*, QObject*, QPoint) { return true; };
  QMimeData data;
  data.setText("x");
  // Entering at offset 5 activates the ghost caret at that offset's rectangle. Leaving hides it,
  // and since nothing was dropped the text is unchanged.
  QDragEnterEvent enter(PointOf(5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  ASSERT_NE(Control->CaretGhost(), nullptr);
  EXPECT_TRUE(Control->CaretGhost()->Active());
  EXPECT_EQ(Control->CaretGhost()->CaretRect(), Engine().RectOfPosition(5));
  QDragLeaveEvent leave;
  QApplication::sendEvent(Viewport(), &leave);
  EXPECT_FALSE(Control->CaretGhost()->Active());
  EXPECT_EQ(Text(), "drop here");
}

// A control whose "hex" engine is a second text engine: enough to see what the switch keeps and clears.
class TSwitchingControl : public TQvStringEditorControl {
 public:
  using TQvStringEditorControl::TQvStringEditorControl;

 protected:
  // The hex engine is replaced by a second text engine. This is enough to observe what switching
  // keeps and what it clears.
  std::unique_ptr<TQvViewableEditor> CreateHexEngine() override { return CreateTextEngine(); }
};

// A control that edits only text.
class TTextOnlyControl : public TQvStringEditorControl {
 public:
  using TQvStringEditorControl::TQvStringEditorControl;

 protected:
  // With no hex engine, a request to switch to hex is ignored.
  std::unique_ptr<TQvViewableEditor> CreateHexEngine() override { return nullptr; }
};

// The new control gets Window as its Qt parent, which owns and deletes it. Keys typed at offset 0
// give "abswitch me over". Switching to hex emits modeChanged once, empties the undo history and
// keeps the selection 3 to 7. Asking for the mode the control is already in emits nothing.
// Switching back leaves the caret at 7, the end of the selection.
TEST_F(ControlTest, SwitchingEnginesKeepsCaretAndSelectionAndClearsTheUndoHistory) {
  auto* control = new TSwitchingControl(Window.get());
  control->SetUndo(&Undo);
  control->SetText("switch me over");
  control->setFocus();
  QTest::keyClicks(control, "ab");
  control->SetSelectionRange(3, 7);
  ASSERT_GT(Undo.UndoCount(), 0u);
  QSignalSpy modes(control, &TQvEditorBaseView::modeChanged);
  control->SetHexEditor(true);
  EXPECT_TRUE(control->HexEditor());
  EXPECT_EQ(modes.count(), 1);
  EXPECT_EQ(Undo.UndoCount(), 0u);
  EXPECT_EQ(control->Engine()->GetSelStart(), 3);
  EXPECT_EQ(control->Engine()->GetSelEnd(), 7);
  EXPECT_EQ(control->Text(), "abswitch me over");
  control->SetHexEditor(true);  // already: nothing happens
  EXPECT_EQ(modes.count(), 1);
  control->SetHexEditor(false);
  EXPECT_FALSE(control->HexEditor());
  EXPECT_EQ(control->Engine()->GetCaretPos(), 7);
  // Without a hex engine the control stays a text editor.
  auto* textOnly = new TTextOnlyControl(Window.get());
  textOnly->SetHexEditor(true);
  EXPECT_FALSE(textOnly->HexEditor());
}

// "first\r\n" is 7 bytes, and the word on the second line is 6 bytes because one of its characters
// takes two. The input method is given only the caret's line, and its cursor position counts
// characters, not bytes, so the same point is 5 there.
TEST_F(ControlTest, InputMethodSeesTheCaretsLineAndReplacesAroundTheCaret) {
  Control->SetText("first\r\nna\xC3\xAFve text");
  Engine().SetCaretPos(7 + 6);  // after "na\xC3\xAFve" on the second line
  EXPECT_EQ(Control->inputMethodQuery(Qt::ImSurroundingText).toString(),
            QString::fromUtf8("na\xC3\xAFve text"));
  EXPECT_EQ(Control->inputMethodQuery(Qt::ImCursorPosition).toInt(), 5);
  // An input method that corrects the word before the caret: it replaces "na\xC3\xAFve" by "naive".
  QInputMethodEvent correction;
  // The replacement starts 5 characters before the caret and covers 5 characters. That is the
  // whole word, which leaves the caret at 7 + 5 bytes.
  correction.setCommitString("naive", -5, 5);
  QApplication::sendEvent(Control, &correction);
  EXPECT_EQ(Text(), "first\r\nnaive text");
  EXPECT_EQ(Caret(), 7 + 5);
  // Undone as typing over a selection is: first the typed word, then the replaced one comes back.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "first\r\n text");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "first\r\nna\xC3\xAFve text");
}

// Each test starts from the default preferences, which are loaded after the base fixture has built
// the control.
class PrefsTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Prefs.LoadDefaults();
  }
  shell::TXdgPrefsEnvironment Environment;
  // Environment is declared before Prefs because Prefs is built from it, and members are
  // initialised in declaration order.
  shell::TVelmoraPrefs Prefs{Environment};
};

// With shape 2, the caret is a bar while inserting. After overwrite is switched on and the caret
// preferences are applied again, both the caret and the drop ghost become squares with the block
// shape.
TEST_F(PrefsTest, CaretShapeTwoFollowsTheOverwriteMode) {
  Prefs.CaretBlinking = 0;
  Prefs.CaretShape = 2;
  ApplyEditorPrefs(*Control, Prefs);
  EXPECT_NE(dynamic_cast<TQvCaretBar*>(Control->Caret()), nullptr);
  Control->SetOverwrite(true);
  ApplyCaretPrefs(*Control, Prefs);
  EXPECT_NE(dynamic_cast<TQvCaretSquare*>(Control->Caret()), nullptr);
  EXPECT_EQ(Control->CaretShape(), TCaretShape::Block);
  EXPECT_NE(dynamic_cast<TQvCaretSquare*>(Control->CaretGhost()), nullptr);
  EXPECT_TRUE(Control->Caret()->Active());  // the new caret shows at once in a focused control
}

// RgbColor(1, 2, 3) becomes TColor 0x030201: red is in the low byte and blue in the high byte.
// Blinking setting 0 gives a steady bar, 1 a blinking bar, and 2 an alternating caret that carries
// both caret colours. By the same byte layout, the ghost's 0xFF0000 is blue.
TEST_F(PrefsTest, EachBlinkingSettingGetsItsCaretInTheCaretColours) {
  Prefs.ColorCaret = components::RgbColor(1, 2, 3);
  Prefs.ColorCaretAlternate = components::RgbColor(4, 5, 6);
  Prefs.CaretShape = 0;
  Prefs.CaretBlinking = 0;
  ApplyCaretPrefs(*Control, Prefs);
  auto* steady = dynamic_cast<TQvCaretBar*>(Control->Caret());
  ASSERT_NE(steady, nullptr);
  EXPECT_EQ(steady->Color(), TColor{0x030201});
  Prefs.CaretBlinking = 1;
  ApplyCaretPrefs(*Control, Prefs);
  EXPECT_NE(dynamic_cast<TQvCaretBlinkingBar*>(Control->Caret()), nullptr);
  Prefs.CaretBlinking = 2;
  Prefs.CaretShape = 1;
  ApplyCaretPrefs(*Control, Prefs);
  auto* alternating = dynamic_cast<TQvCaretAlternatingSquare*>(Control->Caret());
  ASSERT_NE(alternating, nullptr);
  EXPECT_EQ(alternating->Color(), TColor{0x030201});
  EXPECT_EQ(alternating->ColorAlternate(), TColor{0x060504});
  EXPECT_TRUE(alternating->Active());
  EXPECT_EQ(dynamic_cast<TQvCaretPainted*>(Control->CaretGhost())->Color(), TColor{0xFF0000});  // blue
}

// With the system caret, the drop ghost is a bar even though shape 1 is asked for. Applying the
// same preferences again keeps the very same caret object.
TEST_F(PrefsTest, SystemCaretKeepsABarForDrops) {
  Prefs.CaretWindows = true;
  Prefs.CaretShape = 1;
  ApplyCaretPrefs(*Control, Prefs);
  TQvCaret* system = Control->Caret();
  ASSERT_NE(dynamic_cast<TQvCaretWindows*>(system), nullptr);
  EXPECT_NE(dynamic_cast<TQvCaretBar*>(Control->CaretGhost()), nullptr);
  ApplyCaretPrefs(*Control, Prefs);
  EXPECT_EQ(Control->Caret(), system);  // already the system cursor: kept
}

// The check is on the family the control actually receives, which is not the requested name, while
// the point size carries over. Turning persistent selections off clears only that option. Tab
// characters remain on from the defaults.
TEST_F(PrefsTest, EditorPrefsSetFontColoursAndMarks) {
  Prefs.FontText.Name = "MS Sans Serif";
  Prefs.FontText.Size = 12;
  Prefs.ShowSpaces = true;
  Prefs.ShowParas = true;
  Prefs.PersistentSelections = true;
  Prefs.ColorBackground = components::RgbColor(255, 255, 204);
  ApplyEditorPrefs(*Control, Prefs);
  EXPECT_EQ(Control->font().family(), "DejaVu Sans");
  EXPECT_EQ(Control->font().pointSize(), 12);
  EXPECT_TRUE(Engine().ShowSpaces());
  EXPECT_TRUE(Engine().ShowParaMarkers());
  EXPECT_TRUE(Engine().HasOption(editPersistentSelection));
  EXPECT_EQ(Control->Color(), QColor(255, 255, 204));
  Prefs.PersistentSelections = false;
  ApplyEditorPrefs(*Control, Prefs);
  EXPECT_FALSE(Engine().HasOption(editPersistentSelection));
  EXPECT_TRUE(Engine().HasOption(editUseTabChars));
}

}  // namespace
}  // namespace velmora::editor::qt::test

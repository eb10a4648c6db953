// Key sequences on the editor control change the text, the caret and the selection as the engine does.
#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>

#include "EditorWidgetFixture.h"
#include "platform/ClipboardFormats.h"

namespace velmora::editor::qt::test {
namespace {

using KeysTest = EditorWidgetTest;

// After "Hello" and two Lefts, the caret is at 3, so "p" is inserted there and leaves the caret at
// 4. The accented character is two UTF-8 bytes and moves the caret from 4 to 6.
TEST_F(KeysTest, TypingInsertsAtTheCaret) {
  Type("Hello");
  EXPECT_EQ(Text(), "Hello");
  EXPECT_EQ(Caret(), 5);
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  Type("p");
  EXPECT_EQ(Text(), "Helplo");
  EXPECT_EQ(Caret(), 4);
  // Characters beyond ASCII arrive as one key with a text of their own.
  QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
  QApplication::sendEvent(Control, &accented);
  EXPECT_EQ(Text(), "Help\xC3\xA9lo");
  EXPECT_EQ(Caret(), 6);
}

// Ctrl+Shift+Left from offset 7 selects back to the word start at 4, and the caret sits at that
// start. Typing replaces the selection. Home followed by Shift+End selects the whole line, 0 to 5.
TEST_F(KeysTest, ShiftExtendsAndTypingReplacesTheSelection) {
  Type("abc def");
  Key(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);  // selects "def"
  EXPECT_EQ(Selection(), std::make_pair(4, 7));
  EXPECT_EQ(Caret(), 4);
  Type("X");
  EXPECT_EQ(Text(), "abc X");
  Key(Qt::Key_Home);
  Key(Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(Selection(), std::make_pair(0, 5));
  Key(Qt::Key_Backspace);  // a selection that is not persistent is deleted as a whole
  EXPECT_EQ(Text(), "");
}

// The caret starts at offset 1. Alt+Shift with Down, Right and Right builds a block of columns 1
// to 3 across two lines. Copying writes each row followed by CRLF, and also writes a separate
// column-selection format.
TEST_F(KeysTest, AltSelectsAColumnAndCopiesItAsABlock) {
  Control->SetText("abcd\r\nefgh\r\nijkl");
  Key(Qt::Key_Home, Qt::ControlModifier);
  Key(Qt::Key_Right);
  Key(Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
  Key(Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
  Key(Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
  ASSERT_TRUE(Engine().ColumnMode());
  Key(Qt::Key_C, Qt::ControlModifier);
  ASSERT_NE(SystemClipboard.Peek(platform::kTextFormat), nullptr);
  EXPECT_EQ(*SystemClipboard.Peek(platform::kTextFormat), "bc\r\nfg\r\n");
  EXPECT_NE(SystemClipboard.Peek(platform::kColumnSelectionFormat), nullptr);
}

// Ctrl+Insert, Shift+Insert and Shift+Delete copy, paste and cut like Ctrl+C, Ctrl+V and Ctrl+X.
// Return inserts CRLF. The final cut takes only the first line and leaves its line break.
TEST_F(KeysTest, ClipboardKeysCutCopyAndPaste) {
  Type("Hello");
  Key(Qt::Key_Home);
  Key(Qt::Key_End, Qt::ShiftModifier);
  Key(Qt::Key_Insert, Qt::ControlModifier);  // copy
  Key(Qt::Key_End);
  Key(Qt::Key_Return);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(), "Hello\r\nHello");
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(*SystemClipboard.Peek(platform::kTextFormat), "Hello\r\nHello");
  Key(Qt::Key_Insert, Qt::ShiftModifier);  // paste
  EXPECT_EQ(Text(), "Hello\r\nHello");
  Key(Qt::Key_Home, Qt::ControlModifier);
  Key(Qt::Key_End, Qt::ShiftModifier);
  Key(Qt::Key_Delete, Qt::ShiftModifier);  // cut
  EXPECT_EQ(Text(), "\r\nHello");
  EXPECT_EQ(*SystemClipboard.Peek(platform::kTextFormat), "Hello");
}

// Ctrl+R redoes what Ctrl+Z undid. The loop is capped at 20 presses so it cannot run forever if
// the history never empties the text.
TEST_F(KeysTest, UndoAndRedoKeysStepThroughTheHistory) {
  Type("one");
  Key(Qt::Key_Return);
  Type("two");
  const std::string typed = Text();
  Key(Qt::Key_Z, Qt::ControlModifier);
  const std::string afterOneUndo = Text();
  EXPECT_NE(afterOneUndo, typed);
  Key(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(Text(), typed);
  // Alt+Backspace and Alt+Shift+Backspace do the same.
  Key(Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(Text(), afterOneUndo);
  Key(Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(Text(), typed);
  for (int step = 0; step < 20 && !Text().empty(); ++step)
    Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "");
  // With nothing left to undo the key does nothing.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "");
}

// Plain Tab is typed into the text, while Ctrl+Tab moves the focus to Next and types nothing.
TEST_F(KeysTest, TabTypesATabAndCtrlTabMovesTheFocus) {
  Key(Qt::Key_Tab);
  EXPECT_EQ(Text(), "\t");
  EXPECT_TRUE(Control->hasFocus());
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_TRUE(Next->hasFocus());
  EXPECT_EQ(Text(), "\t");
}

TEST_F(KeysTest, WithoutWantTabsTabLeavesTheControl) {
  Control->SetWantTabs(false);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(Next->hasFocus());
}

// With returns not wanted, plain Return inserts nothing here, but Shift+Return still inserts CRLF.
TEST_F(KeysTest, WithoutWantReturnsOnlyShiftEnterBreaksTheLine) {
  Control->SetWantReturns(false);
  Type("a");
  Key(Qt::Key_Return);
  EXPECT_EQ(Text(), "a");
  Key(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Text(), "a\r\n");
}

// Insert turns overwrite on and emits modeChanged, so "X" replaces the "a". Forbidding type-over
// ends overwrite with a second signal, and after that Insert no longer enables it.
TEST_F(KeysTest, InsertTogglesOverwriteAndAnnouncesTheMode) {
  Type("abc");
  Key(Qt::Key_Home);
  QSignalSpy modes(Control, &TQvEditorBaseView::modeChanged);
  Key(Qt::Key_Insert);
  EXPECT_TRUE(Control->Overwrite());
  EXPECT_EQ(modes.count(), 1);
  Type("X");
  EXPECT_EQ(Text(), "Xbc");
  Control->SetAllowTypeOver(false);  // ends overwrite mode
  EXPECT_FALSE(Control->Overwrite());
  EXPECT_EQ(modes.count(), 2);
  Key(Qt::Key_Insert);
  EXPECT_FALSE(Control->Overwrite());
}

// Typing, Delete and Return change nothing in a read-only control, but End still moves the caret
// to 4.
TEST_F(KeysTest, ReadOnlyControlsIgnoreEditingKeysButMove) {
  Control->SetText("text");
  Control->SetReadOnly(true);
  Type("x");
  Key(Qt::Key_Delete);
  Key(Qt::Key_Return);
  EXPECT_EQ(Text(), "text");
  Key(Qt::Key_End);
  EXPECT_EQ(Caret(), 4);
}

// Ctrl+Backspace at the end removes "gamma" and keeps the blank before it. Ctrl+Delete at the
// start removes "alpha" together with the blank after it. Ctrl+Shift+Delete removes the rest of
// the line.
TEST_F(KeysTest, DeletingKeysByWordAndLine) {
  Control->SetText("alpha beta gamma");
  Key(Qt::Key_End);
  Key(Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(Text(), "alpha beta ");
  Key(Qt::Key_Home);
  Key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Text(), "beta ");
  Key(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Text(), "");
}

// The failed cut reports one error and leaves both the text and the selection. Typing "K"
// afterwards replaces the still-selected "keep", which gives "K me".
TEST_F(KeysTest, AClipboardErrorIsReportedAndChangesNothing) {
  QStringList errors;
  QObject::connect(Control, &TQvEditorBaseView::errorOccurred,
                   [&errors](const QString& message) { errors << message; });
  Control->SetText("keep me");
  Control->SetSelectionRange(0, 4);
  SystemClipboard.SetRefuseOpen(true);  // another program holds the clipboard
  Key(Qt::Key_X, Qt::ControlModifier);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0], "Cannot open clipboard");
  EXPECT_EQ(Text(), "keep me");
  // The editor still works afterwards.
  SystemClipboard.SetRefuseOpen(false);
  Type("K");
  EXPECT_EQ(Text(), "K me");
}

// The window's Ctrl+C action never fires because the control copies first. Escape is not used by
// the control and reaches the window's action.
TEST_F(KeysTest, EditorKeysWinOverTheWindowsShortcutsButEscapeStaysTheWindows) {
  QAction copy(Window.get());
  copy.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Window->addAction(&copy);
  QAction close(Window.get());
  close.setShortcut(QKeySequence(Qt::Key_Escape));
  Window->addAction(&close);
  QSignalSpy copies(&copy, &QAction::triggered);
  QSignalSpy closes(&close, &QAction::triggered);
  Type("ab");
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(copies.count(), 0);
  EXPECT_EQ(*SystemClipboard.Peek(platform::kTextFormat), "ab");
  Key(Qt::Key_Escape);
  EXPECT_EQ(closes.count(), 1);
  EXPECT_EQ(Text(), "ab");
}

// When returns are not wanted, Return inside a dialog presses the default button, which accepts
// the dialog. The field stays empty.
TEST_F(KeysTest, WithoutWantReturnsEnterPressesTheDialogsDefaultButton) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* field = new TQvStringEditorControl(&dialog);
  field->SetWantReturns(false);
  auto* ok = new QPushButton("OK", &dialog);
  ok->setDefault(true);
  layout->addWidget(field);
  layout->addWidget(ok);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(field->Text(), "");
}

TEST_F(KeysTest, CtrlDownScrollsALineAndPullsTheCaretIntoView) {
  std::string text;
  for (int line = 0; line < 100; ++line)
    text += "line\r\n";
  Control->SetText(text);
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Engine().GetTopLine(), 1);
  EXPECT_EQ(Engine().GetLine(), 1);  // the caret left the window and was pulled back to its first line
  Key(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(Engine().GetTopLine(), 1 + Engine().LinesPerPage());
  EXPECT_GE(Engine().GetLine(), Engine().GetTopLine());
  Control->SetScrollCaretMode(TScrollCaretMode::Never);
  const int32_t line = Engine().GetLine();
  Key(Qt::Key_Down, Qt::ControlModifier);
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Engine().GetLine(), line);
}

}  // namespace
}  // namespace velmora::editor::qt::test

// The case and reformatting commands in the main window: they change the clip shown on the page through its
// editor, as one step of its undo, and Limit Line Length asks with its dialog, which keeps its choice.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "FormFixture.h"
#include "commands/qt/DMVelmora.h"
#include "commands/qt/FormFormatLimitLine.h"
#include "editor/Undo.h"
#include "editor/qt/QvStringEditorControl.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/qt/FrameClip.h"
#include "shell/qt/FrameClipHistory.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {
namespace {

using commands::TActionId;
using commands::qt::TFormFormatLimitLine;

// Starts on the ClipHistory page and helps make a copied clip current, run a command as a menu
// would, and answer the Limit Line Length dialog while it is open.
class FormVelmoraTransformTest : public TFormFixture {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    // The commands act on the active page's clip, so the ClipHistory page is made active before
    // each test.
    Form->Shell().Pages().Activate(*Form->Shell().Pages().FindKind(TPageKind::History));
    QApplication::processEvents();
  }

  // Copies Text and makes it the current ClipHistory clip.
  void CopyAndShow(const std::string& text) {
    Fixture.Copy(text);
    QListView* list = Form->SheetHistory()->List();
    // The newest copy is row 0; making it current loads it into the page's clip panel and its
    // editor.
    list->setCurrentIndex(list->model()->index(0, 0));
    QApplication::processEvents();
  }

  // Returns false instead of triggering a disabled action, so ASSERT_TRUE(Run(...)) fails when the
  // command is unavailable.
  bool Run(TActionId id) {
    Form->DM()->UpdateNow();
    QAction* action = Form->DM()->Action(id);
    if (!action->isEnabled())
      return false;
    action->trigger();
    return true;
  }

  std::string ClipText() const { return Form->SheetHistory()->Frame()->CurrentClip()->Text(); }
  editor::qt::TQvStringEditorControl* Editor() const { return Form->SheetHistory()->Frame()->EditText(); }

  // singleShot(0) queues the answer, which runs inside the modal dialog's own event loop while
  // trigger() is still waiting for the dialog to close; an ASSERT failing there returns only from
  // the lambda.
  void WhenDialogOpens(std::function<void(TFormFormatLimitLine&)> answer) {
    QTimer::singleShot(0, [answer] {
      auto* dialog = qobject_cast<TFormFormatLimitLine*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      answer(*dialog);
    });
  }
};

TEST_F(FormVelmoraTransformTest, ACaseCommandChangesTheClipAsOneUndoStep) {
  CopyAndShow("> hello wörld, straße  ");
  ASSERT_TRUE(Run(TActionId::CaseUpper));
  // Upper case turns ö into Ö and ß into SS, so the text grows by one character.
  EXPECT_EQ(ClipText(), "> HELLO WÖRLD, STRASSE  ");
  ASSERT_TRUE(Run(TActionId::FormatUnquote));
  ASSERT_TRUE(Run(TActionId::FormatTrimParas));
  // Unquote drops the leading "> " and trimming drops the trailing spaces.
  EXPECT_EQ(ClipText(), "HELLO WÖRLD, STRASSE");
  Editor()->Undo()->Undo();
  Editor()->Undo()->Undo();
  // Two undos take back trim and unquote, one step each.
  EXPECT_EQ(ClipText(), "> HELLO WÖRLD, STRASSE  ");
  Editor()->Undo()->Undo();
  EXPECT_EQ(ClipText(), "> hello wörld, straße  ");
}

TEST_F(FormVelmoraTransformTest, LimitLineLengthAsksKeepsTheChoiceAndTheWordWrap) {
  CopyAndShow("The quick brown fox jumps over the lazy dog while a well-known cat watches it.");
  // Kept to check that the command puts the editor's word wrap back afterwards.
  const int wrapBefore = Editor()->TextEngine()->WordWrap();
  WhenDialogOpens([](TFormFormatLimitLine& dialog) {
    // The defaults are a length of 72 within 10 to 999, aligned left.
    EXPECT_EQ(dialog.SpinMaxLineLength()->value(), 72);
    EXPECT_EQ(dialog.SpinMaxLineLength()->minimum(), 10);
    EXPECT_EQ(dialog.SpinMaxLineLength()->maximum(), 999);
    EXPECT_TRUE(dialog.RadioAlignLeft()->isChecked());
    dialog.SpinMaxLineLength()->setValue(20);
    dialog.RadioAlignBoth()->setChecked(true);
    dialog.accept();
  });
  ASSERT_TRUE(Run(TActionId::FormatLimitLine));
  const std::string text = ClipText();
  EXPECT_NE(text.find("\r\n"), std::string::npos);
  // Aligned on both sides, the first broken line is padded to exactly the chosen 20 characters.
  EXPECT_EQ(text.substr(0, text.find("\r\n")).size(), 20u);
  EXPECT_EQ(Editor()->TextEngine()->WordWrap(), wrapBefore);

  // Opened again: the last choice; Cancel changes nothing.
  WhenDialogOpens([](TFormFormatLimitLine& dialog) {
    // The dialog opens with the previous run's length and alignment.
    EXPECT_EQ(dialog.SpinMaxLineLength()->value(), 20);
    EXPECT_TRUE(dialog.RadioAlignBoth()->isChecked());
    dialog.reject();
  });
  ASSERT_TRUE(Run(TActionId::FormatLimitLine));
  EXPECT_EQ(ClipText(), text);
}

TEST_F(FormVelmoraTransformTest, OnABeforeAndAfterClipTheFocusedTextOrElseTheBeforeTextChanges) {
  const std::string file = Fixture.Folder.PathOf("Pairs.vmc");
  // A collection with one clip whose text is "before", opened as page 2.
  testing::WriteCollectionFile(file, {"before"});
  Form->Shell().Opener().OpenCollection(file, 2, true);
  QApplication::processEvents();
  TFrameTree* tree = nullptr;
  for (TFrameTree* each : Form->findChildren<TFrameTree*>())
    if (each->Collection() != nullptr && each->Collection()->FileName() == file)
      tree = each;
  ASSERT_NE(tree, nullptr);
  tree->SelectNode(tree->Collection()->FirstChild(), false);
  QApplication::processEvents();
  TFrameClip* frame = tree->Frame();
  frame->ComboKind()->setCurrentIndex(model::kBeforeAfterText);
  // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to switch the
  // clip's kind.
  emit frame->ComboKind()->activated(model::kBeforeAfterText);  // as the user picks it
  QApplication::processEvents();
  model::TClip* clip = frame->CurrentClip();
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->Kind(), model::kBeforeAfterText);
  frame->EditAfter()->SetText("after");
  // The after text is set both in the editor and on the clip so the two agree before the command
  // runs.
  clip->SetAfterText("after");

  // The focus in the tree: the before text is the clip's text.
  tree->Tree()->setFocus();
  ASSERT_TRUE(Run(TActionId::CaseUpper));
  EXPECT_EQ(clip->BeforeText(), "BEFORE");
  EXPECT_EQ(clip->AfterText(), "after");

  // The focus in the after text: that one.
  Form->activateWindow();
  frame->EditAfter()->setFocus();
  QApplication::processEvents();
  // Offscreen platforms may refuse the focus; the test is skipped then rather than failing on the
  // wrong target.
  if (!frame->EditAfter()->hasFocus())
    GTEST_SKIP() << "the offscreen window did not take the focus";
  // Inverting case turns the after text "after" into "AFTER" and leaves the before text alone.
  ASSERT_TRUE(Run(TActionId::CaseInvert));
  EXPECT_EQ(clip->BeforeText(), "BEFORE");
  EXPECT_EQ(clip->AfterText(), "AFTER");
}

}  // namespace
}  // namespace velmora::shell::qt

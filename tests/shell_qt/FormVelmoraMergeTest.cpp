// Merge Clips and Auto Append in the main window: the drop-downs of their toolbar buttons, the delimiter
// dialogs with their recently used delimiters, and the ClipHistory updated in place.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "FormFixture.h"
#include "commands/qt/DMVelmora.h"
#include "commands/qt/FormDelimiter.h"
#include "components/HistoryList.h"
#include "components/qt/VelmoraStatusBar.h"
#include "editor/qt/QvStringEditorControl.h"
#include "model/ClipFile.h"
#include "platform/fake/MemoryHive.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FrameClip.h"
#include "shell/qt/FrameClipHistory.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {
namespace {

using commands::TActionId;
using commands::TDelimiterChoice;
using commands::TDelimiterDialogKind;
using commands::qt::TFormDelimiter;

// Every test starts on the ClipHistory page, so the toolbar buttons found below are the ones on
// that sheet, and the delimiter dialogs are answered from a timer while the command that opened
// them waits.
class FormVelmoraMergeTest : public TFormFixture {
 protected:
  // The ClipHistory page is activated after the fixture's Start, then pending events are processed
  // so a test reads a settled window.
  void SetUp() override {
    TFormFixture::SetUp();
    Form->Shell().Pages().Activate(*Form->Shell().Pages().FindKind(TPageKind::History));
    QApplication::processEvents();
  }

  // Searches every toolbar under the ClipHistory sheet for the widget that shows the action, and
  // returns nullptr when no toolbar holds it.
  QToolButton* HistoryButton(TActionId id) const {
    for (QToolBar* bar : Form->SheetHistory()->findChildren<QToolBar*>())
      if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(Form->DM()->Action(id))))
        return button;
    return nullptr;
  }

  // Finds a drop-down entry by object name, or nullptr. It reads button->menu() without a check,
  // so each test asserts the menu exists before calling this.
  QAction* Item(QToolButton* button, const char* name) const {
    for (QAction* item : button->menu()->actions())
      if (item->objectName() == name)
        return item;
    return nullptr;
  }

  // Copies the texts in order and selects every row of the ClipHistory, the top one current.
  void CopyAndSelectAll(const std::vector<std::string>& texts) {
    // Each copy lands at the top, so copying {"a", "b", "c"} leaves the rows reading c, b, a. That
    // is why a top-down merge with a tab gives "c\tb\ta".
    for (const std::string& text : texts)
      Fixture.Copy(text);
    QListView* list = Form->SheetHistory()->List();
    // Row 0 is made current before everything is selected, so the clip panel has a clip to show.
    // The merge tests read that clip afterwards.
    list->setCurrentIndex(list->model()->index(0, 0));
    list->selectAll();
    QApplication::processEvents();
  }

  // Answers the dialog that the next command shows.
  void WhenDialogOpens(std::function<void(TFormDelimiter&)> answer) {
    // A zero-delay timer fires once an event loop turns. The command's modal dialog runs such a
    // loop, so the answer reaches the dialog while it is open. A failing ASSERT inside the lambda
    // only leaves the lambda: the test is marked failed but the dialog stays unanswered.
    QTimer::singleShot(0, [answer] {
      auto* dialog = qobject_cast<TFormDelimiter*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      answer(*dialog);
    });
  }

  // Reads the ClipHistory collection itself rather than the list view, so the checks see the
  // stored clips.
  std::vector<std::string> HistoryTexts() const {
    return testing::Texts(Form->Shell().Collections().History());
  }
};

// The three rows are joined in list order and replaced by a single clip. The current clip and the
// Modified flag follow that replacement.
TEST_F(FormVelmoraMergeTest, TheTabItemOfTheDropDownMergesWithoutADialog) {
  CopyAndSelectAll({"a", "b", "c"});
  QToolButton* merge = HistoryButton(TActionId::ClipMerge);
  ASSERT_NE(merge, nullptr);
  ASSERT_NE(merge->menu(), nullptr);
  QAction* tab = Item(merge, "ItemClipMergeTab");
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(tab->isEnabled());
  tab->trigger();
  EXPECT_EQ(HistoryTexts(), std::vector<std::string>{"c\tb\ta"});
  EXPECT_EQ(Form->SheetHistory()->List()->model()->rowCount(), 1);
  EXPECT_EQ(Form->SheetHistory()->Frame()->CurrentClip()->Text(), "c\tb\ta");
  EXPECT_TRUE(Form->Shell().Collections().History().Modified());
  // One row is left: nothing more to merge.
  QApplication::processEvents();
  // After events are processed the enable rules have run again, and with one row left there is
  // nothing to merge.
  EXPECT_FALSE(tab->isEnabled());
}

TEST_F(FormVelmoraMergeTest, TheButtonAsksAndRemembersATypedDelimiter) {
  CopyAndSelectAll({"a", "b", "c"});
  WhenDialogOpens([](TFormDelimiter& dialog) {
    EXPECT_TRUE(dialog.Radio(TDelimiterChoice::LineBreak)->isChecked());  // checked when first made
    dialog.EditOther()->setFocus();
    QApplication::processEvents();
    // The editor is focused first, so the test can check that entering it chose the Other radio
    // even though the text is set afterwards.
    dialog.EditOther()->SetText(", ");
    dialog.accept();
  });
  HistoryButton(TActionId::ClipMerge)->click();
  EXPECT_EQ(HistoryTexts(), std::vector<std::string>{"c, b, a"});
  TFormDelimiter* dialog = Form->DelimiterForm(TDelimiterDialogKind::ClipMerge);
  EXPECT_TRUE(dialog->Radio(TDelimiterChoice::Other)->isChecked());  // entering the editor chose it
  components::THistoryList stored;
  // The typed delimiter is written to the hive under the ClipMerge key, so a later dialog on that
  // key reads it back.
  stored.LoadFromHive(Fixture.Hive, "Software\\Morvex\\Velmora\\State\\ClipMerge");
  ASSERT_EQ(stored.Count(), 1);
  EXPECT_EQ(stored.Item(0), ", ");
  // The Auto Append dialog keeps a list of its own.
  EXPECT_EQ(Form->DelimiterForm(TDelimiterDialogKind::AutoAppend)->Recent().Count(), 0);
}

TEST_F(FormVelmoraMergeTest, AutoAppendFromTheDropDownAndTheButton) {
  QToolButton* button = HistoryButton(TActionId::AutoAppend);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->menu(), nullptr);
  EXPECT_TRUE(Item(button, "ItemAutoAppendDisable")->isChecked());
  Fixture.Copy("x");
  // Once the comma entry is chosen, the next copy is appended to the top clip "x" instead of
  // making a new row, which gives "x,y".
  Item(button, "ItemAutoAppendComma")->trigger();
  EXPECT_TRUE(Form->DM()->Action(TActionId::AutoAppend)->isChecked());
  EXPECT_TRUE(Item(button, "ItemAutoAppendComma")->isChecked());
  Fixture.Copy("y");
  EXPECT_EQ(HistoryTexts(), std::vector<std::string>{"x,y"});

  // The button's own click while on switches off without a dialog.
  button->click();
  EXPECT_FALSE(Form->DM()->Action(TActionId::AutoAppend)->isChecked());
  EXPECT_TRUE(Item(button, "ItemAutoAppendDisable")->isChecked());

  // While off it asks; a typed delimiter checks "Another Delimiter".
  WhenDialogOpens([](TFormDelimiter& dialog) {
    dialog.Radio(TDelimiterChoice::Other)->setChecked(true);
    dialog.EditOther()->SetText(" + ");
    dialog.accept();
  });
  // Here the action is off, so the click opens the dialog. The answer switches Auto Append on with
  // " + ", and copying "z" then yields "x,y + z".
  button->click();
  EXPECT_TRUE(Item(button, "ItemAutoAppend")->isChecked());
  Fixture.Copy("z");
  EXPECT_EQ(HistoryTexts(), std::vector<std::string>{"x,y + z"});

  // Cancel changes nothing.
  Item(button, "ItemAutoAppendDisable")->trigger();
  // Rejecting the dialog leaves Auto Append off, as the Disable entry set it just before.
  WhenDialogOpens([](TFormDelimiter& dialog) { dialog.reject(); });
  button->click();
  EXPECT_FALSE(Form->MergeCommands().AutoAppend());
}

// The collection opens as page 2. Merging the first and last of its three clips with a semicolon
// leaves "b" and "a;c", so the tree and the Count panel both drop to two.
TEST_F(FormVelmoraMergeTest, OnACollectionPageTheTreeLosesTheMergedRowsAndTheCountFollows) {
  const std::string file = Fixture.Folder.PathOf("Notes.vmc");
  testing::WriteCollectionFile(file, {"a", "b", "c"});
  Form->Shell().Opener().OpenCollection(file, 2, true);
  QApplication::processEvents();
  TFrameTree* tree = nullptr;
  for (TFrameTree* each : Form->findChildren<TFrameTree*>())
    if (each->Collection() != nullptr && each->Collection()->FileName() == file)
      tree = each;
  ASSERT_NE(tree, nullptr);
  model::TClipFile& collection = *tree->Collection();
  // "a" and "c" selected, "c" shown.
  tree->SelectNode(collection.FirstChild(), false);
  tree->SelectNode(collection.LastChild(), true);
  QApplication::processEvents();
  ASSERT_EQ(tree->Frame()->CurrentClip(), collection.LastChild());
  QToolButton* merge = nullptr;
  for (QToolBar* bar : tree->findChildren<QToolBar*>())
    if (auto* button =
            qobject_cast<QToolButton*>(bar->widgetForAction(Form->DM()->Action(TActionId::ClipMerge))))
      merge = button;
  ASSERT_NE(merge, nullptr);
  Item(merge, "ItemClipMergeSemicolon")->trigger();
  EXPECT_EQ(testing::Texts(collection), (std::vector<std::string>{"b", "a;c"}));
  EXPECT_TRUE(collection.Modified());
  EXPECT_EQ(tree->Model()->rowCount(), 2);
  EXPECT_EQ(tree->Frame()->CurrentClip()->Text(), "a;c");
  const auto* statusBar = Form->findChild<components::qt::TVelmoraStatusBar*>();
  ASSERT_NE(statusBar, nullptr);
  // IndexOf gives a negative value when the status bar has no Count panel, hence the check before
  // the index is used.
  const int count = statusBar->Panels().IndexOf(components::TStatusPanelKind::Count);
  ASSERT_GE(count, 0);
  EXPECT_EQ(statusBar->Panels().Panels()[static_cast<size_t>(count)].Text, "2");
}

// Runs the dialog alone on a memory hive. Accepting a typed delimiter puts it at the top and moves
// a repeat rather than adding it again: "\r\n--", then ";;" on top, then "\r\n--" back on top,
// then "" on top gives "", "\r\n--", ";;".
TEST(FormDelimiter, RecentDelimitersMoveToTheTopAndAreReusedExactly) {
  platform::TMemoryHive hive;
  TFormDelimiter dialog(TDelimiterDialogKind::AutoAppend, &hive);
  dialog.SetRegistryKey("Software\\Test\\Recent");
  EXPECT_EQ(dialog.windowTitle(), "ClipHistory Auto Append");
  for (const char* text : {"\r\n--", ";;", "\r\n--", ""}) {
    dialog.Radio(TDelimiterChoice::Other)->setChecked(true);
    dialog.EditOther()->SetText(text);
    dialog.accept();
  }
  ASSERT_EQ(dialog.Recent().Count(), 3);
  EXPECT_EQ(dialog.Recent().Item(0), "");
  EXPECT_EQ(dialog.Recent().Item(1), "\r\n--");
  EXPECT_EQ(dialog.Recent().Item(2), ";;");
  // A named choice is not remembered.
  dialog.Radio(TDelimiterChoice::Semicolon)->setChecked(true);
  dialog.accept();
  EXPECT_EQ(dialog.Delimiter(), ";");
  EXPECT_EQ(dialog.Recent().Count(), 3);

  // Picking recent entry 1 fills the editor and checks Other, so Delimiter returns that entry
  // exactly, line break included.
  dialog.HistoryMenuHistory(1);
  EXPECT_TRUE(dialog.Radio(TDelimiterChoice::Other)->isChecked());
  EXPECT_EQ(dialog.Delimiter(), "\r\n--");
  // The menu shows the line break as a sign; choosing the entry is the same as above.
  dialog.PopupRecent()->aboutToShow();
  // The menu is filled when aboutToShow is emitted, and the test emits it by hand before reading
  // the actions.
  const QList<QAction*> items = dialog.PopupRecent()->actions();
  ASSERT_GE(items.size(), 3);
  EXPECT_EQ(items[1]->text(), QString::fromUtf8("&1 \xC2\xB6--"));

  // Another dialog on the same key reads the list back (the empty entry is not stored).
  TFormDelimiter again(TDelimiterDialogKind::AutoAppend, &hive);
  // A second dialog on the same key loads the stored list, which holds two entries because the
  // empty delimiter was not written.
  again.SetRegistryKey("Software\\Test\\Recent");
  ASSERT_EQ(again.Recent().Count(), 2);
  EXPECT_EQ(again.Recent().Item(0), "\r\n--");
}

}  // namespace
}  // namespace velmora::shell::qt

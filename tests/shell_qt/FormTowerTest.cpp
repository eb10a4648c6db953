// The Tower window beside the main window: the active page lends it its list or tree without losing the
// selection, page switches from the Tower's page list move the trees back and forth, closing it hides the
// program, dropped collections open, its placement is kept, and the window mode comes back at start.
#include "shell/qt/FormTower.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include "FormFixture.h"
#include "commands/qt/DMVelmora.h"
#include "components/qt/HistoryComboBox.h"
#include "components/qt/QvPageControl.h"
#include "shell/ShellState.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FrameClipHistory.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/SearchRow.h"

namespace velmora::shell::qt {
namespace {

using commands::TActionId;

class FormTowerTest : public TFormFixture {
 protected:
  void SwitchTower() { ASSERT_EQ(Form->DM()->Run(TActionId::Tower), commands::TRunResult::Ran); }

  // The texts of the selected ClipHistory entries, top first.
  QStringList SelectedHistory() const {
    QModelIndexList rows = Form->SheetHistory()->List()->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end());
    QStringList texts;
    for (const QModelIndex& row : rows)
      texts << row.data().toString();
    return texts;
  }

  QStringList TowerPages() const {
    QStringList captions;
    for (int row = 0; row < Form->Tower()->ListPages()->count(); ++row)
      captions << Form->Tower()->ListPages()->item(row)->text();
    return captions;
  }

  TFrameTree* TreeOfPage(size_t index) const {
    for (TFrameTree* tree : Form->findChildren<TFrameTree*>())
      if (Form->Pages()->PageOf(tree) == Form->Pages()->Page(static_cast<int>(index)))
        return tree;
    return nullptr;
  }

  // Opens a collection of plain clips on a page after the ClipHistory page and shows it.
  void OpenCollection(const std::string& name, const std::vector<std::string>& texts) {
    const std::string file = Fixture.Folder.PathOf(name + ".vmc");
    testing::WriteCollectionFile(file, texts);
    Form->Shell().Opener().OpenCollection(file, 2, true);
  }

  // Makes the main window anew after the window mode was stored.
  void RestartWith(const TWindowMode& mode) {
    Form.reset();
    SaveWindowMode(Fixture.Hive, mode);
    Form = std::make_unique<TFormVelmora>(Fixture.Context, Tray, Fixture.Folder.PathOf("program") + "/");
    Form->Start(false, {});
  }
};

TEST_F(FormTowerTest, TheClipHistoryListMovesToTheTowerWithItsSelectionAndComesBack) {
  for (const char* text : {"one", "two", "three", "four"})
    Fixture.Copy(text);
  QListView* list = Form->SheetHistory()->List();
  for (int row : {0, 2, 3})
    list->selectionModel()->select(Form->SheetHistory()->Model()->index(row, 0), QItemSelectionModel::Select);
  ASSERT_EQ(SelectedHistory(), QStringList({"four", "two", "one"}));
  QSignalSpy resets(Form->SheetHistory()->Model(), &QAbstractItemModel::modelReset);

  SwitchTower();
  TFormTower* tower = Form->Tower();
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->windowTitle(), "Velmora Tower");
  EXPECT_TRUE(tower->isVisible());
  EXPECT_TRUE(Form->isVisible());
  EXPECT_TRUE(tower->isAncestorOf(list));
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(SelectedHistory(), QStringList({"four", "two", "one"}));
  // The main window's ClipHistory page shows the clip panel alone, across the whole sheet.
  EXPECT_FALSE(Form->SheetHistory()->isAncestorOf(list));
  EXPECT_TRUE(Form->SheetHistory()->Frame()->isVisible());
  EXPECT_EQ(TowerPages(), QStringList({"Clipboard", "ClipHistory", "All Collections", "Recycle Bin"}));
  EXPECT_EQ(tower->ListPages()->currentRow(), 1);
  EXPECT_EQ(Form->CurrentWindowMode(), (TWindowMode{true, true}));

  SwitchTower();
  EXPECT_FALSE(tower->isVisible());
  EXPECT_TRUE(Form->SheetHistory()->isAncestorOf(list));
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(SelectedHistory(), QStringList({"four", "two", "one"}));
  EXPECT_EQ(resets.count(), 0);  // the rows were never rebuilt
  EXPECT_EQ(Form->CurrentWindowMode(), (TWindowMode{true, false}));
}

TEST_F(FormTowerTest, ChoosingAPageInTheTowerLendsItsTreeAndGivesTheOldOneBack) {
  OpenCollection("Notes", {"note"});
  SwitchTower();
  TFormTower* tower = Form->Tower();
  TFrameTree* notes = TreeOfPage(2);
  ASSERT_NE(notes, nullptr);
  EXPECT_TRUE(notes->InTower());
  EXPECT_TRUE(tower->isAncestorOf(notes->Tree()));
  EXPECT_EQ(TowerPages().value(2), "Notes");

  tower->ListPages()->setCurrentRow(4);  // Recycle Bin
  EXPECT_EQ(Form->Shell().Pages().ActivePage().Kind, TPageKind::RecycleBin);
  EXPECT_FALSE(notes->InTower());
  EXPECT_TRUE(notes->isAncestorOf(notes->Tree()));
  EXPECT_TRUE(tower->isAncestorOf(TreeOfPage(4)->Tree()));

  tower->ListPages()->setCurrentRow(1);  // ClipHistory
  EXPECT_FALSE(TreeOfPage(4)->InTower());
  EXPECT_TRUE(tower->isAncestorOf(Form->SheetHistory()->List()));

  // The Clipboard page lends nothing: the Tower shows its page list alone.
  tower->ListPages()->setCurrentRow(0);
  EXPECT_TRUE(Form->SheetHistory()->isAncestorOf(Form->SheetHistory()->List()));
  EXPECT_TRUE(tower->PanelLent()->findChildren<QAbstractItemView*>().isEmpty());

  // Switching pages in the main window moves the Tower's list along, and its search box follows.
  Form->Pages()->SetActivePage(Form->Pages()->Page(2));
  EXPECT_EQ(tower->ListPages()->currentRow(), 2);
  EXPECT_TRUE(notes->InTower());
}

TEST_F(FormTowerTest, ATreeLentToTheTowerGoesWithItsClosedPage) {
  OpenCollection("Notes", {"note"});
  SwitchTower();
  QPointer<QTreeView> tree = TreeOfPage(2)->Tree();
  Form->Shell().Pages().RemoveCollection(2);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Nothing of the closed page stays behind in the Tower; the page now active lends its list.
  EXPECT_TRUE(tree.isNull() || !Form->Tower()->isAncestorOf(tree));
  EXPECT_EQ(TowerPages(), QStringList({"Clipboard", "ClipHistory", "All Collections", "Recycle Bin"}));
  EXPECT_EQ(Form->Shell().Pages().ActivePage().Kind, TPageKind::History);
  EXPECT_TRUE(Form->Tower()->isAncestorOf(Form->SheetHistory()->List()));
}

TEST_F(FormTowerTest, TheEditorSwitchedOffLeavesOnlyTheTowerWhichThenCannotBeSwitchedOff) {
  SwitchTower();
  ASSERT_EQ(Form->DM()->Run(TActionId::Main), commands::TRunResult::Ran);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(Form->Tower()->isVisible());
  EXPECT_FALSE(Form->DM()->Action(TActionId::Tower)->isEnabled());
  EXPECT_TRUE(Form->DM()->Action(TActionId::Main)->isEnabled());
  EXPECT_FALSE(Form->DM()->Action(TActionId::Main)->isChecked());
  EXPECT_EQ(Form->DM()->Run(TActionId::Tower), commands::TRunResult::Disabled);
  EXPECT_TRUE(Form->Tower()->isVisible());
  // The tray's Velmora Editor item switches to exactly the main window.
  ASSERT_EQ(Form->DM()->Run(TActionId::TrayMain), commands::TRunResult::Ran);
  EXPECT_TRUE(Form->isVisible());
  EXPECT_FALSE(Form->Tower()->isVisible());
  EXPECT_TRUE(Form->SheetHistory()->isAncestorOf(Form->SheetHistory()->List()));
}

TEST_F(FormTowerTest, ShutDownWithOnlyTheTowerShownEndsTheProgram) {
  SwitchTower();
  ASSERT_EQ(Form->DM()->Run(TActionId::Main), commands::TRunResult::Ran);
  ASSERT_FALSE(Form->isVisible());
  QSignalSpy quit(Form.get(), &TFormVelmora::readyToQuit);
  ASSERT_EQ(Form->DM()->Run(TActionId::TrayExit), commands::TRunResult::Ran);
  EXPECT_EQ(quit.count(), 1);
  EXPECT_FALSE(Form->Tower()->isVisible());
  EXPECT_EQ(ReadWindowMode(Fixture.Hive), (TWindowMode{false, true}));
}

TEST_F(FormTowerTest, AShutDownThatStopsBringsTheTowerBack) {
  OpenCollection("Unsaved", {"x"});
  Form->Shell().Pages().Page(2).Collection->MarkModified();
  SwitchTower();
  ASSERT_TRUE(Form->Tower()->isVisible());
  QSignalSpy quit(Form.get(), &TFormVelmora::readyToQuit);
  // Nothing here can save the changed collection, so the shutdown stops and the program keeps running.
  ASSERT_EQ(Form->DM()->Run(TActionId::TrayExit), commands::TRunResult::Ran);
  EXPECT_EQ(quit.count(), 0);
  EXPECT_TRUE(Form->Tower()->isVisible());
  EXPECT_TRUE(Form->isVisible());
}

TEST_F(FormTowerTest, AlwaysVisibleKeepsTheTowerAboveToo) {
  SwitchTower();
  QWindow* tower = Form->Tower()->windowHandle();
  ASSERT_NE(tower, nullptr);
  Form->SetKeptAbove(true);
  EXPECT_TRUE(tower->flags().testFlag(Qt::WindowStaysOnTopHint));
  Form->SetKeptAbove(false);
  EXPECT_FALSE(tower->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(FormTowerTest, ClosingTheTowerHidesBothWindowsAndRestoreGivesItTheFocus) {
  SwitchTower();
  TFormTower* tower = Form->Tower();
  tower->close();
  EXPECT_FALSE(tower->isVisible());
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(Tray.IsActive());  // the program goes on in the notification area
  ASSERT_EQ(Form->DM()->Run(TActionId::TrayRestore), commands::TRunResult::Ran);
  EXPECT_TRUE(tower->isVisible());
  EXPECT_TRUE(Form->isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(tower));
}

TEST_F(FormTowerTest, WithoutATrayHostClosingTheTowerMinimisesIt) {
  SwitchTower();
  Tray.SetTrayAvailable(false);  // nothing could bring a hidden window back
  Form->Tower()->close();
  QApplication::processEvents();
  EXPECT_TRUE(Form->Tower()->isVisible());
  EXPECT_TRUE(Form->Tower()->isMinimized());
}

TEST_F(FormTowerTest, MinimisingTheTowerMinimisesTheProgramAndRestoreBringsBothBack) {
  SwitchTower();
  TFormTower* tower = Form->Tower();
  tower->showMinimized();
  QApplication::processEvents();
  EXPECT_TRUE(Form->isMinimized());
  ASSERT_EQ(Form->DM()->Run(TActionId::TrayRestore), commands::TRunResult::Ran);
  EXPECT_FALSE(tower->isMinimized());
  EXPECT_FALSE(Form->isMinimized());
  // The Tower asked for the focus when it was minimised: it ends up in front of the main window.
  QTest::qWait(50);
  EXPECT_EQ(QApplication::activeWindow(), tower);
}

TEST_F(FormTowerTest, ACollectionDroppedOnTheTowerOpensAndItsPageIsListed) {
  SwitchTower();
  const std::string file = Fixture.Folder.PathOf("Dropped.VMC");
  testing::WriteCollectionFile(file, {"dropped"});
  EXPECT_FALSE(DropFiles(*Form->Tower(), {file, Fixture.Folder.WriteFile("notes.txt")}));
  EXPECT_EQ(Form->Pages()->PageCount(), 4);
  EXPECT_TRUE(DropFiles(*Form->Tower(), {file}));
  ASSERT_EQ(Form->Pages()->PageCount(), 5);
  EXPECT_EQ(TowerPages(),
            QStringList({"Clipboard", "ClipHistory", "Dropped", "All Collections", "Recycle Bin"}));
  EXPECT_EQ(Form->Tower()->ListPages()->currentRow(), static_cast<int>(Form->Shell().Pages().ActiveIndex()));
}

TEST_F(FormTowerTest, ThePlacementIsKeptInTheTowerKey) {
  SwitchTower();
  TFormTower* tower = Form->Tower();
  tower->setGeometry(40, 50, 230, 420);
  Form->SaveWindowState();
  ASSERT_NE(Fixture.Hive.OpenKey(kTowerKeyPath), nullptr);

  tower->setGeometry(300, 10, 260, 500);
  tower->LoadPlacement(Fixture.Hive);
  EXPECT_EQ(tower->geometry(), QRect(40, 50, 230, 420));

  // A placement that cannot be read, or none at all, leaves the window where it is.
  tower->setGeometry(300, 10, 260, 500);
  Fixture.Hive.CreateKey(kTowerKeyPath)->WriteString("Rect", "not a rectangle");
  Fixture.Hive.CreateKey(kTowerKeyPath)->Delete("Max");
  tower->LoadPlacement(Fixture.Hive);
  EXPECT_EQ(tower->geometry(), QRect(300, 10, 260, 500));
  Fixture.Hive.CreateKey(kTowerKeyPath)->Delete("Rect");
  tower->LoadPlacement(Fixture.Hive);
  EXPECT_EQ(tower->geometry(), QRect(300, 10, 260, 500));
}

TEST_F(FormTowerTest, TheStoredWindowModeComesBackAtStart) {
  RestartWith({false, true});
  ASSERT_NE(Form->Tower(), nullptr);
  EXPECT_TRUE(Form->Tower()->isVisible());
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(Form->Tower()->isAncestorOf(Form->SheetHistory()->List()));

  // Neither window stored as in use: the main window is shown.
  RestartWith({false, false});
  EXPECT_EQ(Form->Tower(), nullptr);
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Form->CurrentWindowMode(), (TWindowMode{true, false}));
}

TEST_F(FormTowerTest, TheTowersSearchBoxSharesTheSearchText) {
  SwitchTower();
  TSearchRow* towerRow = Form->Tower()->SearchRow();
  Form->SheetHistory()->Frame()->SearchRow()->ComboSearch()->setEditText("abc");
  EXPECT_EQ(towerRow->Text(), "abc");
  Form->Shell().Pages().Activate(3);  // Recycle Bin: the Tower's box shows the shared text still
  EXPECT_EQ(towerRow->Text(), "abc");
}

}  // namespace
}  // namespace velmora::shell::qt

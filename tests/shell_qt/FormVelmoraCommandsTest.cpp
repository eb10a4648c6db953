// The commands on the main window: toolbar buttons and menu items are views of one action, the update
// pass runs once per page switch, the tray menu and the keys go through the dispatcher.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "FormFixture.h"
#include "commands/CommandDispatcher.h"
#include "commands/qt/DMVelmora.h"
#include "components/qt/QvPageControl.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {
namespace {

using commands::TActionId;
using commands::TMenuId;

class FormVelmoraCommandsTest : public TFormFixture {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    QApplication::processEvents();
  }

  QAction* Action(TActionId id) const { return Form->DM()->Action(id); }

  // The button of an action on the toolbar of the ClipHistory page.
  QToolButton* HistoryButton(TActionId id) const {
    for (QToolBar* bar : Form->SheetHistory()->findChildren<QToolBar*>())
      if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(Action(id))))
        return button;
    return nullptr;
  }

  // The menu item that runs a command under a caption of its own.
  QAction* ItemCaptioned(TMenuId menu, const QString& caption) const {
    for (QAction* item : Form->DM()->Menu(menu)->actions())
      if (item->text() == caption)
        return item;
    return nullptr;
  }

  void ActivatePage(TPageKind kind) {
    Form->Shell().Pages().Activate(*Form->Shell().Pages().FindKind(kind));
    QApplication::processEvents();
  }
};

TEST_F(FormVelmoraCommandsTest, ToolbarButtonsAndMenuItemsFollowTheSameRules) {
  Fixture.Copy("one");
  int deletes = 0;
  int saves = 0;
  commands::TCommandDispatcher& dispatcher = Form->DM()->Dispatcher();
  dispatcher.Register(TActionId::ClipDelete, [&deletes] { ++deletes; });
  dispatcher.Register(TActionId::FileSave, [&saves] { ++saves; });
  ActivatePage(TPageKind::History);
  QToolButton* button = HistoryButton(TActionId::ClipDelete);
  ASSERT_NE(button, nullptr);
  QAction* saveItem = ItemCaptioned(TMenuId::PopupTabHistory, "&Save ClipHistory as a Collection...");
  ASSERT_NE(saveItem, nullptr);
  EXPECT_TRUE(Form->DM()->Menu(TMenuId::PopupHistory)->actions().contains(Action(TActionId::ClipDelete)));
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(Action(TActionId::ClipDelete)->isEnabled());
  EXPECT_TRUE(saveItem->isEnabled());

  // The Recycle Bin is empty: nothing to delete, and it cannot be saved as a collection.
  ActivatePage(TPageKind::RecycleBin);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(Action(TActionId::ClipDelete)->isEnabled());
  EXPECT_FALSE(saveItem->isEnabled());

  ActivatePage(TPageKind::History);
  saveItem->trigger();
  button->click();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(deletes, 1);
  // A command not built yet stays disabled whatever its rule says.
  EXPECT_FALSE(Action(TActionId::Prefs)->isEnabled());  // its rule says always
}

TEST_F(FormVelmoraCommandsTest, APageSwitchRunsTheRulesOnce) {
  const int before = Form->DM()->UpdatePasses();
  ActivatePage(TPageKind::Clipboard);
  EXPECT_EQ(Form->DM()->UpdatePasses(), before + 1);
  ActivatePage(TPageKind::AllCollections);
  EXPECT_EQ(Form->DM()->UpdatePasses(), before + 2);
  QTest::qWait(50);  // and nothing polls meanwhile
  EXPECT_EQ(Form->DM()->UpdatePasses(), before + 2);
}

TEST_F(FormVelmoraCommandsTest, GlobalHotkeysAreShownButAreNoKeysOfTheProgram) {
  const QList<QAction*> keys = Form->DM()->ShortcutActions();
  for (TActionId id :
       {TActionId::VelPaste, TActionId::TrayVelPaste, TActionId::TrayVelType, TActionId::TrayRestore}) {
    SCOPED_TRACE(Action(id)->objectName().toStdString());
    EXPECT_TRUE(Action(id)->shortcut().isEmpty());
    EXPECT_FALSE(keys.contains(Action(id)));
  }
  EXPECT_EQ(Action(TActionId::VelPaste)->text(), "&VelPaste Now\tCtrl+Alt+V");
  EXPECT_EQ(Action(TActionId::TrayVelType)->text(), "VelT&ype\tCtrl+Alt+Q");
  EXPECT_EQ(Action(TActionId::TrayRestore)->text(), "Restore &Velmora");  // its hotkey is off by default
  EXPECT_TRUE(keys.contains(Action(TActionId::WordWrap)));
}

TEST_F(FormVelmoraCommandsTest, AHintSetAtRunTimeStaysWholeWhateverItHolds) {
  // A window title may hold the bar that once separated the two parts of a hint.
  Form->DM()->SetHint(TActionId::TrayVelPaste, "VelPaste into Inbox | Mail", "");
  EXPECT_EQ(Action(TActionId::TrayVelPaste)->toolTip(), "VelPaste into Inbox | Mail");
  EXPECT_EQ(Action(TActionId::TrayVelPaste)->statusTip(), "VelPaste into Inbox | Mail");
}

TEST_F(FormVelmoraCommandsTest, TheTrayMenuRunsItsCommandsThroughTheDispatcher) {
  const std::vector<platform::TTrayMenuItem>& menu = Tray.Menu();
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu.front().Caption, "Shut Down Velmora");
  const platform::TTrayMenuItem* restore = nullptr;
  const platform::TTrayMenuItem* reopen = nullptr;
  for (const platform::TTrayMenuItem& item : menu) {
    if (item.Default)
      restore = &item;
    if (!item.Children.empty())
      reopen = &item;
  }
  ASSERT_NE(restore, nullptr);
  EXPECT_EQ(restore->Caption, "Restore &Velmora");
  ASSERT_NE(reopen, nullptr);
  EXPECT_EQ(reopen->Caption, "&Reopen Velmora Collection");
  ASSERT_EQ(reopen->Children.size(), 1u);
  EXPECT_FALSE(reopen->Children[0].Enabled);

  const int restoreId = restore->Id;
  Form->hide();
  Tray.RightClick(0, 0);
  EXPECT_TRUE(Tray.ChooseMenuItem(restoreId));
  EXPECT_TRUE(Form->isVisible());
  Form->hide();
  Tray.Click();
  EXPECT_TRUE(Form->isVisible());
}

TEST_F(FormVelmoraCommandsTest, KeysReachTheCommandsAndTheListKeepsNoCopyKeyOfItsOwn) {
  Fixture.Copy("one");
  Form->show();
  Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  ActivatePage(TPageKind::History);

  // F11 anywhere in the window flips word wrap.
  const bool wrap = Fixture.Context.Prefs().WordWrap;
  Form->SheetHistory()->List()->setFocus();
  QTest::keyClick(Form->SheetHistory()->List(), Qt::Key_F11);
  EXPECT_NE(Fixture.Context.Prefs().WordWrap, wrap);
  EXPECT_EQ(Action(TActionId::WordWrap)->isChecked(), Fixture.Context.Prefs().WordWrap);

  // Ctrl+C in the list is the command's (not built yet: nothing happens), not the list view's own copy.
  QApplication::clipboard()->setText("untouched");
  QTest::keyClick(Form->SheetHistory()->List(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "untouched");

  int deletes = 0;
  Form->DM()->Dispatcher().Register(TActionId::ClipDelete, [&deletes] { ++deletes; });
  Form->DM()->UpdateNow();
  QTest::keyClick(Form->SheetHistory()->List(), Qt::Key_Delete);
  EXPECT_EQ(deletes, 1);
}

}  // namespace
}  // namespace velmora::shell::qt

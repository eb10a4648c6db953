// VelPaste and VelType in the main window: the keys that choose a clip or leave a mode, the VelType panel
// on the All Collections page, the caption, and the tray's commands following another application's window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTreeView>

#include "FormFixture.h"
#include "commands/PasteModes.h"
#include "commands/qt/DMVelmora.h"
#include "platform/ClipboardFormats.h"
#include "shell/qt/FrameTree.h"

namespace velmora::shell::qt {
namespace {

using commands::TActionId;

const platform::TWindowInfo kEditor{0x100, "Gedit", "notes | draft - gedit", {}, 200};

class FormVelmoraPasteTest : public TFormFixture {
 protected:
  void SetUp() override {
    Fixture.Windows.AddWindow(kEditor);
    TFormFixture::SetUp();
    Form->show();
    QApplication::processEvents();
  }
  void ActivatePage(TPageKind kind) {
    Form->Shell().Pages().Activate(*Form->Shell().Pages().FindKind(kind));
    QApplication::processEvents();
  }
  // The user works in the editor and presses a hotkey there.
  void HotkeyInEditor(int id) {
    Fixture.Windows.UserActivates(kEditor.Id);
    Form->HotkeyPressed(id);
    QApplication::processEvents();
  }
  TFrameTree* AllCollectionsTree() const { return Form->findChild<TFrameTree*>(); }
};

TEST_F(FormVelmoraPasteTest, CtrlEnterOnTheListCopiesTheClipOrPastesItInVelPasteMode) {
  Fixture.Copy("second");
  Fixture.Copy("first");
  ActivatePage(TPageKind::History);
  QListView* list = Form->SheetHistory()->List();
  list->setFocus();
  // No mode: the double-click action, which copies the current clip by default (with the ignore marker).
  list->setCurrentIndex(list->model()->index(1, 0));
  QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(*Fixture.PlatformClipboard.Peek(platform::kTextFormat), "second");
  EXPECT_TRUE(Fixture.PlatformClipboard.Has(platform::kIgnoreFormat));
  EXPECT_TRUE(Fixture.Keyboard.Presses().empty());

  HotkeyInEditor(commands::hotkey::VelPaste);
  EXPECT_EQ(Form->windowTitle(), "Velmora - VelPaste into notes | draft - gedit");
  EXPECT_TRUE(Form->CommandState().VelPasteMode);
  QTest::keyClick(list, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(Fixture.Keyboard.Chords(), std::vector<std::string>{"Ctrl+v"});
  EXPECT_EQ(*Fixture.PlatformClipboard.Peek(platform::kTextFormat), "second");
  EXPECT_EQ(Form->windowTitle(), "Velmora");
  // The program was shown before the hotkey: it stays.
  EXPECT_TRUE(Form->isVisible());
  // The paste did not become a new ClipHistory entry.
  Form->ClipboardChanged();
  EXPECT_EQ(HistoryRows(), (QStringList{"first", "second"}));  // not captured again either
}

TEST_F(FormVelmoraPasteTest, VelTypeOpensTheAllCollectionsPanelAndEscLeavesIt) {
  ActivatePage(TPageKind::History);
  HotkeyInEditor(commands::hotkey::VelType);
  EXPECT_EQ(Form->Shell().Pages().ActivePage().Kind, TPageKind::AllCollections);
  TFrameTree* tree = nullptr;
  for (TFrameTree* each : Form->findChildren<TFrameTree*>())
    if (each->VelTypeMode())
      tree = each;
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(Form->windowTitle(), "Velmora - VelType into notes | draft - gedit");
  EXPECT_EQ(Tray.Icon(), "insert-text");

  QTest::keyClick(tree->EditVelType(), Qt::Key_Escape);
  EXPECT_FALSE(tree->VelTypeMode());
  EXPECT_EQ(Form->windowTitle(), "Velmora");
  EXPECT_EQ(Tray.Icon(), "edit-paste");
  EXPECT_TRUE(Fixture.Keyboard.Presses().empty());
}

TEST_F(FormVelmoraPasteTest, TheTrayCommandsFollowTheLastWindowOfAnotherApplication) {
  QAction* velPaste = Form->DM()->Action(TActionId::TrayVelPaste);
  Form->DM()->UpdateNow();
  EXPECT_FALSE(velPaste->isEnabled());
  Fixture.Windows.UserActivates(kEditor.Id);
  QApplication::processEvents();
  EXPECT_TRUE(velPaste->isEnabled());
  EXPECT_EQ(velPaste->toolTip(), "VelPaste into notes | draft - gedit");
  EXPECT_EQ(velPaste->statusTip(), "VelPaste into notes | draft - gedit");
  EXPECT_EQ(Form->DM()->Action(TActionId::TrayVelType)->toolTip(), "VelType into notes | draft - gedit");

  Form->DM()->Run(TActionId::TrayVelPaste);
  EXPECT_TRUE(Form->CommandState().VelPasteMode);
  EXPECT_TRUE(Form->DM()->Action(TActionId::VelPaste)->isEnabled());

  Fixture.Windows.RemoveWindow(kEditor.Id);
  Form->DM()->UpdateNow();
  EXPECT_FALSE(velPaste->isEnabled());
}

}  // namespace
}  // namespace velmora::shell::qt

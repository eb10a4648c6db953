// The collection file commands in the main window, on the offscreen platform: the desktop's file dialogs
// and the program's message boxes as the user answers them, pages renamed by Save As, and a shutdown that
// asks about an unsaved collection.
#include "commands/qt/DMVelmora.h"
#include "shell/qt/CollectionFileCommandsQt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ShellFixture.h"
#include "commands/FileCommandMessages.h"
#include "components/qt/FormHistoryMenu.h"
#include "components/qt/Messenger.h"
#include "components/qt/QvPageControl.h"
#include "model/Clip.h"
#include "platform/fake/FakeTrayIcon.h"
#include "shell/qt/FormVelmora.h"

namespace velmora::commands::qt {

using shell::qt::TCollectionFileCommandsQt;
namespace {

using ::testing::ElementsAre;

// Runs Answer on the next modal dialog as soon as it is shown (the caller then enters its modal loop).
void AnswerNextModal(std::function<void(QWidget*)> answer) {
  // The caller blocks in the dialog's own event loop, so this timer, polled every 5 ms, fires
  // inside that loop. It has no parent and deletes itself once it has answered.
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
    QWidget* modal = QApplication::activeModalWidget();
    // Until the dialog is up, activeModalWidget is null or hidden, so the tick just waits for the
    // next one.
    if (modal == nullptr || !modal->isVisible())
      return;
    // Stopping before calling answer keeps answer to a single call, even while it runs nested
    // events.
    poll->stop();
    poll->deleteLater();
    answer(modal);
  });
  poll->start();
}

// Types Name into a file dialog and presses Enter.
void ChooseFile(QWidget* modal, const QString& name, QStringList* seen = nullptr) {
  auto* dialog = qobject_cast<QFileDialog*>(modal);
  // ASSERT in a void helper only returns from the helper; the failure is still recorded.
  ASSERT_NE(dialog, nullptr);
  if (seen != nullptr)
    *seen << dialog->windowTitle() << dialog->nameFilters() << dialog->defaultSuffix();
  // "fileNameEdit" is the name field of the widget-based QFileDialog used on the offscreen
  // platform.
  auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(edit, nullptr);
  edit->setText(name);
  // Return accepts the dialog with the typed name.
  QTest::keyClick(edit, Qt::Key_Return);
}

// Presses the message box's button with this caption.
void PressButton(QWidget* modal, const QString& caption) {
  for (QPushButton* button : modal->findChildren<QPushButton*>()) {
    // Compared with the full caption, including the '&' mnemonic.
    if (button->text() == caption) {
      button->click();
      return;
    }
  }
  // Records a failure without aborting; the dialog is left open.
  ADD_FAILURE() << "no button " << caption.toStdString();
}

class CollectionFileCommandsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the form is built, so both files lie in the fixture's scratch folder.
    Fixture.Context.Prefs().HistoryFile = Fixture.Folder.PathOf("Velmora ClipHistory.vmc");
    Fixture.Context.Prefs().RecycleFile = Fixture.Folder.PathOf("Velmora Recycle Bin.vmc");
    Form = std::make_unique<shell::qt::TFormVelmora>(Fixture.Context, Tray,
                                                     Fixture.Folder.PathOf("program") + "/");
    Commands = std::make_unique<TCollectionFileCommandsQt>(*Form, Fixture.Context);
    Form->Start(false, {});
  }
  void TearDown() override {
    // The commands were built on *Form, so they are destroyed before it.
    Commands.reset();
    Form.reset();
  }
  QString ActiveTabCaption() const {
    return QString::fromStdString(Form->Shell().Pages().ActivePage().Caption);
  }

  shell::testing::TShellFixture Fixture;
  // Declared after Fixture, so Fixture.Clock already exists when this is initialized.
  model::TScopedClock ModelClock{Fixture.Clock};
  platform::TFakeTrayIcon Tray;
  std::unique_ptr<shell::qt::TFormVelmora> Form;
  std::unique_ptr<TCollectionFileCommandsQt> Commands;
};

TEST_F(CollectionFileCommandsQtTest, SaveAsThroughTheDialogNamesTheFileAndRenamesTheTab) {
  Commands->New();
  // The model's caption (here) and the tab widget's caption (below) must agree.
  EXPECT_EQ(ActiveTabCaption(), "Untitled");
  const int tab = Form->Pages()->ActiveIndex();
  EXPECT_EQ(Form->Pages()->Page(tab)->Caption(), "Untitled");

  QStringList seen;
  const QString folder = QString::fromStdString(Fixture.Folder.Folder().string());
  // Queued before SaveAs, which does not return until the dialog is answered.
  AnswerNextModal([&](QWidget* modal) { ChooseFile(modal, folder + "/My.Notes", &seen); });
  Commands->SaveAs();
  EXPECT_EQ(seen,
            QStringList({"Save Velmora Collection", "Velmora Collection (*.vmc)", "All files (*)", "vmc"}));
  // "My.Notes" already has a dot, yet ".vmc" is still added.
  const std::string saved = Fixture.Folder.PathOf("My.Notes.vmc");
  EXPECT_EQ(Form->Shell().Pages().ActivePage().Collection->FileName(), saved)
      << "the extension is added to a name with a dot of its own";
  // The tab shows the name without the extension; its hint holds the full path.
  EXPECT_EQ(Form->Pages()->Page(tab)->Caption(), "My.Notes");
  EXPECT_EQ(Form->Pages()->Page(tab)->Hint(), saved);

  // The reopen list shows it in the Open button's drop-down.
  Commands->PopupOpen()->aboutToShow();
  ASSERT_FALSE(Commands->PopupOpen()->actions().isEmpty());
  EXPECT_TRUE(Commands->PopupOpen()->actions().first()->text().endsWith("My.Notes.vmc"));
  // And in the tray menu's Reopen submenu, whose entry reopens the file.
  const std::vector<platform::TTrayMenuItem> tray = Form->DM()->TrayMenuItems();
  // Found by caption, '&' included.
  const auto reopen = std::find_if(tray.begin(), tray.end(), [](const platform::TTrayMenuItem& item) {
    return item.Caption == "&Reopen Velmora Collection";
  });
  ASSERT_NE(reopen, tray.end());
  ASSERT_FALSE(reopen->Children.empty());
  EXPECT_TRUE(reopen->Children.front().Enabled);
  EXPECT_TRUE(QString::fromStdString(reopen->Children.front().Caption).endsWith("My.Notes.vmc"));
}

TEST_F(CollectionFileCommandsQtTest, TheMessageBoxesAnswerTheButtonThePartNames) {
  // Each pass shows the same question and presses a different button.
  TFileCommandDialogs dialogs(*Form, {});
  for (const auto& [caption, result] :
       std::vector<std::pair<QString, int>>{{"&Yes: Save", components::mrYes},
                                            {"&No: Don't Save", components::mrNo},
                                            {"&Cancel Close", components::mrCancel}}) {
    SCOPED_TRACE(caption.toStdString());
    QString title;
    AnswerNextModal([&](QWidget* modal) {
      title = modal->windowTitle();
      PressButton(modal, caption);
    });
    // ShowMessage returns the modal result of the pressed button.
    EXPECT_EQ(dialogs.ShowMessage(MsgCanClose("Notes")), result);
    EXPECT_EQ(title, "Close Velmora Collection");
  }
}

TEST_F(CollectionFileCommandsQtTest, ShutDownWithAnUnsavedCollectionAsksAndCancelKeepsTheProgramRunning) {
  // With automatic saving off, the modified collection is still unsaved when ShutDown runs.
  Fixture.Context.Prefs().CollectionAutoSave = false;
  Commands->New();
  model::TClipFile& collection = *Form->Shell().Pages().ActivePage().Collection;
  collection.Add<model::TClip>(nullptr, model::kPlainText, "unsaved");
  collection.MarkModified();
  // Counts readyToQuit emissions: 0 after Cancel, 1 after No.
  QSignalSpy quit(Form.get(), &shell::qt::TFormVelmora::readyToQuit);

  QString text;
  AnswerNextModal([&](QWidget* modal) {
    text = modal->windowTitle();
    PressButton(modal, "&Cancel Close");
  });
  Form->ShutDown();
  EXPECT_EQ(text, "Close Velmora Collection");
  EXPECT_EQ(quit.count(), 0);
  EXPECT_TRUE(collection.Modified());
  // Cancel leaves every page in place.
  EXPECT_EQ(Form->Shell().Pages().Count(), 5u);

  // "Don't Save" ends the shutdown without saving.
  AnswerNextModal([](QWidget* modal) { PressButton(modal, "&No: Don't Save"); });
  Form->ShutDown();
  EXPECT_EQ(quit.count(), 1);
}

TEST_F(CollectionFileCommandsQtTest, TheReopenListIsKeptWithTheWindowStateAndMaintainListOpensEntries) {
  const std::string notes = Fixture.Folder.PathOf("Notes.vmc");
  shell::testing::WriteCollectionFile(notes, {"note"});
  Commands->Commands().ReopenList().List().Add(notes);
  // Writes the reopen list to the hive; a fresh TReopenList reads it back to show it was kept.
  Form->SaveWindowState();
  TReopenList stored;
  stored.Load(Fixture.Hive);
  EXPECT_EQ(stored.List().Item(0), notes);

  // Maintain List: the entry selected and opened from the dialog opens on a page.
  QString column;
  // Selects the first entry and presses Open, then rejects the dialog so that Maintain returns.
  AnswerNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<components::qt::TFormHistoryMenu*>(modal);
    ASSERT_NE(dialog, nullptr);
    column = dialog->List()->headerItem()->text(0);
    dialog->List()->topLevelItem(0)->setSelected(true);
    dialog->BtnOpen()->click();
    dialog->reject();
  });
  Commands->Maintain();
  EXPECT_EQ(column, "Velmora Collection");
  // The opened file's page becomes active, captioned without ".vmc".
  EXPECT_EQ(ActiveTabCaption(), "Notes");
}

TEST_F(CollectionFileCommandsQtTest, TheAutomaticSaveTicksEveryTenSeconds) {
  EXPECT_TRUE(Commands->TimerAutoSave().isActive());
  // 10000 ms, i.e. every ten seconds.
  EXPECT_EQ(Commands->TimerAutoSave().interval(), 10000);
}

}  // namespace
}  // namespace velmora::commands::qt

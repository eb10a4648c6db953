// The help on screen, offscreen: the support dialog's texts and link, the About box's click areas and
// keys, and F1 and the Help buttons reaching the browser through a fake desktop, in dialogs, message boxes,
// menus and the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ScratchFolder.h"
#include "ShellFixture.h"
#include "commands/ActionTable.h"
#include "commands/Delimiters.h"
#include "commands/FileCommandMessages.h"
#include "commands/HelpTopics.h"
#include "commands/ProductInfo.h"
#include "commands/qt/AboutBox.h"
#include "commands/qt/DMVelmora.h"
#include "commands/qt/FormDelimiter.h"
#include "commands/qt/FormTechSupport.h"
#include "components/qt/Messenger.h"
#include "platform/DesktopServices.h"
#include "platform/fake/FakeDesktopServices.h"
#include "platform/fake/FakeTrayIcon.h"
#include "shell/qt/FormVelmora.h"
#include "shell/qt/HelpDesk.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::commands::qt {
namespace {

const std::string kHelpFolder = VELMORA_HELP_SOURCE_DIR;

std::string PageUrl(const std::string& pageAndAnchor) {
  return "file://" + platform::PercentEncode(kHelpFolder, "/") + "/" + pageAndAnchor;
}

// The QLabel texts of a widget, in the order they were made.
QStringList LabelTexts(const QWidget& widget) {
  QStringList texts;
  for (const QLabel* label : widget.findChildren<QLabel*>())
    texts << label->text();
  return texts;
}

TEST(TechSupportDialog, ShowsTheTextsTheAddressAndTheSystem) {
  std::vector<std::string> opened;
  const std::vector<std::string> lines{"   Velmora version: 1.1.1", "   Distribution: Debian GNU/Linux 12"};
  // The callback records each URL the form asks to open, instead of starting a browser.
  TFormTechSupport form(lines, [&opened](const std::string& url) { opened.push_back(url); });
  EXPECT_EQ(form.windowTitle(), "Velmora Technical Support");
  const QStringList texts = LabelTexts(form);
  for (const char* text :
       {"Please use the following email address for technical support and any other kind of feedback about "
        "Velmora:",
        "You are most welcome to ask us for assistance with any problems you may be experiencing with "
        "Velmora.",
        "We also greatly appreciate any other feedback you may have.  Feel free to write us telling us how "
        "much "
        "you like Velmora.  If you have any ideas to make it even better, let us know.",
        "Please mention the following information when writing:"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;

  EXPECT_EQ(form.LinkUrl(), "mailto:support@velmora.morvex.example?subject=Velmora%201.1.1");
  EXPECT_TRUE(form.LinkLabel()->text().contains(kSupportAddress));
  // The form opens its own LinkUrl whatever href the signal carries; here the href is empty.
  emit form.LinkLabel()->linkActivated(QString());
  EXPECT_EQ(opened, std::vector<std::string>{form.LinkUrl()});

  EXPECT_EQ(form.Memo()->toPlainText(), "   Velmora version: 1.1.1\n   Distribution: Debian GNU/Linux 12");
  EXPECT_TRUE(form.Memo()->isReadOnly());
  EXPECT_EQ(form.Memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
  // QFontInfo resolves the font actually used, not the one asked for.
  EXPECT_TRUE(QFontInfo(form.Memo()->font()).fixedPitch());
  // Enter closes it: OK is the default.
  form.show();
  QTest::keyClick(&form, Qt::Key_Return);
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(AboutBox, TheLowerRightOpensTheWebSiteAnyOtherPressCloses) {
  const struct {
    QPoint At;
    // The area that opens the site starts at x 151, y 301: (150, 320) and (300, 300) fall just
    // outside it, while (151, 301) and (449, 349) fall inside.
    bool OpensSite;
  } cases[] = {
      {{151, 301}, true},  {{449, 349}, true},  {{300, 320}, true}, {{10, 10}, false},
      {{150, 320}, false}, {{300, 300}, false}, {{449, 0}, false},  {{0, 349}, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(::testing::Message() << each.At.x() << "," << each.At.y());
    int opened = 0;
    // A fresh box for each point, because a press outside the area closes it.
    TAboutBox box([&opened] { ++opened; });
    box.show();
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, each.At);
    EXPECT_EQ(opened, each.OpensSite ? 1 : 0);
    // After opening the site the box stays open; any other press closes it.
    EXPECT_EQ(box.isVisible(), each.OpensSite);
  }
}

TEST(AboutBox, BorderlessPictureWithTheVersionAndEscCloses) {
  TAboutBox box({});
  EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
  // The window is exactly the size of its picture.
  EXPECT_EQ(box.size(), QSize(450, 350));
  const QLabel* image = box.findChild<QLabel*>("Image");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixmap().size(), QSize(450, 350));  // the picture is in the resources
  EXPECT_EQ(box.LabelVersion()->text(), QString::fromUtf8("Version 1.1.1 \u2013 15 February 2005"));
  box.show();
  // Esc closes the box as well as a press does.
  QTest::keyClick(&box, Qt::Key_Escape);
  EXPECT_FALSE(box.isVisible());
}

// The help desk over a bare window and a fake desktop.
class HelpDeskTest : public ::testing::Test {
 protected:
  // Scratch is declared before Desktop, so its folder already exists when Desktop is built.
  HelpDeskTest() : Desktop(Scratch.Folder().string()) {
    Window.resize(300, 200);
    Desk = new shell::qt::THelpDesk(Desktop, Window, kHelpFolder,
                                    [this](const std::string& message) { Errors.push_back(message); });
    Desk->Install();
  }

  velmora::testing::TScratchFolder Scratch;
  platform::TFakeDesktopServices Desktop;
  QWidget Window;
  shell::qt::THelpDesk* Desk;  // owned by Window
  std::vector<std::string> Errors;
};

TEST_F(HelpDeskTest, F1AndTheHelpButtonOfADialogOpenItsPage) {
  TFormDelimiter dialog(TDelimiterDialogKind::ClipMerge, nullptr, &Window);
  dialog.show();
  QPushButton* help = dialog.findChild<QPushButton*>("BtnHelp");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isEnabled());
  // Both the Help button and F1 on a child widget reach the dialog's page, so the same URL is
  // opened twice.
  help->click();
  QTest::keyClick(dialog.Radio(TDelimiterChoice::Comma), Qt::Key_F1);
  EXPECT_EQ(Desktop.OpenedUrls(),
            (std::vector<std::string>{PageUrl("merge.html#merge"), PageUrl("merge.html#merge")}));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(HelpDeskTest, TheHelpButtonOfAMessageBoxOpensItsContext) {
  components::qt::TMessenger messenger(&Window, MsgDelete("/tmp/a.vmc"));
  // Fires once Execute has entered its modal loop. ASSERT inside the lambda only leaves the
  // lambda.
  QTimer::singleShot(0, [] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    // F1 first, then the answer; the box stays open for the first.
    QTest::keyClick(box->focusWidget(), Qt::Key_F1);
    for (QPushButton* button : box->findChildren<QPushButton*>())
      if (button->text() == "&No")
        button->click();
  });
  messenger.Execute();
  components::qt::TMessenger tip(&Window, MsgTip());
  // The tip box has a Help button of its own, which opens a different topic; "Thanks" closes it.
  QTimer::singleShot(0, [] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    for (QPushButton* button : box->findChildren<QPushButton*>())
      if (button->text() == "&Help") {
        EXPECT_TRUE(button->isEnabled());
        button->click();
      }
    for (QPushButton* button : box->findChildren<QPushButton*>())
      if (button->text() == "Thanks")
        button->click();
  });
  tip.Execute();
  EXPECT_EQ(Desktop.OpenedUrls(),
            (std::vector<std::string>{PageUrl("collections.html#delete"), PageUrl("collections.html#save")}));
}

TEST_F(HelpDeskTest, F1OverAMenuItemOpensTheItemsPage) {
  TCommandDispatcher dispatcher;
  TDMVelmora dm(dispatcher);
  QMenu* menu = dm.Menu(TMenuId::PopupMain);
  // The menu is shown so that it takes the key events.
  menu->popup(QPoint(0, 0));
  // An item showing the action as it is; one with a help context of its own; a keyword action.
  for (const TActionId id : {TActionId::FileNew, TActionId::SequencePasteUp, TActionId::WordWrap}) {
    QAction* item = dm.Action(id);
    ASSERT_TRUE(menu->actions().contains(item)) << ActionInfo(id).Name;
    item->setEnabled(true);  // a menu does not make a disabled item active
    // F1 refers to the active item.
    menu->setActiveAction(item);
    QTest::keyClick(menu, Qt::Key_F1);
  }
  menu->hide();
  EXPECT_EQ(Desktop.OpenedUrls(),
            (std::vector<std::string>{PageUrl("collections.html#new"), PageUrl("pasting.html#sequence-up"),
                                      PageUrl("windows.html#word-wrap")}));
}

TEST_F(HelpDeskTest, AHeldF1OpensThePageOnce) {
  Window.show();
  QTest::keyClick(&Window, Qt::Key_F1);
  // The last argument marks the press as an autorepeat; the desk opens nothing for it.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(&Window, &repeat);
  EXPECT_EQ(Desktop.OpenedUrls(), std::vector<std::string>{PageUrl("index.html")});
}

TEST_F(HelpDeskTest, NoBrowserIsAMessageNamingThePage) {
  Desktop.SetOpenFails(true);
  Window.show();
  QTest::keyClick(&Window, Qt::Key_F1);
  // The error goes to the callback; no URL is recorded.
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("No web browser could be started"), std::string::npos);
  // The message names the page as a plain path, not as a file URL.
  EXPECT_NE(Errors[0].find(kHelpFolder + "/index.html"), std::string::npos);
}

TEST_F(HelpDeskTest, AFailureOverTheAboutBoxIsToldInTheBox) {
  Desktop.SetOpenFails(true);
  QString told;
  QTimer::singleShot(0, [&told] {
    QWidget* about = QApplication::activeModalWidget();
    ASSERT_NE(about, nullptr);
    // (300, 330) lies in the site area; the failure is shown by a message box inside the About
    // box, not through Errors.
    QTest::mouseClick(about, Qt::LeftButton, Qt::NoModifier, QPoint(300, 330));
    auto* message = about->findChild<QMessageBox*>();
    ASSERT_NE(message, nullptr);
    told = message->text();
    message->accept();
    // A press outside the area then closes the About box, so ShowAboutBox returns.
    QTest::mouseClick(about, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  });
  Desk->ShowAboutBox();
  EXPECT_TRUE(told.contains("No web browser could be started to show the Velmora web site"))
      << told.toStdString();
  EXPECT_TRUE(told.contains("https://velmora.morvex.example"));
  EXPECT_TRUE(Errors.empty());
}

// The main window with the pages shipped in the source tree.
TEST(HelpInTheMainWindow, TheHelpMenuAndF1InTheLists) {
  // The variable is set only for this test, so the form finds the help pages in the source tree.
  velmora::testing::TScopedEnv helpFolder("VELMORA_HELP_DIR", kHelpFolder);
  shell::testing::TShellFixture fixture;
  platform::TFakeTrayIcon tray;
  shell::qt::TFormVelmora form(fixture.Context, tray, fixture.Folder.PathOf("program") + "/");
  form.resize(720, 400);
  form.Start(false, {});
  // Brings the actions' enabled state up to date before it is read.
  form.DM()->UpdateNow();
  for (const TActionId id :
       {TActionId::HelpContents, TActionId::HelpStart, TActionId::HelpKeyboard, TActionId::HelpWeb,
        TActionId::HelpVersion, TActionId::HelpSupport, TActionId::HelpAbout})
    EXPECT_TRUE(form.DM()->Action(id)->isEnabled()) << ActionInfo(id).Name;
  form.DM()->Action(TActionId::HelpKeyboard)->trigger();
  // Keyboard opens a local page and Version opens a web address: the first two URLs.
  form.DM()->Action(TActionId::HelpVersion)->trigger();
  // The About box through its command, closed by a press on the picture.
  QTimer::singleShot(0, [] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), "AboutBox");
    // (20, 20) lies outside the site area, so the box closes without opening anything.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  });
  form.DM()->Action(TActionId::HelpAbout)->trigger();
  // The support dialog names this system's kernel.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TFormTechSupport*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Memo()->toPlainText().contains("   Kernel: Linux "));
    dialog->accept();
  });
  form.DM()->Action(TActionId::HelpSupport)->trigger();
  // F1 in the history list opens its focus page, the third URL.
  QTest::keyClick(form.SheetHistory()->List(), Qt::Key_F1);
  const std::vector<std::string>& opened = fixture.Desktop.OpenedUrls();
  // Three URLs: About and Support were closed without opening any.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], PageUrl("keyboard.html"));
  EXPECT_EQ(opened[1], "https://velmora.morvex.example/cgi-bin/version.pl?ver=5");
  EXPECT_EQ(opened[2], PageUrl("windows.html#focus"));
}

}  // namespace
}  // namespace velmora::commands::qt

// The message dialog on screen: its buttons, default and Escape, choices and edit box read back, a second
// showing from within the first, the desktop's font and colours, and its look.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "WidgetPictures.h"
#include "components/qt/Messenger.h"
#include "model/Errors.h"

namespace velmora::components::qt::test {
namespace {

// Runs Act on the dialog once it is on screen and returns what Execute answered. A dialog that Act does
// not close is closed after five seconds with -1, so that a fault fails the test instead of hanging it.
int ExecuteWith(TMessenger& messenger, std::function<void(TMessengerForm&)> act) {
  // OnShow is assigned again on each call, so a second ExecuteWith on the same messenger replaces
  // the act of the first. Both timers are parented to the form, so they die with it; the
  // zero-delay one runs once Execute's event loop is turning.
  messenger.OnShow = [act](TMessengerForm& form) {
    QTimer::singleShot(0, &form, [&form, act] { act(form); });
    QTimer::singleShot(5000, &form, [&form] { form.done(-1); });
  };
  return messenger.Execute();
}

// Settings index 0 here shows as form.Button(1) and index 1 as form.Button(2). So clicking
// Button(2) answers mrNo, the default true on "Yes" makes Enter answer mrYes, and the true on
// "Cancel Close" makes Escape answer mrCancel.
TMessengerSettings CanCloseSettings() {
  TMessengerSettings settings;
  settings.Caption = "Close Velmora Collection";
  settings.Lines = {"Save the changes to Notes.vmc?"};
  settings.BitmapType = TMessengerBitmapType::Confirmation;
  settings.Buttons[0] = MessengerButton("&Yes: Save", mrYes, true);
  settings.Buttons[1] = MessengerButton("&No: Don't Save", mrNo);
  settings.Buttons[2] = MessengerButton("&Cancel Close", mrCancel, false, true);
  return settings;
}

// Each row builds a fresh TMessenger and runs it once, so no row sees the state or the OnShow
// handler left by another row.
TEST(Messenger, ButtonsDefaultAndEscapeAnswer) {
  struct TCase {
    const char* Name;
    TMessengerSettings Settings;
    std::function<void(TMessengerForm&)> Act;
    int Expected;
  };
  const TCase cases[] = {
      {"click No", CanCloseSettings(),
       [](TMessengerForm& f) { QTest::mouseClick(f.Button(2), Qt::LeftButton); }, mrNo},
      {"Enter presses the default", CanCloseSettings(),
       [](TMessengerForm& f) { QTest::keyClick(&f, Qt::Key_Return); }, mrYes},
      {"Escape presses the cancel button", CanCloseSettings(),
       [](TMessengerForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }, mrCancel},
      {"the window's close button answers as Escape", CanCloseSettings(),
       [](TMessengerForm& f) { f.close(); }, mrCancel},
      {"Alt and the accelerator", CanCloseSettings(),
       [](TMessengerForm& f) {
         f.activateWindow();  // accelerators work in the active window
         // An ASSERT inside the lambda only leaves the lambda. If the window never becomes active,
         // the dialog stays open until the five-second timer closes it with -1, and the row fails
         // on the expected mrNo.
         ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
         QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
       },
       mrNo},
      {"error box: Enter", ErrorMessengerSettings(),
       [](TMessengerForm& f) { QTest::keyClick(&f, Qt::Key_Enter); }, mrCancel},
      {"plain box: Escape without a cancel button", TMessengerSettings{},
       [](TMessengerForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }, mrCancel},
      {"plain box: OK", TMessengerSettings{}, [](TMessengerForm& f) { f.Button(1)->click(); }, mrOk},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TMessenger messenger(nullptr, row.Settings);
    EXPECT_EQ(ExecuteWith(messenger, row.Act), row.Expected);
    // Execute does not return while the dialog is open, and after it returns Form() is null again,
    // so the on-screen form exists only during the call.
    EXPECT_EQ(messenger.Form(), nullptr);
  }
}

TEST(Messenger, FocusStartsOnTheDefaultButtonOrTheEdit) {
  TMessenger messenger(nullptr, CanCloseSettings());
  QString focused;  // the dialog is gone once Execute returns
  ExecuteWith(messenger, [&](TMessengerForm& form) {
    focused = form.focusWidget() != nullptr ? form.focusWidget()->objectName() : QString();
    // With the three buttons from CanCloseSettings the form holds Button(1) to Button(3).
    // Button(4) is null, and the settings' default, index 0, is Button(1).
    EXPECT_TRUE(form.Button(1)->isDefault());
    EXPECT_EQ(form.Button(4), nullptr);
    form.reject();
  });
  EXPECT_EQ(focused, QStringLiteral("Button1"));

  // Settings() is changed on the same messenger between two showings, so the second Execute builds
  // its form from the changed settings.
  messenger.Settings().Edit.Visible = true;
  messenger.Settings().Edit.Text = "old name";
  ExecuteWith(messenger, [&](TMessengerForm& form) {
    EXPECT_EQ(form.focusWidget(), form.Edit());
    EXPECT_EQ(form.Edit()->selectedText(), QStringLiteral("old name"));
    form.reject();
  });
}

TEST(Messenger, OkTakesTheChoiceAndTextAndCancelKeepsThePreviousOnes) {
  TMessengerSettings settings;
  settings.Choices = {"&First", "&Second", "&Third"};
  settings.ChoiceIndex = 0;
  settings.Edit.Visible = true;
  settings.Edit.Text = "before";
  // The expectation below shows that clicking this button answers mrCancel, although its result
  // field is given as mrNone.
  settings.Buttons[1] = {TButtonKind::Cancel, "", "", mrNone, false, true, true, true};
  TMessenger messenger(nullptr, settings);

  // Builds an act that picks the third choice, types "after" and then clicks the given form
  // button. So the two runs differ only in which button closes the dialog.
  const auto pickThirdAndType = [](int button) {
    return [button](TMessengerForm& form) {
      EXPECT_TRUE(form.ChoiceButtons()[0]->isChecked());
      form.ChoiceButtons()[2]->click();
      form.Edit()->setText(QStringLiteral("after"));
      form.Button(button)->click();
    };
  };
  // Cancel runs first. The check at the start of the next act then proves the cancelled pick of
  // choice 2 was not stored: choice 0 is still checked on the second showing.
  EXPECT_EQ(ExecuteWith(messenger, pickThirdAndType(2)), mrCancel);
  EXPECT_EQ(messenger.ChoiceIndex(), 0);
  EXPECT_EQ(messenger.EditText(), "before");

  EXPECT_EQ(ExecuteWith(messenger, pickThirdAndType(1)), mrOk);
  EXPECT_EQ(messenger.ChoiceIndex(), 2);
  EXPECT_EQ(messenger.EditText(), "after");
}

TEST(Messenger, ChoiceAndTextCanBeSetWhileTheDialogIsOpen) {
  TMessengerSettings settings;
  settings.Choices = {"a", "b"};
  settings.Edit.Visible = true;
  TMessenger messenger(nullptr, settings);
  ExecuteWith(messenger, [&](TMessengerForm& form) {
    // Setters and getters on the messenger reach the open form. SetChoiceIndex checks the radio
    // button, and EditText reads what is in the edit box at that moment.
    messenger.SetChoiceIndex(1);
    EXPECT_TRUE(form.ChoiceButtons()[1]->isChecked());
    try {
      // With two choices the valid indexes are 0 and 1, so 2 throws EVelmoraError. The previous
      // choice, 1, stays in force.
      messenger.SetChoiceIndex(2);
      ADD_FAILURE() << "no error for a choice past the end";
    } catch (const EVelmoraError& error) {
      EXPECT_STREQ(error.what(), "TMessengerForm.ChoiceIndex out of bounds");
    }
    EXPECT_EQ(messenger.ChoiceIndex(), 1);
    messenger.SetEditText("set while open");
    EXPECT_EQ(form.Edit()->text(), QStringLiteral("set while open"));
    form.Edit()->setText(QStringLiteral("typed"));
    EXPECT_EQ(messenger.EditText(), "typed");
    form.Button(1)->click();
  });
  // In a default box Button(1) answers mrOk, as the plain-box row above shows, so the typed text
  // is kept after the dialog closes.
  EXPECT_EQ(messenger.EditText(), "typed");
}

TEST(Messenger, ASecondShowingFromWithinTheFirstLeavesTheFirstOnScreen) {
  TMessenger messenger(nullptr, CanCloseSettings());
  int showings = 0;
  int inner = -1;
  bool outerStillShown = false;
  // OnShow runs once per showing. The first showing starts a nested Execute from a timer, and the
  // second showing answers Escape. After the inner call returns, the outer form must again be
  // Form() and still visible before it is closed with No.
  messenger.OnShow = [&](TMessengerForm& form) {
    if (++showings == 1) {
      // From a timer, as an automation call or a second message would arrive.
      QTimer::singleShot(0, &form, [&] {
        inner = messenger.Execute();
        outerStillShown = messenger.Form() == &form && form.isVisible();
        QTest::mouseClick(form.Button(2), Qt::LeftButton);
      });
    } else {
      QTimer::singleShot(0, &form, [&form] { QTest::keyClick(&form, Qt::Key_Escape); });
    }
    QTimer::singleShot(5000, &form, [&form] { form.done(-1); });
  };
  // Outer mrNo, inner mrCancel and two showings in all show that the inner dialog did not disturb
  // the outer one.
  EXPECT_EQ(messenger.Execute(), mrNo);
  EXPECT_EQ(inner, mrCancel);
  EXPECT_TRUE(outerStillShown);
  EXPECT_EQ(showings, 2);
}

TEST(Messenger, ALongMessageWrapsWithinSixtyPercentOfTheScreen) {
  TAppearance appearance;
  TMessenger messenger;
  // One unbroken run of 400 characters, then a space and 50 more.
  messenger.SetText(std::string(400, 'x') + " " + std::string(50, 'y'));
  TMessengerForm form(messenger, nullptr);
  const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
  // Integer share of the available width, for example 1920 * 6 / 10 = 1152 pixels. A label taller
  // than one font line means the text wrapped instead of widening the form.
  EXPECT_LE(form.width(), screenWidth * 6 / 10);
  EXPECT_GT(form.MessageLabel()->height(), form.MessageLabel()->fontMetrics().height());
}

TEST(Messenger, FollowsTheDesktopsFontAndDarkColours) {
  TAppearance appearance;
  QApplication::setPalette(TAppearance::DarkPalette());
  QFont large = TestFont(14);
  QApplication::setFont(large);
  TMessenger messenger(nullptr, ErrorMessengerSettings());
  messenger.SetText("Cannot print because there are no printers installed on your computer.");
  TMessengerForm form(messenger, nullptr);
  EXPECT_EQ(form.font().pointSize(), 14);
  // The button grows with the larger font rather than cutting its caption.
  EXPECT_GE(form.Button(1)->width(), form.Button(1)->sizeHint().width());
  const QImage picture = Render(form);
  // The pixel is taken two pixels in from the bottom-left corner, away from the text. Its
  // lightness must stay below 80 on the 0 to 255 scale.
  const QColor background = picture.pixelColor(2, picture.height() - 2);
  EXPECT_LT(background.lightness(), 80) << background.name().toStdString();
  EXPECT_EQ(form.MessageLabel()->palette().color(QPalette::WindowText), QColor(0xEE, 0xEE, 0xEE));
}

TEST(Messenger, AGaugeAndAGlyphShowAsSet) {
  TMessengerSettings settings;
  settings.Lines = {"Downloading"};
  // The expectations below read 50 back as the value, 200 as the maximum and 25 as the gauge's
  // height.
  settings.Gauge = {true, 0, 200, 50, 25, "Progress", 0xFFFFFF, 0xFF0000};
  TMessenger messenger(nullptr, settings);
  // Glyph index 1 lands on form.Button(1), the same numbering the form uses for its buttons.
  messenger.SetButtonGlyph(1, QIcon(QPixmap(8, 8)));
  TMessengerForm form(messenger, nullptr);
  ASSERT_NE(form.Gauge(), nullptr);
  EXPECT_EQ(form.Gauge()->value(), 50);
  EXPECT_EQ(form.Gauge()->maximum(), 200);
  EXPECT_EQ(form.Gauge()->height(), 25);
  EXPECT_FALSE(form.Button(1)->icon().isNull());
  EXPECT_EQ(form.Image(), nullptr);
}

TEST(Messenger, LooksAsStored) {
  TAppearance appearance;
  TMessenger messenger(nullptr, CanCloseSettings());
  messenger.SetFont(TestFont());
  // The first line holds quotes, an ampersand and angle brackets, so the stored picture also
  // covers how these characters are drawn.
  messenger.Settings().Lines = {"The Velmora Collection \"Notes & <Ideas>.vmc\" has changed.",
                                "Save the changes before closing it?"};
  TMessengerForm form(messenger, nullptr);
  ExpectLooksAsStored(Render(form), QStringLiteral("messenger"));
}

}  // namespace
}  // namespace velmora::components::qt::test

// The page control from the keyboard: Ctrl+Tab, Ctrl+Shift+Tab and Alt+digit anywhere in the window, the
// focus each page keeps, the arrow keys on the focused strip, and tooltips of shortened captions.
#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>

#include "PageControlFixture.h"

namespace velmora::components::qt::test {
namespace {

using PageKeysTest = PageControlWidgetTest;

TEST_F(PageKeysTest, WindowKeysSwitchPagesAndEachPageKeepsItsFocus) {
  AddPages({"Clipboard", "ClipHistory", "All Collections", "Recycle Bin"});
  Pages->Page(2)->SetEnabled(false);
  Show();
  Pages->SetActiveIndex(0);
  Edit(0)->setFocus();
  struct Step {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Active;
  };
  const Step steps[] = {
      {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
      {"Ctrl+Tab skips the disabled page", Qt::Key_Tab, Qt::ControlModifier, 3},
      {"Ctrl+Shift+Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 1},
      {"Alt+1", Qt::Key_1, Qt::AltModifier, 0},
      {"Alt+4", Qt::Key_4, Qt::AltModifier, 3},
      {"Alt+3: a disabled page", Qt::Key_3, Qt::AltModifier, 3},
      {"Alt+7: past the last page", Qt::Key_7, Qt::AltModifier, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Name);
    QTest::keyClick(QApplication::focusWidget(), step.Key, step.Modifiers);
    EXPECT_EQ(Pages->ActiveIndex(), step.Active);
    // The shown page's line edit has the focus, and saw none of the keys.
    EXPECT_EQ(QApplication::focusWidget(), Edit(step.Active));
    EXPECT_EQ(Edit(step.Active)->text(), QString::fromStdString(Pages->Page(step.Active)->Caption()));
  }

  // A page remembers where its focus was.
  auto* second = new QLineEdit;
  Pages->Sheet(Pages->Page(0))->layout()->addWidget(second);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
  second->setFocus();
  QTest::keyClick(second, Qt::Key_2, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(PageKeysTest, TheFocusedStripMovesThroughTheTabsWithTheArrowKeys) {
  AddPages({"Clipboard", "ClipHistory", "Recycle Bin"});
  Show();
  Pages->SetActiveIndex(0);
  Pages->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Pages, Qt::Key_Right);
  QTest::keyClick(Pages, Qt::Key_Right);
  EXPECT_EQ(Pages->ActiveIndex(), 2);
  EXPECT_TRUE(Pages->hasFocus());  // the strip keeps the focus while the user looks through the pages
  QTest::keyClick(Pages, Qt::Key_Home);
  EXPECT_EQ(Pages->ActiveIndex(), 0);
  QTest::keyClick(Pages, Qt::Key_Down);
  ASSERT_NE(Pages->TabListMenu(), nullptr);
  Pages->TabListMenu()->close();
}

TEST_F(PageKeysTest, AShortenedCaptionShowsInFullAsTooltipAndTheHintGoesToTheStatusBar) {
  AddPages({"Clipboard"});
  TQvTabPage* page = Pages->AddPage("A collection whose name is much too long for one tab of the strip");
  Pages->SetHint(page, "|/home/ann/Snippets/A collection whose name is much too long.vmc");
  Show();
  QSignalSpy hints(Pages, &TQvPageControl::StatusHintChanged);
  ASSERT_TRUE(page->Layout().Elided);
  EXPECT_TRUE(QString::fromStdString(page->Layout().ShownCaption).endsWith(QChar(0x2026)));
  const QPoint point = PointOfTab(1);
  Mouse(QEvent::MouseMove, point);
  ASSERT_EQ(hints.size(), 1);
  EXPECT_EQ(hints[0][0].toString(), "/home/ann/Snippets/A collection whose name is much too long.vmc");
  QHelpEvent help(QEvent::ToolTip, point, Pages->mapToGlobal(point));
  QApplication::sendEvent(Pages, &help);
  EXPECT_EQ(QToolTip::text(), QString::fromStdString(page->Caption()));
}

TEST_F(PageKeysTest, PagesComeAndGoWithTheirSheets) {
  AddPages({"Clipboard", "ClipHistory"});
  Show();
  Pages->SetActiveIndex(1);
  QPointer<QLineEdit> edit = Edit(1);
  QSignalSpy listChanged(Pages, &TQvPageControl::TabListChanged);
  Pages->RemovePage(Pages->Page(1));
  EXPECT_TRUE(edit.isNull());
  EXPECT_EQ(Pages->ActivePage(), nullptr);
  // A sheet destroyed from outside takes its page along.
  delete Pages->Sheet(Pages->Page(0));
  EXPECT_EQ(Pages->PageCount(), 0);
  EXPECT_EQ(listChanged.size(), 2);
  Pages->AddPage("Again");
  EXPECT_EQ(Pages->PageOf(Pages->Sheet(Pages->Page(0))), Pages->Page(0));
}

}  // namespace
}  // namespace velmora::components::qt::test

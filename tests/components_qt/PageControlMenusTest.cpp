// The window menu listing the pages, and the strip at the bottom of the control.
#include <QMenu>

#include "PageControlFixture.h"

namespace velmora::components::qt::test {
namespace {

using PageMenusTest = PageControlWidgetTest;

QStringList Texts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions())
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

TEST_F(PageMenusTest, TheWindowMenuListsTenPagesAfterItsOwnItemsAndPages) {
  QStringList captions;
  for (int i = 0; i < 12; ++i)
    captions << QStringLiteral("P%1").arg(i);
  AddPages(captions);
  Show();
  Pages->SetActiveIndex(0);
  QMenu window;
  window.addAction("Cascade");
  Pages->SetWindowMenu(&window);
  emit window.aboutToShow();
  QStringList texts = Texts(window);
  ASSERT_EQ(texts.size(), 14);
  EXPECT_EQ(texts.mid(0, 3), (QStringList{"Cascade", "-", "&1 P0\tAlt+1"}));
  EXPECT_EQ(texts.back(), "&Show following tabs");

  // Opened again, the list is rebuilt rather than appended; the paging entry opens the next page.
  emit window.aboutToShow();
  EXPECT_EQ(Texts(window).size(), 14);
  window.actions().back()->trigger();
  QApplication::processEvents();
  texts = Texts(window);
  EXPECT_EQ(texts[2], "Show &preceding tabs");
  EXPECT_EQ(texts[4], "&1 P2\tAlt+3");
  window.close();
  window.actions()[4]->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Pages->ActiveIndex(), 2);
}

TEST_F(PageMenusTest, AtTheBottomTheStripIsBelowThePages) {
  AddPages({"Clipboard", "ClipHistory"});
  Show();
  Pages->Model().SetTabPosition(TTabPosition::Bottom);
  const int strip = Pages->Model().StripHeight();
  EXPECT_EQ(Pages->Sheet(Pages->Page(0))->geometry(), QRect(0, 0, Pages->width(), Pages->height() - strip));
  const TTabRect tab = Pages->Model().TabRect(1);
  const QPoint point(tab.Left + 10, tab.Bottom - 8);
  Mouse(QEvent::MouseButtonPress, point);
  Mouse(QEvent::MouseButtonRelease, point);
  EXPECT_EQ(Pages->ActiveIndex(), 1);
  // The active tab reaches up to the pages, over the base line.
  EXPECT_EQ(Grab().pixelColor(tab.Left + 5, Pages->Model().BaseLineY()),
            ToQColor(Pages->Model().Colors().Background(TTabState::Active)));
}

}  // namespace
}  // namespace velmora::components::qt::test

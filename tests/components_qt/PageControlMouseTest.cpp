// The page control under the mouse: clicks, dragging tabs with scrolling at the edges, the overflow
// buttons, hot tracking and the tab list popup.
#include <QSignalSpy>
#include <QTimer>

#include "PageControlFixture.h"

namespace velmora::components::qt::test {
namespace {

using PageMouseTest = PageControlWidgetTest;

TEST_F(PageMouseTest, AClickShowsThePageOfTheTab) {
  AddPages({"Clipboard", "ClipHistory", "Recycle Bin"});
  Show();
  // The spy is attached before SetActiveIndex(0), so it records that change as well as the click:
  // two emissions in all.
  QSignalSpy changed(Pages, &TQvPageControl::Changed);
  Pages->SetActiveIndex(0);
  Mouse(QEvent::MouseButtonPress, PointOfTab(2));
  Mouse(QEvent::MouseButtonRelease, PointOfTab(2));
  EXPECT_EQ(Pages->ActiveIndex(), 2);
  EXPECT_TRUE(Pages->Sheet(Pages->Page(2))->isVisible());
  EXPECT_FALSE(Pages->Sheet(Pages->Page(0))->isVisible());
  ASSERT_EQ(changed.size(), 2);
  EXPECT_EQ(changed[1][0].toInt(), 0);
  // The sheet covers the area under the strip.
  EXPECT_EQ(Pages->Sheet(Pages->Page(2))->geometry(), QRect(0, Pages->Model().StripHeight(), Pages->width(),
                                                            Pages->height() - Pages->Model().StripHeight()));
}

TEST_F(PageMouseTest, DraggingATabToTheRightEdgeCarriesItAlongAndScrolls) {
  AddPages(
      {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Eleven", "Twelve"});
  // Twelve pages in a 300-pixel window do not fit, which the overflow assertion makes a
  // precondition of the drag.
  Window->resize(300, 160);
  Show();
  Pages->SetActiveIndex(0);
  ASSERT_TRUE(Pages->Model().Overflow());
  QSignalSpy listChanged(Pages, &TQvPageControl::TabListChanged);
  Mouse(QEvent::MouseButtonPress, PointOfTab(1));
  // Moving the pressed tab five pixels past tab 2's point swaps the two tabs while the drag is
  // still going: One, Three, Two.
  Mouse(QEvent::MouseMove, PointOfTab(2) + QPoint(5, 0));
  EXPECT_EQ(Captions().mid(0, 3), (QStringList{"One", "Three", "Two"}));
  // The mouse is held four pixels inside the right end of the visible strip. The fake timer is
  // then advanced 400 + 100 * 20 = 2400 ms, which the checks after the release need to have
  // carried "Two" to the last place.
  Mouse(QEvent::MouseMove, QPoint(Pages->Model().VisibleWidth() - 4, 12));
  Timer->Advance(400 + 100 * 20);
  Mouse(QEvent::MouseButtonRelease, QPoint(Pages->Model().VisibleWidth() - 4, 12));
  EXPECT_EQ(Captions().back(), "Two");
  EXPECT_EQ(Pages->ActivePage()->Caption(), "Two");
  EXPECT_FALSE(Pages->Model().CanScrollRight());
  EXPECT_TRUE(Pages->Sheet(Pages->ActivePage())->isVisible());
  EXPECT_GE(listChanged.size(), 2);
}

TEST_F(PageMouseTest, TheOverflowButtonsScrollAndRepeatWhileHeld) {
  AddPages(
      {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Eleven", "Twelve"});
  Window->resize(300, 160);
  Show();
  const QPoint right = PointOfButton(kHitScrollRight);
  Mouse(QEvent::MouseMove, right);
  Mouse(QEvent::MouseButtonPress, right);
  // The press scrolls at once by 20, before any timer step. Advancing 440 ms while the button is
  // held brings the offset to 60, and after the release a further 400 ms leaves it at 60, so the
  // repeat ends with the button.
  EXPECT_EQ(Pages->Model().ScrollOffset(), 20);
  EXPECT_TRUE(Pages->Model().ButtonPressed(kHitScrollRight));
  Timer->Advance(400 + 40);
  EXPECT_EQ(Pages->Model().ScrollOffset(), 60);
  Mouse(QEvent::MouseButtonRelease, right);
  Timer->Advance(400);
  EXPECT_EQ(Pages->Model().ScrollOffset(), 60);
  EXPECT_EQ(Pages->ActiveIndex(), -1);  // scrolling selects nothing
}

TEST_F(PageMouseTest, TheTabUnderTheMouseIsDrawnHot) {
  AddPages({"Clipboard", "ClipHistory"});
  Show();
  Pages->SetActiveIndex(0);
  // The probe is eight pixels below the caption point, so it samples the tab's background rather
  // than its text.
  const QPoint probe = PointOfTab(1) + QPoint(0, 8);  // on the body, below the caption
  const QColor normal = Grab().pixelColor(probe);
  Mouse(QEvent::MouseMove, PointOfTab(1));
  EXPECT_EQ(Pages->Model().HotIndex(), 1);
  EXPECT_EQ(Grab().pixelColor(probe), ToQColor(Pages->Model().Colors().Background(TTabState::Hot)));
  EXPECT_NE(Grab().pixelColor(probe), normal);
  // A Leave event clears the hot tab, and the probe returns to the colour it had before the move.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Pages, &leave);
  EXPECT_EQ(Grab().pixelColor(probe), normal);
}

TEST_F(PageMouseTest, TheTabListPagesThroughManyTabs) {
  QStringList captions;
  for (int i = 0; i < 30; ++i)
    captions << QStringLiteral("Page %1").arg(i);
  AddPages(captions);
  Window->resize(300, 160);
  Show();
  Pages->SetActiveIndex(0);
  const QPoint list = PointOfButton(kHitTabList);
  Mouse(QEvent::MouseButtonPress, list);
  Mouse(QEvent::MouseButtonRelease, list);
  QMenu* menu = Pages->TabListMenu();
  ASSERT_NE(menu, nullptr);
  QList<QAction*> actions;
  // Separators are left out, so the indexes below count only page and paging entries.
  for (QAction* action : menu->actions())
    if (!action->isSeparator())
      actions << action;
  ASSERT_EQ(actions.size(), 21);
  EXPECT_EQ(actions[0]->text(), "&1 Page 0\tAlt+1");
  EXPECT_TRUE(actions[0]->isChecked());
  EXPECT_EQ(actions[20]->text(), "&Show following tabs");

  actions[20]->trigger();
  QApplication::processEvents();
  // The menu is read again after paging instead of reusing the earlier pointer, and its entries
  // are collected anew.
  menu = Pages->TabListMenu();
  ASSERT_NE(menu, nullptr);
  actions.clear();
  for (QAction* action : menu->actions())
    if (!action->isSeparator())
      actions << action;
  EXPECT_EQ(actions[0]->text(), "Show &preceding tabs");
  EXPECT_EQ(actions[1]->text(), "&1 Page 10");
  actions.back()->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Pages->ActiveIndex(), 29);
}

TEST_F(PageMouseTest, ARightClickOpensThePagesOwnMenu) {
  AddPages({"Clipboard", "ClipHistory"});
  Show();
  QMenu own;
  own.addAction("Close");
  QMenu fallback;
  // Page 1 has its own menu as well as the control's default one, and the page's own menu is the
  // one shown.
  Pages->SetPagePopupMenu(Pages->Page(1), &own);
  Pages->SetDefaultPopupMenu(&fallback);
  QMenu* shown = nullptr;
  bool hot = false;
  // A zero-delay timer runs only inside an event loop. So shown and hot being set by the checks
  // below means the popup runs its own loop while the right-button events are delivered. The tab
  // is hot while its menu is open and normal after the menu closes.
  QTimer::singleShot(0, [&] {
    shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    hot = Pages->Model().StateOf(1) == TTabState::Hot;
    if (shown)
      shown->close();
  });
  Mouse(QEvent::MouseButtonPress, PointOfTab(1), Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, PointOfTab(1), Qt::RightButton);
  EXPECT_EQ(shown, &own);
  EXPECT_TRUE(hot);
  EXPECT_EQ(Pages->Model().StateOf(1), TTabState::Normal);
}

}  // namespace
}  // namespace velmora::components::qt::test

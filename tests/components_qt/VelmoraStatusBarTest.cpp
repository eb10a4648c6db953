// The status bar on screen: panel texts, descriptions under the mouse, status tips of a main window, and
// its look at single and double pixel density.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStatusTipEvent>
#include <QTest>
#include <memory>

#include "WidgetPictures.h"
#include "components/qt/VelmoraStatusBar.h"

namespace velmora::components::qt::test {
namespace {

class StatusBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Window = std::make_unique<QMainWindow>();
    Bar = new TVelmoraStatusBar(Window.get());
    Window->setStatusBar(Bar);
    Window->resize(500, 200);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  }
  std::string Hint() const { return Bar->Panels().Panels().back().Text; }

  TAppearance Appearance;
  std::unique_ptr<QMainWindow> Window;
  TVelmoraStatusBar* Bar = nullptr;
};

TEST_F(StatusBarTest, TheMouseOverAPanelShowsWhatItIsForUntilTheNextHint) {
  Bar->ShowHint("Ready");
  QTest::mouseMove(Bar, Bar->PanelRect(1).center());
  EXPECT_EQ(Hint(), "Size of the clip in bytes");
  QTest::mouseMove(Bar, Bar->PanelRect(3).center());
  EXPECT_EQ(Hint(), ":-)");
  Bar->ShowHint("Copy|Copy the clip to the clipboard");
  EXPECT_EQ(Hint(), "Copy the clip to the clipboard");
}

TEST_F(StatusBarTest, StatusTipsOfTheWindowReachTheHintPanel) {
  QStatusTipEvent tip(QStringLiteral("Open a Velmora Collection"));
  QApplication::sendEvent(Window.get(), &tip);
  EXPECT_EQ(Hint(), "Open a Velmora Collection");
  QStatusTipEvent cleared{QString()};
  QApplication::sendEvent(Window.get(), &cleared);
  EXPECT_EQ(Hint(), "");
}

TEST_F(StatusBarTest, PanelsSitSideBySideAndScaleToDoubleDensity) {
  EXPECT_EQ(Bar->PanelRect(0), QRect(0, 0, 90, Bar->height()));
  EXPECT_EQ(Bar->PanelRect(2), QRect(150, 0, 60, Bar->height()));
  EXPECT_EQ(Bar->PanelRect(3), QRect(210, 0, Bar->width() - 210, Bar->height()));
  EXPECT_GE(Bar->height(), Bar->fontMetrics().height());

  // The sunken edge of the size panel lies at x 91 (its left edge plus one), at twice that with double
  // density.
  const QImage single = Render(*Bar, 1.0);
  const QImage twice = Render(*Bar, 2.0);
  const QRgb edge = Bar->palette().color(QPalette::Mid).rgb();
  EXPECT_EQ(single.pixel(91, Bar->height() / 2), edge);
  EXPECT_EQ(twice.pixel(2 * 91, Bar->height()), edge);
  EXPECT_NE(twice.pixel(2 * 91 + 4, Bar->height()), edge);
}

TEST_F(StatusBarTest, LooksAsStored) {
  Window->resize(420, 120);
  Bar->ShowPosition(12, 7);
  Bar->ShowSize(1048);
  Bar->ShowClipCount(87);
  Bar->ShowHint("Remove all Velmora Collections from the Reopen menu");
  QApplication::processEvents();
  ExpectLooksAsStored(Render(*Bar), QStringLiteral("status-bar"));
}

}  // namespace
}  // namespace velmora::components::qt::test

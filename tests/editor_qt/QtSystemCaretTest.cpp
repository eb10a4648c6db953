// The painted stand-in for the system caret: it blinks at the desktop's rate, and the owner's paint passes,
// which take it off and put it back, do not restart the blinking.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "editor/qt/QtSystemCaret.h"

namespace velmora::editor::qt {
namespace {

class QtSystemCaretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FFlashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(100);
  }
  void TearDown() override { QApplication::setCursorFlashTime(FFlashTime); }

  // What a paint pass of the owner does to a caret that is shown: off, and on again.
  void PaintPass(TQtSystemCaret& caret) {
    caret.SetPainting(true);
    caret.Destroy();
    caret.Create(2, 16);
    caret.MoveTo(10, 4);
    caret.Show();
    caret.SetPainting(false);
  }

  int FFlashTime = 0;
};

TEST_F(QtSystemCaretTest, BlinksAcrossPaintPasses) {
  int repaints = 0;
  TQtSystemCaret caret([&repaints](const QRect&) { ++repaints; });
  ASSERT_TRUE(caret.Create(2, 16));
  caret.MoveTo(10, 4);
  caret.Show();
  EXPECT_TRUE(caret.Visible());
  EXPECT_EQ(caret.Rect(), QRect(10, 4, 2, 16));
  ASSERT_TRUE(QTest::qWaitFor([&caret] { return !caret.Visible(); }, 1000));
  const int repaintsBefore = repaints;
  PaintPass(caret);
  EXPECT_FALSE(caret.Visible());        // still in its off phase
  EXPECT_EQ(repaints, repaintsBefore);  // and a pass asks for no further pass
  ASSERT_TRUE(QTest::qWaitFor([&caret] { return caret.Visible(); }, 1000));
  caret.Destroy();
  EXPECT_FALSE(caret.Visible());
  QTest::qWait(120);
  EXPECT_FALSE(caret.Visible());  // destroyed outside a pass: the blinking stops
}

}  // namespace
}  // namespace velmora::editor::qt

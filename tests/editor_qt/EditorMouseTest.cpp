// Mouse selection on the editor control by synthetic events: clicks, drags, words, Shift-clicks, clicks
// inside a selection, auto-scrolling and the wheel.
#include <QScrollBar>

#include "EditorWidgetFixture.h"

namespace velmora::editor::qt::test {
namespace {

// The helpers send synthetic events to the viewport, giving each event both its local position and
// its global position. A move reports no triggering button but keeps LeftButton held, so a press
// followed by moves is seen as a drag. A release holds no buttons.
class MouseTest : public EditorWidgetTest {
 protected:
  void Send(QEvent::Type type, QPoint point, Qt::MouseButtons buttons,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(point), Viewport()->mapToGlobal(QPointF(point)), button, buttons,
                      modifiers);
    QApplication::sendEvent(Viewport(), &event);
  }
  void Press(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Send(QEvent::MouseButtonPress, point, Qt::LeftButton, modifiers);
  }
  void MoveHeld(QPoint point) { Send(QEvent::MouseMove, point, Qt::LeftButton); }
  void Release(QPoint point) { Send(QEvent::MouseButtonRelease, point, Qt::NoButton); }
  void Click(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Press(point, modifiers);
    Release(point);
  }
};

// A click only places the caret. A drag from 4 through 9 to 15 selects 4 to 15 and leaves the
// caret at the point where the drag ended.
TEST_F(MouseTest, ClickPutsTheCaretAndDraggingSelects) {
  Control->SetText("The quick brown fox");
  Click(PointOf(4));
  EXPECT_EQ(Caret(), 4);
  EXPECT_FALSE(Engine().HasSelection());
  Press(PointOf(4));
  MoveHeld(PointOf(9));
  MoveHeld(PointOf(15));
  Release(PointOf(15));
  EXPECT_EQ(Selection(), std::make_pair(4, 15));
  EXPECT_EQ(Caret(), 15);
}

// A press and release come before the double click, as in a real sequence of mouse events. The
// double click selects "quick", 4 to 9. Dragging to 12, inside "brown", extends the selection to
// that word's end at 15.
TEST_F(MouseTest, DoubleClickSelectsAWordAndDraggingGoesByWords) {
  Control->SetText("The quick brown fox");
  Press(PointOf(5));
  Release(PointOf(5));
  Send(QEvent::MouseButtonDblClick, PointOf(5), Qt::LeftButton);
  EXPECT_EQ(Selection(), std::make_pair(4, 9));
  MoveHeld(PointOf(12));
  Release(PointOf(12));
  EXPECT_EQ(Selection(), std::make_pair(4, 15));
}

TEST_F(MouseTest, ShiftClickExtendsTheSelection) {
  Control->SetText("The quick brown fox");
  Click(PointOf(4));
  Click(PointOf(10), Qt::ShiftModifier);
  EXPECT_EQ(Selection(), std::make_pair(4, 10));
}

// A press inside the selection keeps it, because a drag may follow. Releasing without moving
// collapses it to a caret at 7.
TEST_F(MouseTest, PressInsideTheSelectionAndReleaseWithoutMovingCollapsesIt) {
  Control->SetText("The quick brown fox");
  Control->SetSelectionRange(4, 15);
  Press(PointOf(7));
  EXPECT_TRUE(Engine().HasSelection());  // a drag may still start
  Release(PointOf(7));
  EXPECT_FALSE(Engine().HasSelection());
  EXPECT_EQ(Caret(), 7);
}

// Holding the button below the viewport starts auto-scrolling. The ticks are called directly
// instead of waiting for a timer, and two of them bring the top line to 6. The anchor stays at 0
// while the caret moves past the first page. Releasing stops the scrolling.
TEST_F(MouseTest, DraggingBelowTheTextScrollsAndExtends) {
  std::string text;
  for (int line = 0; line < 100; ++line)
    text += "line " + std::to_string(line) + "\r\n";
  Control->SetText(text);
  Press(PointOf(0));
  MoveHeld(QPoint(20, Viewport()->height() + 10));
  EXPECT_TRUE(Control->AutoScrolling());
  Control->AutoScrollTick();
  Control->AutoScrollTick();
  EXPECT_EQ(Engine().GetTopLine(), 6);
  EXPECT_GT(Engine().GetCaretPos(), 0);
  EXPECT_EQ(Selection().first, 0);
  EXPECT_GT(Engine().GetLine(), Engine().LinesPerPage());
  Release(QPoint(20, Viewport()->height() + 10));
  EXPECT_FALSE(Control->AutoScrolling());
}

// A wheel delta of -120 is one notch down, which scrolls 3 lines with this setting while the caret
// stays at 0. The scroll bar's value equals the top line in both directions.
TEST_F(MouseTest, OneWheelNotchScrollsTheSetLinesWithoutMovingTheCaret) {
  std::string text;
  for (int line = 0; line < 100; ++line)
    text += "line\r\n";
  Control->SetText(text);
  QApplication::setWheelScrollLines(3);
  const QPoint point = PointOf(0);
  QWheelEvent wheel(QPointF(point), Viewport()->mapToGlobal(QPointF(point)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Viewport(), &wheel);
  EXPECT_EQ(Engine().GetTopLine(), 3);
  EXPECT_EQ(Caret(), 0);
  EXPECT_EQ(Control->verticalScrollBar()->value(), 3);
  // The scroll bar scrolls the text too.
  Control->verticalScrollBar()->setValue(10);
  EXPECT_EQ(Engine().GetTopLine(), 10);
}

}  // namespace
}  // namespace velmora::editor::qt::test

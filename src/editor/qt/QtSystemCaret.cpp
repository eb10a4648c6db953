// A painted bar standing in for the platform's text cursor.
#include "editor/qt/QtSystemCaret.h"

#include <QApplication>
#include <QPainter>

namespace velmora::editor::qt {

TQtSystemCaret::TQtSystemCaret(std::function<void(const QRect&)> repaint_) : FRepaint(std::move(repaint_)) {
  QObject::connect(&FBlink, &QTimer::timeout, [this] { Toggle(); });
}

bool TQtSystemCaret::Create(int width, int height) {
  if (FCreated)
    Destroy();
  FCreated = true;
  FShown = false;
  FRect.setSize(QSize(std::max(width, 1), std::max(height, 1)));
  return true;
}

void TQtSystemCaret::MoveTo(int left, int top) {
  if (!FCreated)
    return;
  const QRect old = FRect;
  FRect.moveTo(left, top);
  if (FShown) {
    Repaint(old);
    FPhaseOn = true;
    Repaint(FRect);
  }
}

void TQtSystemCaret::Show() {
  if (!FCreated)
    return;
  FShown = true;
  // The owner's paint pass takes the caret off and puts it back: that is no new caret, and the blinking
  // goes on where it was.
  if (FPainting && FBlink.isActive())
    return;
  FPhaseOn = true;
  // A flash time of 0 or less asks for a steady cursor.
  const int flashTime = QApplication::cursorFlashTime();
  if (flashTime > 0)
    FBlink.start(flashTime / 2);
  Repaint(FRect);
}

void TQtSystemCaret::Destroy() {
  if (!FCreated)
    return;
  if (!FPainting)
    FBlink.stop();
  FCreated = false;
  FShown = false;
  Repaint(FRect);
}

void TQtSystemCaret::Toggle() {
  FPhaseOn = !FPhaseOn;
  Repaint(FRect);
}

void TQtSystemCaret::Repaint(const QRect& rect) const {
  if (!FPainting && FRepaint)
    FRepaint(rect);
}

void TQtSystemCaret::Paint(QPainter& painter, const QColor& color) const {
  if (Visible())
    painter.fillRect(FRect, color);
}

}  // namespace velmora::editor::qt

// The editor view's mouse selection, drag start, auto-scroll, wheel, and Qt's drag events mapped to the
// drops of editor text.
#include <QApplication>
#include <QDrag>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

#include "editor/EditorDragDrop.h"
#include "editor/qt/QtCursors.h"
#include "editor/qt/QvEditorView.h"

namespace velmora::editor::qt {

namespace {

// The format that carries an editor selection's exact bytes in a drag inside the program.
constexpr char kEditorDragFormat[] = "application/x-velmora-editor-selection";

// Mouse wheel settings above this many lines per notch count as page scrolling.
constexpr int kMaxWheelLines = 32;
// Lines and widths of "n" that one auto-scroll tick moves.
constexpr int kAutoScrollLines = 3;
// Both auto-scroll constants also size the edge bands of a drop in DragOver, and the wheel uses
// kAutoScrollLines for Ctrl scrolling when the system scrolls by pages.
constexpr int kAutoScrollWidths = 4;

}  // namespace

// Only a left press with an engine is handled here. It starts one of three gestures: Shift extends
// the selection from the caret, a press inside an editable selection arms a drag (decided in
// mouseMoveEvent, undone in mouseReleaseEvent), and any other press places the caret. Every
// gesture flag is reset first, so nothing from the previous gesture carries over.
void TQvEditorView::mousePressEvent(QMouseEvent* event) {
  TQvViewableEditor* engine = Engine();
  if (event->button() != Qt::LeftButton || !engine) {
    TQvEditorBaseView::mousePressEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  // The pending composition is committed while the caret still stands where it was composed,
  // before the click moves it.
  if (!FPreedit.isEmpty())
    QGuiApplication::inputMethod()->commit();
  const QPoint point = event->position().toPoint();
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  // Alt is read only at the press and passed to every ExtendSelection of the gesture, so changing
  // Alt midway has no effect.
  FAltAtPress = event->modifiers() & Qt::AltModifier;
  FPressPoint = FLastPoint = point;
  FDragPending = false;
  FWordSelecting = false;
  FPersistentPending = false;
  if (shift) {
    engine->SetCaretToPoint(point.x(), point.y());
    engine->ExtendSelection(false, FAltAtPress);
  } else {
    // A drag is armed only over a selection that may be moved away. A position below 0 (no text
    // under the point) arms nothing.
    if (engine->HasSelection() && !engine->IsReadOnly()) {
      const int32_t position = engine->PositionFromPoint(point.x(), point.y(), true);
      FDragPending = position >= 0 && engine->PositionInSelection(position);
    }
    if (!FDragPending) {
      engine->BeginUpdate();
      engine->SetCaretToPoint(point.x(), point.y());
      // With the persistent-selection option a bare click keeps the old selection.
      // FPersistentPending lets FollowPointer replace it only once the pointer moves.
      if (engine->HasSelection() && engine->HasOption(editPersistentSelection)) {
        FPersistentPending = true;
      } else {
        const int32_t caret = engine->GetCaretPos();
        // The selection collapses onto the caret: a caret at 42 gives the empty selection 42..42.
        engine->SetSelection(caret, caret, false);
      }
      engine->EndUpdate();
    }
  }
  // This is also set while a drag is armed. mouseMoveEvent tests FDragPending first and clears
  // both flags when the drag starts.
  FSelecting = true;
  event->accept();
}

// While a drag is armed the base class gets the event. Otherwise DoubleClick selects at the point,
// and FWordSelecting makes each later move and auto-scroll tick call SelectWord after extending,
// so the selection grows by words.
void TQvEditorView::mouseDoubleClickEvent(QMouseEvent* event) {
  TQvViewableEditor* engine = Engine();
  if (event->button() != Qt::LeftButton || !engine || FDragPending) {
    TQvEditorBaseView::mouseDoubleClickEvent(event);
    return;
  }
  const QPoint point = event->position().toPoint();
  FPressPoint = FLastPoint = point;
  FPersistentPending = false;
  engine->DoubleClick(point.x(), point.y());
  FWordSelecting = true;
  FSelecting = true;
  event->accept();
}

void TQvEditorView::mouseMoveEvent(QMouseEvent* event) {
  TQvViewableEditor* engine = Engine();
  const QPoint point = event->position().toPoint();
  if (!engine) {
    TQvEditorBaseView::mouseMoveEvent(event);
    return;
  }
  // With the left button up, a move only sets the pointer shape for the spot under it.
  if (!(event->buttons() & Qt::LeftButton)) {
    const TCursorKind cursor = engine->GetCursor(point.x(), point.y());
    viewport()->setCursor(ToQtCursor(cursor));
    return;
  }
  // This is kept even while a drag is only armed, because AutoScrollTick aims the caret at the
  // last point.
  FLastPoint = point;
  if (FDragPending) {
    const QPoint moved = point - FPressPoint;
    const int threshold = QApplication::startDragDistance();
    // With a startDragDistance of 10, a move of 11 pixels along either axis starts the drag and a
    // move of 10 does not.
    if (std::abs(moved.x()) > threshold || std::abs(moved.y()) > threshold) {
      FDragPending = false;
      // FSelecting is cleared so that the release ending this gesture does not scroll to the
      // caret.
      FSelecting = false;
      StartDrag();
    }
    return;
  }
  if (!FSelecting)
    return;
  const TRect area = TextArea();
  // With margins of 0, a direction is set only when the pointer has left the text area on that
  // side (x < Left sets FScrollLeft). Inside the area all four are false and the selection simply
  // follows the pointer.
  SetAutoScrollDirections(point, 0, 0);
  if (point.x() >= area.Left && point.x() < area.Right && point.y() >= area.Top && point.y() < area.Bottom)
    FollowPointer(point);
  // The timer is started only when idle, so a stream of moves does not keep restarting its
  // interval. AutoScrollTick stops it.
  if (FScrollLeft || FScrollRight || FScrollUp || FScrollDown) {
    if (!FAutoScrollTimer.isActive())
      FAutoScrollTimer.start();
  }
}

void TQvEditorView::FollowPointer(QPoint point) {
  TQvViewableEditor* engine = Engine();
  if (!engine)
    return;
  engine->BeginUpdate();
  if (FPersistentPending) {
    // The kept selection gives way to a new one from the press point at the first real movement.
    FPersistentPending = false;
    // The new anchor is the press point, not the current point, so the new selection covers the
    // whole way the pointer has moved.
    engine->SetCaretToPoint(FPressPoint.x(), FPressPoint.y());
    const int32_t caret = engine->GetCaretPos();
    engine->SetSelection(caret, caret, false);
  }
  engine->SetCaretToPoint(point.x(), point.y());
  engine->ExtendSelection(true, FAltAtPress);
  if (FWordSelecting)
    engine->SelectWord();
  engine->EndUpdate();
}

void TQvEditorView::mouseReleaseEvent(QMouseEvent* event) {
  TQvViewableEditor* engine = Engine();
  if (event->button() != Qt::LeftButton || !engine) {
    TQvEditorBaseView::mouseReleaseEvent(event);
    return;
  }
  if (FDragPending) {
    // Pressed inside the selection without dragging: the caret goes there and the selection ends.
    FDragPending = false;
    engine->BeginUpdate();
    engine->SetCaretToPoint(FPressPoint.x(), FPressPoint.y());
    const int32_t caret = engine->GetCaretPos();
    engine->SetSelection(caret, caret, false);
    engine->EndUpdate();
  }
  // This is read before EndMouseSelection clears it. Only a gesture that was selecting ends by
  // scrolling the caret into view; one that became a drag does not.
  const bool wasSelecting = FSelecting;
  EndMouseSelection();
  if (wasSelecting)
    engine->ScrollToCaret();
  event->accept();
}

void TQvEditorView::EndMouseSelection() {
  FSelecting = false;
  FPersistentPending = false;
  StopAutoScroll();
}

// Right and Bottom are exclusive. With an area from Top 0 to Bottom 400 and a vertical margin of
// 60, y < 60 scrolls up and y >= 340 scrolls down.
void TQvEditorView::SetAutoScrollDirections(QPoint point, int verticalMargin, int horizontalMargin) {
  const TRect area = TextArea();
  FScrollLeft = point.x() < area.Left + horizontalMargin;
  FScrollRight = point.x() >= area.Right - horizontalMargin;
  FScrollUp = point.y() < area.Top + verticalMargin;
  FScrollDown = point.y() >= area.Bottom - verticalMargin;
}

// The directions are cleared along with the timer, so a tick that still arrives stops at once.
void TQvEditorView::StopAutoScroll() {
  FAutoScrollTimer.stop();
  FScrollLeft = FScrollRight = FScrollUp = FScrollDown = false;
}

// The direction flags are the only state shared between ticks. A direction is dropped when
// scrolling in it changes nothing, and the timer stops when no direction is left.
void TQvEditorView::AutoScrollTick() {
  TQvViewableEditor* engine = Engine();
  if (!engine || !(FScrollLeft || FScrollRight || FScrollUp || FScrollDown)) {
    StopAutoScroll();
    return;
  }
  engine->BeginUpdate();
  if (FScrollLeft || FScrollRight) {
    const int before = engine->GetHorzScroll();
    // With an "n" width of 8, each tick shifts the view by 32 pixels, to the right or to the left.
    engine->SetHorzScroll(before + (FScrollRight ? 1 : -1) * kAutoScrollWidths * NWidth());
    // A direction that no longer moves anything is switched off.
    if (engine->GetHorzScroll() == before)
      FScrollLeft = FScrollRight = false;
  }
  if (FScrollUp || FScrollDown) {
    const int32_t before = engine->GetTopLine();
    // Each tick moves the top line by 3 lines, down or up.
    engine->SetTopLine(before + (FScrollDown ? 1 : -1) * kAutoScrollLines);
    if (engine->GetTopLine() == before)
      FScrollUp = FScrollDown = false;
  }
  // Only a mouse selection pulls the caret along. During a drop only the text scrolls, and
  // DragOver places the ghost caret.
  if (!FDragInProgress && FSelecting) {
    // The pointer stays outside the text area: the caret follows its nearest point inside.
    const TRect area = TextArea();
    // Right - 1 and Bottom - 1 are the last points inside the area: a pointer at x = -30 over an
    // area starting at 0 aims at x = 0.
    const QPoint inside(std::clamp(FLastPoint.x(), area.Left, area.Right - 1),
                        std::clamp(FLastPoint.y(), area.Top, area.Bottom - 1));
    engine->SetCaretToPoint(inside.x(), inside.y());
    engine->ExtendSelection(true, FAltAtPress);
    if (FWordSelecting)
      engine->SelectWord();
  }
  engine->EndUpdateNoScroll();
  if (!(FScrollLeft || FScrollRight || FScrollUp || FScrollDown))
    FAutoScrollTimer.stop();
}

// The wheel.

void TQvEditorView::wheelEvent(QWheelEvent* event) {
  // The vertical delta is preferred. A purely horizontal turn is used in its place, so it also
  // scrolls lines.
  TQvViewableEditor* engine = Engine();
  int delta = event->angleDelta().y();
  if (delta == 0)
    delta = event->angleDelta().x();
  if (!engine || delta == 0) {
    TQvEditorBaseView::wheelEvent(event);
    return;
  }
  // angleDelta counts eighths of a degree, and 120 is one standard notch: -360 gives 3 notches
  // down, and a fine delta of 40 still counts as 1.
  const int notches = std::max(std::abs(delta) / 120, 1);
  const bool down = delta < 0;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int lines = QApplication::wheelScrollLines();
  // A system setting outside 1..32 lines per notch means page scrolling. A setting of 3 means 3
  // lines per notch.
  const bool lineScrolling = lines >= 1 && lines <= kMaxWheelLines;
  int divisor = 1;
  // The page is at least 1 line, so a page scroll always moves.
  const int32_t page = std::max(engine->GetScrollInfo(TScrollBar::Vertical, divisor).Page * divisor, 1);
  engine->BeginUpdate();
  for (int notch = 0; notch < notches; ++notch) {
    if (shift) {
      // The caret moves: by lines (pages with Ctrl) with line scrolling, the other way round without.
      const bool byPage = lineScrolling == ctrl;
      // Line scrolling moves the caret the system's number of lines per notch; page scrolling with
      // Ctrl moves it one line.
      const int steps = byPage ? 1 : (lineScrolling ? lines : 1);
      for (int step = 0; step < steps; ++step) {
        if (down)
          engine->MoveDown(byPage, false, false, false);
        else
          engine->MoveUp(byPage, false, false, false);
      }
    } else {
      // Line scrolling moves the system's lines per notch, or a page with Ctrl. Page scrolling
      // moves a page, or 3 lines with Ctrl. For example, 3 lines per notch and 2 notches down add
      // 6 to the top line.
      int scroll = 0;
      if (lineScrolling)
        scroll = ctrl ? page : lines;
      else
        scroll = ctrl ? kAutoScrollLines : page;
      engine->SetTopLine(engine->GetTopLine() + (down ? scroll : -scroll));
    }
  }
  // Only the Always mode brings the caret into view after a plain wheel scroll; the other modes
  // leave the caret where it was.
  if (!shift && FScrollCaretMode == TScrollCaretMode::Always)
    engine->CaretIntoView();
  if (shift)
    engine->EndUpdate();
  else
    engine->EndUpdateNoScroll();
  event->accept();
}

// Drag and drop of editor text inside the program.

void TQvEditorView::StartDrag() {
  TQvViewableEditor* engine = Engine();
  if (!engine || !engine->HasSelection())
    return;
  const std::string text = engine->GetSelText();
  auto* data = new QMimeData;
  // The selection travels twice: as exact bytes under the editor format, which DropSelection
  // reads, and as UTF-8 text for targets that only take text.
  data->setData(kEditorDragFormat, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  // The target does the whole move itself (it must delete the source text inside its own undo step).
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

// A drop needs engines on both sides; the engine decides the rest.
bool TQvEditorView::AcceptsDrop(const TQvEditorView& source, QPoint point) {
  return Engine() && source.Engine() &&
         AcceptsSelectionDrop(*Engine(), *source.Engine(), point.x(), point.y());
}

// OnDragOver, when set, decides alone; otherwise only another editor view is accepted. An accepted
// point shows the ghost caret at the text position under the pointer and arms auto-scroll in the
// edge bands, and a refused point hides the ghost caret.
bool TQvEditorView::DragOver(const QMimeData* data, QObject* source, QPoint point) {
  bool accept = false;
  if (OnDragOver) {
    accept = OnDragOver(data, source, point);
  } else if (auto* view = qobject_cast<TQvEditorView*>(source)) {
    accept = AcceptsDrop(*view, point);
  }
  TQvViewableEditor* engine = Engine();
  if (accept && engine) {
    if (TQvCaret* ghost = CaretGhost()) {
      ghost->SetRect(engine->RectOfPosition(engine->PositionFromPoint(point.x(), point.y(), false)));
      ghost->Show();
    }
    // Near an edge the text scrolls under the pointer.
    FDragInProgress = true;
    FLastPoint = point;
    // With a line height of 16 and an "n" width of 8, the bands are 48 pixels at the top and
    // bottom and 32 pixels at the sides.
    SetAutoScrollDirections(point, kAutoScrollLines * engine->GetLineHeight(), kAutoScrollWidths * NWidth());
    if ((FScrollLeft || FScrollRight || FScrollUp || FScrollDown) && !FAutoScrollTimer.isActive())
      FAutoScrollTimer.start();
  } else if (TQvCaret* ghost = CaretGhost()) {
    ghost->Hide();
  }
  return accept;
}

// An entering drag is handled like a move, so the first position already shows the ghost caret and
// sets the action.
void TQvEditorView::dragEnterEvent(QDragEnterEvent* event) {
  dragMoveEvent(event);
}

void TQvEditorView::dragMoveEvent(QDragMoveEvent* event) {
  if (DragOver(event->mimeData(), event->source(), event->position().toPoint())) {
    // Ctrl asks for a copy, and anything else asks for a move.
    event->setDropAction(event->modifiers() & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void TQvEditorView::dragLeaveEvent(QDragLeaveEvent* event) {
  if (TQvCaret* ghost = CaretGhost())
    ghost->Hide();
  // Leaving the view ends the drop state, so auto-scroll ticks no longer treat the gesture as a
  // drop.
  FDragInProgress = false;
  StopAutoScroll();
  event->accept();
}

void TQvEditorView::dropEvent(QDropEvent* event) {
  if (TQvCaret* ghost = CaretGhost())
    ghost->Hide();
  FDragInProgress = false;
  StopAutoScroll();
  const QPoint point = event->position().toPoint();
  bool dropped = false;
  if (OnDragDrop) {
    OnDragDrop(event->mimeData(), event->source(), point);
    dropped = true;
  } else if (auto* source = qobject_cast<TQvEditorView*>(event->source())) {
    // With Ctrl held, the selection is copied and the source keeps its text; otherwise the
    // source's selection is deleted inside the same undo step.
    Guarded([&] { dropped = DropSelection(*source, point, event->modifiers() & Qt::ControlModifier); });
  }
  if (dropped) {
    // The move is complete here; the source must not delete anything itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

bool TQvEditorView::DropSelection(TQvEditorView& source, QPoint point, bool copy) {
  return Engine() && source.Engine() &&
         velmora::editor::DropSelection(*Engine(), *source.Engine(), point.x(), point.y(), copy);
}

}  // namespace velmora::editor::qt

#include "shell/qt/ClipViewDragDrop.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <cstdlib>

namespace velmora::shell::qt {

namespace {
// How close to the top or bottom edge a drag scrolls the view.
constexpr int kScrollMargin = 16;
}  // namespace

TClipViewDragDrop::TClipViewDragDrop(QAbstractItemView* view, THooks hooks)
    : QObject(view), FView(view), FViewport(view->viewport()), FHooks(std::move(hooks)) {
  FView->setAcceptDrops(true);
  FView->viewport()->setAcceptDrops(true);
  FView->viewport()->installEventFilter(this);
}

void TClipViewDragDrop::ScrollNearEdge(QPoint point) {
  QScrollBar* bar = FView->verticalScrollBar();
  if (point.y() < kScrollMargin)
    bar->setValue(bar->value() - bar->singleStep());
  else if (point.y() >= FView->viewport()->height() - kScrollMargin)
    bar->setValue(bar->value() + bar->singleStep());
}

bool TClipViewDragDrop::eventFilter(QObject* watched, QEvent* event) {
  // Compared with the viewport kept at the start: the view sends events while it is destroyed.
  if (watched != FViewport)
    return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QModelIndex index = FView->indexAt(mouse->position().toPoint());
      const Qt::KeyboardModifiers modifiers = mouse->modifiers();
      // Only on the row itself: a tree's expand arrow beside it keeps working.
      const bool armsDrag = mouse->button() == Qt::LeftButton && index.isValid() &&
                            FView->visualRect(index).contains(mouse->position().toPoint()) &&
                            FView->selectionModel()->isSelected(index) &&
                            (!(modifiers & Qt::ShiftModifier) || (modifiers & Qt::ControlModifier));
      FArmed = armsDrag;
      if (!armsDrag)
        return false;
      // The selection stays as it is, so that all of it can be dragged.
      FPressPoint = mouse->position().toPoint();
      FPressed = index;
      FPressModifiers = modifiers;
      FView->setFocus(Qt::MouseFocusReason);
      return true;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!FArmed)
        return false;
      const QPoint moved = mouse->position().toPoint() - FPressPoint;
      const int distance = QApplication::startDragDistance();
      if (std::abs(moved.x()) <= distance && std::abs(moved.y()) <= distance)
        return true;
      FArmed = false;
      if (FHooks.StartDrag)
        FHooks.StartDrag();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!FArmed)
        return false;
      FArmed = false;
      // No drag came of the press: it was a click on a selected row.
      if (FPressed.isValid()) {
        if (FPressModifiers & Qt::ControlModifier) {
          FView->selectionModel()->setCurrentIndex(FPressed, QItemSelectionModel::NoUpdate);
          FView->selectionModel()->select(FPressed, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        } else {
          FView->selectionModel()->setCurrentIndex(
              FPressed, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
      }
      return true;
    }
    case QEvent::MouseButtonDblClick:
      FArmed = false;
      return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      const Qt::DropAction action = FHooks.DropAction ? FHooks.DropAction(*drag) : Qt::IgnoreAction;
      if (action == Qt::IgnoreAction) {
        // Not taken here: the event goes on to the window, which takes collection files.
        drag->ignore();
        return true;
      }
      ScrollNearEdge(drag->position().toPoint());
      drag->setDropAction(action);
      drag->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const Qt::DropAction action = FHooks.DropAction ? FHooks.DropAction(*drop) : Qt::IgnoreAction;
      drop->setDropAction(action);
      if (action != Qt::IgnoreAction && FHooks.Drop && FHooks.Drop(*drop))
        drop->accept();
      else
        drop->ignore();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace velmora::shell::qt

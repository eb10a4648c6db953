// Drag and drop on the ClipHistory list or a tree: a press on a row that is already selected arms a drag
// without changing the selection, moving past the system's drag distance starts it, releasing without a
// drag is an ordinary click; drags over the view ask the owner which action a drop would take and hand
// the drop over. Near the top or bottom edge the view scrolls under the pointer.
#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <functional>

class QAbstractItemView;
class QDropEvent;

namespace velmora::shell::qt {

class TClipViewDragDrop : public QObject {
  Q_OBJECT

 public:
  struct THooks {
    // The view's selected items are dragged now.
    std::function<void()> StartDrag;
    // The action a drop of this drag would take; Qt::IgnoreAction refuses it.
    std::function<Qt::DropAction(const QDropEvent&)> DropAction;
    // Carries out the drop; false when nothing was taken.
    std::function<bool(QDropEvent&)> Drop;
  };

  // Watches View's viewport; owned by View.
  TClipViewDragDrop(QAbstractItemView* view, THooks hooks);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ScrollNearEdge(QPoint point);

  QAbstractItemView* FView;
  QObject* FViewport;
  THooks FHooks;
  bool FArmed = false;
  QPoint FPressPoint;
  QPersistentModelIndex FPressed;
  Qt::KeyboardModifiers FPressModifiers;
};

}  // namespace velmora::shell::qt

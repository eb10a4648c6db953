/*
 * Maps engine cursor kinds to Qt shapes: IBeam and HandPoint get their own, every other kind the
 * arrow.
 */
#include "editor/qt/QtCursors.h"

namespace velmora::editor::qt {

Qt::CursorShape ToQtCursor(TCursorKind cursor) {
  switch (cursor) {
    case TCursorKind::IBeam:
      return Qt::IBeamCursor;
    case TCursorKind::HandPoint:
      return Qt::PointingHandCursor;
    case TCursorKind::Arrow:
    case TCursorKind::DragSelection:
      break;
  }
  return Qt::ArrowCursor;
}

}  // namespace velmora::editor::qt

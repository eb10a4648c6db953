// The engine's mouse cursors as Qt cursor shapes.
#pragma once

#include <Qt>

#include "editor/QvViewableEditor.h"

namespace velmora::editor::qt {

Qt::CursorShape ToQtCursor(TCursorKind cursor);

}  // namespace velmora::editor::qt

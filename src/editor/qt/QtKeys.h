// Qt key events as the shortcut codes of the key table.
#pragma once

#include <QKeyEvent>

#include "platform/ShortCut.h"

namespace velmora::editor::qt {

// The virtual key of Event plus its Shift, Ctrl and Alt bits; 0 for a key that has no virtual key.
// Shift+Tab arrives from Qt as Backtab and comes back as Shift+Tab.
platform::TShortCut ShortCutOfKeyEvent(const QKeyEvent& event);

}  // namespace velmora::editor::qt

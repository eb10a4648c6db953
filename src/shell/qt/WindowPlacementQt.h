// A top-level window's placement in its settings key ("Max" and "Rect"): stored from the window's normal
// bounds, and put back fitted to the screens there are now.
#pragma once

#include "platform/Hive.h"

class QWidget;

namespace velmora::shell::qt {

void StorePlacement(const QWidget& window, platform::THiveKey& key);
// A key without a usable placement leaves the window as it is.
void RestorePlacement(QWidget& window, const platform::THiveKey& key);

}  // namespace velmora::shell::qt

// The repeat timer on the Qt event loop.
#include "components/qt/QtRepeatTimer.h"

#include <algorithm>

namespace velmora::components::qt {

TQtRepeatTimer::TQtRepeatTimer() {
  FTimer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&FTimer, &QTimer::timeout, [this] {
    // The tick may restart the timer with another callback; it runs on a copy.
    const std::function<void()> onTick = FOnTick;
    if (onTick)
      onTick();
  });
}

void TQtRepeatTimer::Start(int intervalMs, std::function<void()> onTick) {
  FOnTick = std::move(onTick);
  FTimer.start(std::max(intervalMs, 1));
}

}  // namespace velmora::components::qt

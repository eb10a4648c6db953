// A QTimer behind the carets' timer port.
#include "editor/qt/QtCaretTimer.h"

#include <algorithm>

namespace velmora::editor::qt {

TQtCaretTimer::TQtCaretTimer() {
  QObject::connect(&FTimer, &QTimer::timeout, [this] {
    // The tick may stop or restart the timer, or replace the callback; it runs on a copy.
    const std::function<void()> onTick = FOnTick;
    if (onTick)
      onTick();
  });
}

void TQtCaretTimer::Start(int intervalMs, std::function<void()> onTick) {
  FOnTick = std::move(onTick);
  FTimer.start(std::max(intervalMs, 1));
}

void TQtCaretTimer::Stop() {
  FTimer.stop();
}

}  // namespace velmora::editor::qt

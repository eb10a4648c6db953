// The fake timer's clock.
#include "platform/fake/FakeRepeatTimer.h"

#include <algorithm>

namespace velmora::platform::fake {

void TFakeRepeatTimer::Start(int intervalMs, std::function<void()> onTick) {
  FInterval = std::max(intervalMs, 1);
  FOnTick = std::move(onTick);
  FRunning = true;
  FDue = FNow + FInterval;
}

void TFakeRepeatTimer::Stop() {
  FRunning = false;
}

void TFakeRepeatTimer::Advance(int64_t ms) {
  const int64_t target = FNow + std::max<int64_t>(ms, 0);
  while (FRunning && FDue <= target) {
    FNow = FDue;
    FDue = FNow + FInterval;
    ++FTicks;
    // The tick may restart the timer, which replaces the callback; it runs on a copy.
    const std::function<void()> onTick = FOnTick;
    if (onTick)
      onTick();
  }
  FNow = target;
}

}  // namespace velmora::platform::fake

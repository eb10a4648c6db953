// A QTimer behind the repeat-timer port.
#pragma once

#include <QTimer>

#include "platform/RepeatTimer.h"

namespace velmora::components::qt {

// Start replaces the callback and raises any interval below 1 ms to 1. The timer is a precise
// timer.
class TQtRepeatTimer final : public platform::TRepeatTimer {
 public:
  TQtRepeatTimer();

  void Start(int intervalMs, std::function<void()> onTick) override;
  void Stop() override { FTimer.stop(); }
  bool IsRunning() const override { return FTimer.isActive(); }
  // This reports 0 whenever the timer is stopped, although QTimer still keeps its last interval.
  int Interval() const override { return FTimer.isActive() ? FTimer.interval() : 0; }

 private:
  QTimer FTimer;
  std::function<void()> FOnTick;
};

}  // namespace velmora::components::qt

// A repeating timer driven by a test's own clock: nothing ticks until the test advances the time.
#pragma once

#include <cstdint>

#include "platform/RepeatTimer.h"

namespace velmora::platform::fake {

class TFakeRepeatTimer final : public TRepeatTimer {
 public:
  void Start(int intervalMs, std::function<void()> onTick) override;
  void Stop() override;
  bool IsRunning() const override { return FRunning; }
  int Interval() const override { return FRunning ? FInterval : 0; }

  // Moves the clock on by ms milliseconds and runs every tick that falls due on the way, in order; a tick
  // that restarts the timer counts its new interval from the moment it ran.
  void Advance(int64_t ms);
  int64_t Now() const { return FNow; }
  // How many ticks have run since the timer was made.
  int TickCount() const { return FTicks; }

 private:
  bool FRunning = false;
  int FInterval = 0;
  int64_t FNow = 0;
  int64_t FDue = 0;  // the time of the next tick while FRunning
  int FTicks = 0;
  std::function<void()> FOnTick;
};

}  // namespace velmora::platform::fake

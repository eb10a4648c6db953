// A repeating timer on the user-interface thread, behind a port so that the decisions that use it
// (auto-repeat of pressed buttons, scrolling while dragging) are tested with a fake clock.
#pragma once

#include <functional>

namespace velmora::platform {

class TRepeatTimer {
 public:
  virtual ~TRepeatTimer() = default;  // a timer destroyed while running stops and never ticks again

  // Starts the timer, or restarts it when it runs: onTick is called every intervalMs milliseconds (at least
  // 1), counted from this call, until Stop. The new interval and callback replace the old ones. A tick may
  // restart or stop the timer.
  virtual void Start(int intervalMs, std::function<void()> onTick) = 0;
  // Stops the timer; no tick follows, even one already due. Stopping a stopped timer does nothing.
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
  // The interval of the running timer; 0 when it is stopped.
  virtual int Interval() const = 0;
};

}  // namespace velmora::platform

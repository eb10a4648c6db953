// The responsiveness of the user-interface thread, measured from the lateness of a periodic tick: when the
// event loop is busy or blocked, the next tick arrives late by about as long as the block lasted. Time the
// thread was ready to run but waited for a processor taken by other programs is not the program's doing;
// it is taken off the lateness, so the figures hold on a loaded machine too. Kept for tests and benchmarks
// of the whole program, which read the figures from a small text file.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace velmora::shell {

class TStallMeter {
 public:
  using TDuration = std::chrono::milliseconds;

  // Interval is the tick's period; a tick later than Interval + Threshold counts as a stall.
  TStallMeter(TDuration interval, TDuration threshold) : FInterval(interval), FThreshold(threshold) {}

  // A tick arrived Elapsed after the previous one (or after Start), of which the thread spent
  // WaitedForProcessor ready to run but not running. Returns true when a figure that the report shows other
  // than the tick count changed.
  bool Tick(TDuration elapsed, TDuration waitedForProcessor = TDuration(0));
  // Forgets everything measured so far, e.g. the start of the program before a scenario begins.
  void Reset();

  TDuration LongestStall() const { return FLongest; }
  // The longest lateness as the clock saw it, waits for a processor included.
  TDuration LongestLateness() const { return FLongestLateness; }
  uint64_t StallsOverThreshold() const { return FStalls; }
  uint64_t Ticks() const { return FTicks; }
  uint64_t Resets() const { return FResets; }

  // The figures as "name=value" lines: longest_stall_ms, stalls_over_ms (the threshold), stalls,
  // longest_lateness_ms, ticks, resets.
  std::string Report() const;

 private:
  TDuration FInterval;
  TDuration FThreshold;
  TDuration FLongest{0};
  TDuration FLongestLateness{0};
  uint64_t FStalls = 0;
  uint64_t FTicks = 0;
  uint64_t FResets = 0;
};

}  // namespace velmora::shell

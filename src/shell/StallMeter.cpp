/*
 * Tracks how late each periodic tick arrives. Tick updates the longest raw lateness, the longest
 * lateness minus processor waits, and a stall count. Reset clears these between scenarios, and
 * Report prints them.
 */
#include "shell/StallMeter.h"

namespace velmora::shell {

bool TStallMeter::Tick(TDuration elapsed, TDuration waitedForProcessor) {
  ++FTicks;
  // A tick is never early by more than the timer's slack; lateness below zero is no stall.
  const TDuration lateness = elapsed > FInterval ? elapsed - FInterval : TDuration(0);
  // Example: interval 16 ms, elapsed 70 ms, waited 20 ms gives a lateness of 54 ms and a late time
  // of 34 ms; with a 30 ms threshold this tick counts as one stall.
  const TDuration late = lateness > waitedForProcessor ? lateness - waitedForProcessor : TDuration(0);
  bool changed = false;
  if (lateness > FLongestLateness) {
    FLongestLateness = lateness;
    changed = true;
  }
  if (late > FLongest) {
    FLongest = late;
    changed = true;
  }
  if (late > FThreshold) {
    ++FStalls;
    changed = true;
  }
  return changed;
}

void TStallMeter::Reset() {
  FLongest = TDuration(0);
  FLongestLateness = TDuration(0);
  FStalls = 0;
  FTicks = 0;
  // Interval and threshold are kept, and the reset count grows instead of clearing.
  ++FResets;
}

std::string TStallMeter::Report() const {
  return "longest_stall_ms=" + std::to_string(FLongest.count()) + "\n" +
         "stalls_over_ms=" + std::to_string(FThreshold.count()) + "\n" + "stalls=" + std::to_string(FStalls) +
         "\n" + "longest_lateness_ms=" + std::to_string(FLongestLateness.count()) + "\n" +
         "ticks=" + std::to_string(FTicks) + "\n" + "resets=" + std::to_string(FResets) + "\n";
}

}  // namespace velmora::shell

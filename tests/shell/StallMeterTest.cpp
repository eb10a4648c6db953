#include "shell/StallMeter.h"

#include <gtest/gtest.h>

namespace velmora::shell {
namespace {

using std::chrono::milliseconds;

TEST(StallMeterTest, LatenessBeyondTheIntervalIsTheStall) {
  TStallMeter meter(milliseconds(10), milliseconds(100));
  struct TCase {
    int Elapsed;  // since the previous tick
    int Longest;  // the longest lateness afterwards
    uint64_t Stalls;
  };
  const TCase cases[] = {
      {10, 0, 0},     // on time
      {4, 0, 0},      // early: a timer catching up, not a negative stall
      {60, 50, 0},    // late, under the threshold
      {110, 100, 0},  // exactly the threshold is not over it
      {111, 101, 1},  // just over
      {30, 101, 1},   // a shorter stall keeps the longest
      {2010, 2000, 2},
  };
  for (const TCase& step : cases) {
    SCOPED_TRACE(step.Elapsed);
    meter.Tick(milliseconds(step.Elapsed));
    EXPECT_EQ(meter.LongestStall(), milliseconds(step.Longest));
    EXPECT_EQ(meter.StallsOverThreshold(), step.Stalls);
  }
  EXPECT_EQ(meter.Ticks(), 7u);
  EXPECT_EQ(meter.LongestLateness(), milliseconds(2000));
}

TEST(StallMeterTest, TimeSpentWaitingForAProcessorIsNoStall) {
  TStallMeter meter(milliseconds(10), milliseconds(100));
  meter.Tick(milliseconds(300), milliseconds(250));  // other programs had the processor: 40 ms of our own
  EXPECT_EQ(meter.LongestStall(), milliseconds(40));
  EXPECT_EQ(meter.StallsOverThreshold(), 0u);
  EXPECT_EQ(meter.LongestLateness(), milliseconds(290));
  meter.Tick(milliseconds(20), milliseconds(50));  // waits spread over a longer time count as none
  EXPECT_EQ(meter.LongestStall(), milliseconds(40));
  meter.Tick(milliseconds(400), milliseconds(50));
  EXPECT_EQ(meter.LongestStall(), milliseconds(340));
  EXPECT_EQ(meter.StallsOverThreshold(), 1u);
}

TEST(StallMeterTest, TickTellsWhenTheReportChangesBeyondTheCount) {
  TStallMeter meter(milliseconds(10), milliseconds(100));
  EXPECT_FALSE(meter.Tick(milliseconds(10)));
  EXPECT_TRUE(meter.Tick(milliseconds(30)));   // a new longest
  EXPECT_FALSE(meter.Tick(milliseconds(25)));  // shorter, under the threshold
  EXPECT_TRUE(meter.Tick(milliseconds(200)));
  EXPECT_TRUE(meter.Tick(milliseconds(150)));  // not the longest, but one more stall
}

TEST(StallMeterTest, ResetStartsAfreshAndIsCountedInTheReport) {
  TStallMeter meter(milliseconds(10), milliseconds(100));
  meter.Tick(milliseconds(500));
  meter.Reset();
  meter.Tick(milliseconds(40));
  EXPECT_EQ(meter.Report(),
            "longest_stall_ms=30\n"
            "stalls_over_ms=100\n"
            "stalls=0\n"
            "longest_lateness_ms=30\n"
            "ticks=1\n"
            "resets=1\n");
}

}  // namespace
}  // namespace velmora::shell

// Timing the steps of work done on a window's event loop: the longest step is how long the loop was
// kept from its turn, by the clock and in the thread's processor time (what the step costs without the
// time it waited for a core on a loaded machine).
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>

namespace velmora::bench {

inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct TStepTimes {
  double Longest = 0;
  double All = 0;
  double LongestCpu = 0;
  // Runs Step, noting its times; gives the time it took by the clock, in seconds.
  template <typename TStep>
  double Run(TStep step) {
    using Clock = std::chrono::steady_clock;
    const double cpuStart = ThreadSeconds();
    const Clock::time_point start = Clock::now();
    step();
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    LongestCpu = std::max(LongestCpu, ThreadSeconds() - cpuStart);
    Longest = std::max(Longest, took);
    All += took;
    return took;
  }
};

}  // namespace velmora::bench

#include "shell/qt/StallProbe.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "model/AtomicFile.h"

namespace velmora::shell::qt {

namespace {

constexpr std::chrono::milliseconds kTickInterval(10);
// What a user notices as a hitch in a window that otherwise reacts at once.
constexpr std::chrono::milliseconds kStallThreshold(100);

// How long this thread has waited, ready to run, for a processor that other threads and programs held
// (the second figure of /proc/thread-self/schedstat, in nanoseconds); 0 where the kernel does not tell.
std::chrono::nanoseconds ProcessorWait() {
  std::FILE* file = std::fopen("/proc/thread-self/schedstat", "r");
  if (file == nullptr)
    return std::chrono::nanoseconds(0);
  unsigned long long running = 0;
  unsigned long long waiting = 0;
  const int read = std::fscanf(file, "%llu %llu", &running, &waiting);
  std::fclose(file);
  return std::chrono::nanoseconds(read == 2 ? static_cast<long long>(waiting) : 0);
}

}  // namespace

TStallProbe::TStallProbe(std::string reportPath, QObject* parent)
    : QObject(parent), FReportPath(std::move(reportPath)), FMeter(kTickInterval, kStallThreshold) {
  // A precise timer: a coarse one may fire up to 5% late by design, which would read as small stalls.
  FTimer.setTimerType(Qt::PreciseTimer);
  FTimer.setInterval(kTickInterval);
  connect(&FTimer, &QTimer::timeout, this, &TStallProbe::OnTick);
  FTimer.start();
  FSinceTick.start();
  FWaitedBefore = ProcessorWait();
  WriteReport();
}

TStallProbe::~TStallProbe() {
  WriteReport();
}

void TStallProbe::Reset() {
  FMeter.Reset();
  FSinceTick.restart();
  FWaitedBefore = ProcessorWait();
  WriteReport();
}

void TStallProbe::OnTick() {
  const std::chrono::milliseconds elapsed(FSinceTick.restart());
  const std::chrono::nanoseconds waited = ProcessorWait();
  const auto waitedSinceTick = std::chrono::duration_cast<std::chrono::milliseconds>(waited - FWaitedBefore);
  FWaitedBefore = waited;
  if (FMeter.Tick(elapsed, waitedSinceTick))
    WriteReport();
}

void TStallProbe::WriteReport() const {
  try {
    const std::string report = FMeter.Report();
    model::WriteFileAtomically(
        FReportPath, [&report](model::TStreamWriter& out) { out.Write(report.data(), report.size()); });
  } catch (const std::exception& error) {
    // A test that asked for the figures finds them missing; the program itself goes on.
    std::fprintf(stderr, "velmora: cannot write the stall report: %s\n", error.what());
  }
}

}  // namespace velmora::shell::qt

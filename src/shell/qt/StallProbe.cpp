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

}  // namespace

TStallProbe::TStallProbe(std::string reportPath, QObject* parent)
    : QObject(parent), FReportPath(std::move(reportPath)), FMeter(kTickInterval, kStallThreshold) {
  // A precise timer: a coarse one may fire up to 5% late by design, which would read as small stalls.
  FTimer.setTimerType(Qt::PreciseTimer);
  FTimer.setInterval(kTickInterval);
  connect(&FTimer, &QTimer::timeout, this, &TStallProbe::OnTick);
  FTimer.start();
  FSinceTick.start();
  WriteReport();
}

TStallProbe::~TStallProbe() {
  WriteReport();
}

void TStallProbe::Reset() {
  FMeter.Reset();
  FSinceTick.restart();
  WriteReport();
}

void TStallProbe::OnTick() {
  const std::chrono::milliseconds elapsed(FSinceTick.restart());
  if (FMeter.Tick(elapsed))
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

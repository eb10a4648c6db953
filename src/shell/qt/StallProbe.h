// A probe of the event loop's responsiveness for tests and benchmarks of the whole program: a 10 ms timer
// whose lateness a TStallMeter records, less the time the thread waited for a processor. The figures are
// written to a file whenever the longest stall or the count of stalls changes, on Reset and when the probe
// ends, so a test reads them while the program runs or after it ended.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <string>

#include "shell/StallMeter.h"

namespace velmora::shell::qt {

class TStallProbe final : public QObject {
 public:
  // Starts measuring at once; ReportPath receives the figures (written atomically, mode 0600).
  explicit TStallProbe(std::string reportPath, QObject* parent = nullptr);
  ~TStallProbe() override;

  // Forgets what was measured so far and writes the fresh figures.
  void Reset();

 private:
  void OnTick();
  void WriteReport() const;

  std::string FReportPath;
  TStallMeter FMeter;
  QTimer FTimer;
  QElapsedTimer FSinceTick;
  std::chrono::nanoseconds FWaitedBefore{0};  // the thread's wait for a processor at the last tick
};

}  // namespace velmora::shell::qt

// The text engine benchmarks run inside a QApplication on the offscreen platform, because the peer is a
// widget; the rows register themselves from their own files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  try {
    benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velmora_engine_bench: %s\n", error.what());
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}

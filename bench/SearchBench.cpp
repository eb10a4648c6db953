// Testing every clip of the large collection against a search text that occurs nowhere, next to grep
// scanning a file of the same texts for it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "CollectionTexts.h"
#include "GeneratedCollection.h"
#include "Grep.h"
#include "ScratchFiles.h"
#include "model/Clip.h"
#include "model/ClipSearch.h"

extern char** environ;

namespace velmora::bench {
namespace {

// Neither needle occurs in any generated clip, so every clip is tested to the end. The check after
// the loop fails the run if one matches.
constexpr char kAsciiNeedle[] = "Zanzibar quokka";
constexpr char kNonAsciiNeedle[] = "Ωmega quokka";

void BM_Matches(benchmark::State& state, const char* needle) {
  const model::TClipFile& collection = LargeCollection();
  const TTextsFile& file = TextsFile();
  size_t clips = 0;
  size_t matches = 0;
  for (auto _ : state) {
    // The search is built inside the timed loop, so its preparation counts too.
    const model::TClipSearch search(needle);
    clips = 0;
    matches = 0;
    // Clips are counted to confirm the walk reached all kLargeClipCount clips.
    ForEachClip(collection, [&](const model::TClip& clip) {
      ++clips;
      matches += clip.Matches(search) ? 1 : 0;
    });
    benchmark::DoNotOptimize(matches);
  }
  if (clips != kLargeClipCount)
    state.SkipWithError("the walk missed clips");
  else if (matches != 0)
    state.SkipWithError("the search text occurs in the generated clips");
  // Bytes are taken from the texts file, so the throughput lines up with grep's on the same texts.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Bytes));
}

void BM_Grep(benchmark::State& state, const char* needle) {
  const TTextsFile& file = TextsFile();
  const std::vector<std::string> environment = GrepEnvironment();
  for (auto _ : state) {
    // grep exits with 1 when no line matches, as it must here.
    if (RunGrep(needle, file.Path, environment) != 1) {
      // After the error the loop is left at once, so no further runs of grep are made.
      state.SkipWithError("grep failed, or found the search text");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Bytes));
}

// Both pairs use the same unit and iteration count, so the matcher and grep are compared on equal
// terms.
BENCHMARK_CAPTURE(BM_Matches, Ascii, kAsciiNeedle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Grep, Ascii, kAsciiNeedle)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_Matches, NonAscii, kNonAsciiNeedle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Grep, NonAscii, kNonAsciiNeedle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace
}  // namespace velmora::bench

// Filtering the large collection (100,000 clips, about 100 MB) by a five-letter word, next to grep
// counting the lines that hold it in the same texts; typing that word with the filter on, one keystroke
// at a time; and Search Forward from the first to the last of 10,000 clips.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CollectionTexts.h"
#include "GeneratedCollection.h"
#include "Grep.h"
#include "StepTimes.h"
#include "commands/ClipSearchWalk.h"
#include "model/ClipSearch.h"
#include "model/FoldedArena.h"
#include "shell/ClipFilterPass.h"
#include "shell/ClipNodeTree.h"

namespace velmora::bench {
namespace {

constexpr char kAsciiWord[] = "rokan";
constexpr char kNonAsciiWord[] = "größe";

// Drops every clip's folded texts, as after loading: setting a field (to what it holds) is an edit.
void DropFolds(model::TClipFile& collection) {
  ForEachClip(collection, [](const model::TClip& clip) {
    auto& edited = const_cast<model::TClip&>(clip);
    edited.SetAbbreviation(std::string(clip.Abbreviation()));
  });
}

std::shared_ptr<const shell::TClipFilterResult> Filter(
    const model::TClipFolder& root, const std::string& text,
    std::shared_ptr<const shell::TClipFilterResult> previous) {
  shell::TClipFilterPass pass(root, text, std::move(previous));
  pass.Finish();
  return pass.Result();
}

void SetMatches(benchmark::State& state, size_t matches) {
  state.counters["matches"] = static_cast<double>(matches);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextsFile().Bytes));
}

// The filter as the user meets it again and again: the page keeps what it found last (here for another
// text, so that nothing is narrowed), and with it the folded texts of the collection.
void BM_Filter(benchmark::State& state, const char* word) {
  model::TClipFile& collection = LargeCollection();
  const std::shared_ptr<const shell::TClipFilterResult> before = Filter(collection, "zebra", nullptr);
  size_t matches = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(matches = Filter(collection, word, before)->MatchCount());
  SetMatches(state, matches);
  state.counters["folded_MB"] = static_cast<double>(before->Arena()->MemoryBytes()) / 1e6;
}

// The first filter after loading, which folds every text on the way.
void BM_FilterFirst(benchmark::State& state, const char* word) {
  model::TClipFile& collection = LargeCollection();
  size_t matches = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DropFolds(collection);
    state.ResumeTiming();
    benchmark::DoNotOptimize(matches = Filter(collection, word, nullptr)->MatchCount());
  }
  SetMatches(state, matches);
}

// grep -c -i -F with -a: the texts of the binary clips hold NUL bytes, and without -a grep takes the file
// for binary and stops at the first matching line instead of counting them all.
void BM_GrepWord(benchmark::State& state, const char* word) {
  const TTextsFile& file = TextsFile();
  const std::vector<std::string> environment = GrepEnvironment();
  for (auto _ : state) {
    if (RunGrepWith({"-c", "-i", "-F", "-a", word, file.Path}, environment) != 0) {
      state.SkipWithError("grep failed, or did not find the word");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Bytes));
}

// Counts the row changes a rebuild tells, as the page's item model would signal them.
class TRowChanges : public shell::TRowChangeSink {
 public:
  void RowsRemoving(const shell::TClipNode&, int, int) override { ++Runs; }
  void RowsRemoved() override {}
  void RowsInserting(const shell::TClipNode&, int, int) override { ++Runs; }
  void RowsInserted() override {}
  void ResetStarting() override { ++Resets; }
  void ResetDone() override {}
  void LayoutChanging() override { ++Layouts; }
  void LayoutChanged() override {}
  size_t Runs = 0;
  size_t Layouts = 0;
  size_t Resets = 0;
};

// One keystroke that extends the filter text from Before to After: the pass narrows Before's result.
void BM_FilterKeystroke(benchmark::State& state, const char* before, const char* after) {
  model::TClipFile& collection = LargeCollection();
  const std::shared_ptr<const shell::TClipFilterResult> previous = Filter(collection, before, nullptr);
  size_t matches = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(matches = Filter(collection, after, previous)->MatchCount());
  state.counters["matches"] = static_cast<double>(matches);
}

// The nodes of a tree in tree order, to compare two trees' rows.
std::vector<const model::TClipItem*> RowItems(const shell::TClipNode& root) {
  std::vector<const model::TClipItem*> items;
  std::vector<const shell::TClipNode*> pending{&root};
  while (!pending.empty()) {
    const shell::TClipNode* node = pending.back();
    pending.pop_back();
    if (node->Item != nullptr)
      items.push_back(node->Item);
    for (auto child = node->Children.rbegin(); child != node->Children.rend(); ++child)
      pending.push_back(child->get());
  }
  return items;
}

using Clock = std::chrono::steady_clock;

// The same keystroke as the window lives it, with the page's rows showing Before's matches: the pass
// runs in the window's slices, then the rows are brought to what it found (dropping rows in place) as
// the page's item model does it. The time reported is the longest the event loop is kept from its turn
// by the clock: the longest slice of the pass, or the rows' change if longer. cpu_block_ms is the same
// in processor time (the machine may be loaded), rows_ms the rows' change, total_ms all of it. The rows
// are compared once with rows made afresh for After.
void BM_FilterKeystrokeRows(benchmark::State& state, const char* before, const char* after) {
  model::TClipFile& collection = LargeCollection();
  const std::shared_ptr<const shell::TClipFilterResult> previous = Filter(collection, before, nullptr);
  shell::TClipNodeTree rows;
  TRowChanges changes;
  size_t matches = 0;
  double total = 0;
  double longestCpu = 0;
  double longestSliceCpu = 0;
  double rowsTime = 0;
  size_t slices = 0;
  bool compared = false;
  for (auto _ : state) {
    rows.Rebuild(collection, shell::TClipNodeFilter{before, false, {}}, nullptr, previous, &changes);
    const size_t runsBefore = changes.Runs;
    const size_t layoutsBefore = changes.Layouts;
    const size_t resetsBefore = changes.Resets;
    TStepTimes times;
    shell::TClipFilterPass pass(collection, after, previous);
    for (bool done = false; !done; ++slices)
      times.Run([&] { done = pass.Step(Clock::now() + shell::kFilterSliceTime); });
    longestSliceCpu += times.LongestCpu;
    rowsTime += times.Run([&] {
      rows.Rebuild(collection, shell::TClipNodeFilter{after, false, {}}, nullptr, pass.Result(), &changes);
    });
    state.SetIterationTime(times.Longest);
    total += times.All;
    longestCpu += times.LongestCpu;
    matches = pass.Result()->MatchCount();
    // The keystroke's own changes, not those of going back to Before.
    state.counters["runs"] = static_cast<double>(changes.Runs - runsBefore);
    state.counters["layouts"] = static_cast<double>(changes.Layouts - layoutsBefore);
    state.counters["resets"] = static_cast<double>(changes.Resets - resetsBefore);
    if (!compared) {
      compared = true;
      shell::TClipNodeTree fresh;
      fresh.Rebuild(collection, shell::TClipNodeFilter{after, false, {}}, nullptr);
      if (RowItems(fresh.Root()) != RowItems(rows.Root()))
        state.SkipWithError("the rows differ from rows made afresh");
    }
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["total_ms"] = total * 1e3 / iterations;
  state.counters["cpu_block_ms"] = longestCpu * 1e3 / iterations;
  state.counters["slice_cpu_ms"] = longestSliceCpu * 1e3 / iterations;
  state.counters["rows_ms"] = rowsTime * 1e3 / iterations;
  state.counters["slices"] = static_cast<double>(slices) / iterations;
  state.counters["matches"] = static_cast<double>(matches);
  state.counters["rows"] = static_cast<double>(rows.NodeCount());
}

// 10,000 clips in folders; only the last one in tree order holds the text.
model::TClipFile& SearchCollection() {
  static const std::unique_ptr<model::TClipFile> collection = [] {
    auto made = GenerateCollection({10'000, 40, 0, false, 7});
    model::TClipItem* last = commands::LastInTreeOrder(*made);
    while (last != nullptr && last->AsClip() == nullptr)
      last = commands::PreviousInTreeOrder(*last);
    model::TClip* clip = last->AsClip();
    clip->SetText(clip->Text() + " Quokka");
    return made;
  }();
  return *collection;
}

// With Folded, the collection's folded texts are at hand, as on a page that was filtered before.
void SearchToLast(benchmark::State& state, bool dropFolds, bool folded = false) {
  model::TClipFile& collection = SearchCollection();
  const model::TClipSearch search("quokka");
  std::shared_ptr<const model::TFoldedArena> arena;
  if (folded)
    arena = Filter(collection, "zebra", nullptr)->Arena();
  const commands::TClipSearchTest test{search, nullptr, arena.get()};
  const model::TClip* found = commands::FindNextClip(test, collection, collection.FirstChild());
  for (auto _ : state) {
    if (dropFolds) {
      state.PauseTiming();
      DropFolds(collection);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(found = commands::FindNextClip(test, collection, collection.FirstChild()));
  }
  if (found == nullptr || found->NextSibling() != nullptr)
    state.SkipWithError("the search did not end at the last clip");
}

void BM_SearchForwardToLast(benchmark::State& state) {
  SearchToLast(state, false);
}
void BM_SearchForwardToLastFolded(benchmark::State& state) {
  SearchToLast(state, false, true);
}
void BM_SearchForwardToLastFirst(benchmark::State& state) {
  SearchToLast(state, true);
}

BENCHMARK_CAPTURE(BM_Filter, Ascii, kAsciiWord)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterFirst, Ascii, kAsciiWord)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_GrepWord, Ascii, kAsciiWord)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Filter, NonAscii, kNonAsciiWord)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterFirst, NonAscii, kNonAsciiWord)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_GrepWord, NonAscii, kNonAsciiWord)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterKeystroke, Ascii2, "r", "ro")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterKeystroke, Ascii3, "ro", "rok")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterKeystroke, Ascii4, "rok", "roka")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterKeystroke, Ascii5, "roka", "rokan")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterKeystroke, NonAscii2, "g", "gr")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterKeystroke, NonAscii3, "gr", "grö")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterKeystroke, NonAscii4, "grö", "größ")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterKeystroke, NonAscii5, "größ", "größe")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterKeystrokeRows, Ascii2, "r", "ro")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_FilterKeystrokeRows, Ascii3, "ro", "rok")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_FilterKeystrokeRows, Ascii4, "rok", "roka")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_FilterKeystrokeRows, Ascii5, "roka", "rokan")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_FilterKeystrokeRows, NonAscii2, "g", "gr")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_FilterKeystrokeRows, NonAscii3, "gr", "grö")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_FilterKeystrokeRows, NonAscii4, "grö", "größ")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_FilterKeystrokeRows, NonAscii5, "größ", "größe")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();
BENCHMARK(BM_SearchForwardToLast)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SearchForwardToLastFolded)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SearchForwardToLastFirst)->Unit(benchmark::kMicrosecond)->Iterations(20)->UseRealTime();

}  // namespace
}  // namespace velmora::bench

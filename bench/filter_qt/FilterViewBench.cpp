// One filter keystroke on a page's tree of the large collection (100,000 clips in folders, every folder
// open), and on a ClipHistory list of as many clips, with the item model and the view as the window has
// them: the pass in the window's slices, the model's rows brought to what it found, then the view laying
// out and painting the rows left. The time reported is the longest of these steps by the clock (each one
// keeps the event loop from its turn); cpu_block_ms is the same in processor time, model_ms the model's
// change (with what the view does at once), view_ms the view's step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "GeneratedCollection.h"
#include "StepTimes.h"
#include "shell/ClipFilterPass.h"
#include "shell/qt/ClipItemModel.h"

namespace velmora::bench {
namespace {

using Clock = std::chrono::steady_clock;

std::shared_ptr<const shell::TClipFilterResult> Filter(
    const model::TClipFolder& root, const char* text,
    std::shared_ptr<const shell::TClipFilterResult> previous) {
  shell::TClipFilterPass pass(root, text, std::move(previous));
  pass.Finish();
  return pass.Result();
}

// Opens every folder row, as the page does for open folders (the view's expandAll would keep a
// persistent index for every row, clips too).
void ExpandFolders(QTreeView& view, const shell::qt::TClipItemModel& model) {
  std::vector<QModelIndex> pending{QModelIndex()};
  while (!pending.empty()) {
    const QModelIndex parent = pending.back();
    pending.pop_back();
    for (int row = 0; row < model.rowCount(parent); ++row) {
      const QModelIndex child = model.index(row, 0, parent);
      if (model.rowCount(child) > 0) {
        view.setExpanded(child, true);
        pending.push_back(child);
      }
    }
  }
}

// 100,000 clips in the root, as in a large ClipHistory.
model::TClipFile& FlatCollection() {
  static const std::unique_ptr<model::TClipFile> collection =
      GenerateCollection({.ClipCount = kLargeClipCount, .FolderCount = 0, .Seed = 20260102});
  return *collection;
}

using TResult = std::shared_ptr<const shell::TClipFilterResult>;

// The keystroke from Before to After on View over Model: Rebuild(text, result) brings the model to a filter
// text with what a pass found, Settle() then does what the page does after a rebuild (open the folders).
template <typename TRebuild, typename TSettle>
void MeasureKeystroke(benchmark::State& state, model::TClipFile& collection, shell::qt::TClipItemModel& model,
                      QAbstractItemView& view, const char* before, const char* after, TRebuild rebuild,
                      TSettle settle) {
  const TResult previous = Filter(collection, before, nullptr);
  view.setModel(&model);
  view.resize(600, 800);
  view.show();
  double longestCpu = 0;
  double viewTime = 0;
  double modelTime = 0;
  for (auto _ : state) {
    rebuild(before, previous);
    settle();
    // The current row is one that stays, low in the list, as while the user types.
    view.setCurrentIndex(model.index(model.rowCount() - 1, 0));
    QApplication::processEvents();
    TStepTimes times;
    shell::TClipFilterPass pass(collection, after, previous);
    for (bool done = false; !done;)
      times.Run([&] { done = pass.Step(Clock::now() + shell::kFilterSliceTime); });
    modelTime += times.Run([&] { rebuild(after, pass.Result()); });
    viewTime += times.Run([&] {
      QApplication::processEvents();  // the delayed layout and the paint
      view.viewport()->repaint();
    });
    state.SetIterationTime(times.Longest);
    longestCpu += times.LongestCpu;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["cpu_block_ms"] = longestCpu * 1e3 / iterations;
  state.counters["view_ms"] = viewTime * 1e3 / iterations;
  state.counters["model_ms"] = modelTime * 1e3 / iterations;
  state.counters["rows"] = static_cast<double>(model.Nodes().NodeCount());
}

void BM_FilterKeystrokeView(benchmark::State& state, const char* before, const char* after) {
  model::TClipFile& collection = LargeCollection();
  shell::qt::TClipItemModel model;
  QTreeView view;
  view.setUniformRowHeights(true);
  view.setHeaderHidden(true);
  MeasureKeystroke(
      state, collection, model, view, before, after,
      [&](const char* text, const TResult& result) {
        model.RebuildTree(collection, shell::TClipNodeFilter{text, false, {}}, nullptr, result);
      },
      [&] { ExpandFolders(view, model); });
}

// The same on the ClipHistory's flat list in a list view.
void BM_FilterKeystrokeList(benchmark::State& state, const char* before, const char* after) {
  model::TClipFile& collection = FlatCollection();
  shell::qt::TClipItemModel model;
  QListView view;
  view.setUniformItemSizes(true);
  MeasureKeystroke(
      state, collection, model, view, before, after,
      [&](const char* text, const TResult& result) { model.RebuildFlat(collection, text, nullptr, result); },
      [] {});
}

BENCHMARK_CAPTURE(BM_FilterKeystrokeView, Ascii2, "r", "ro")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_FilterKeystrokeView, Ascii3, "ro", "rok")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_FilterKeystrokeView, NonAscii2, "g", "gr")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_FilterKeystrokeView, NonAscii3, "gr", "grö")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

BENCHMARK_CAPTURE(BM_FilterKeystrokeList, Ascii2, "r", "ro")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_FilterKeystrokeList, Ascii3, "ro", "rok")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_FilterKeystrokeList, NonAscii2, "g", "gr")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_FilterKeystrokeList, NonAscii3, "gr", "grö")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

}  // namespace
}  // namespace velmora::bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

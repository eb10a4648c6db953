// Merging N clips of 1 KB each into one (the whole merge: gathering the selection, joining the texts into
// the current clip and deleting the others), next to one std::string taking the same bytes by appending.
// Two sizes show that the time grows with the merged text, not with its square.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/MergeClips.h"
#include "model/ClipFile.h"

namespace velmora::bench {
namespace {

constexpr size_t kClipBytes = 1024;
constexpr char kDelimiter[] = ", ";

// The text of clip Index: 1 KB of letters that differ from clip to clip.
std::string ClipText(size_t index) {
  std::string text(kClipBytes, 'a');
  for (size_t at = 0; at < text.size(); at += 61)
    text[at] = static_cast<char>('a' + (index + at) % 26);
  return text;
}

std::vector<std::string> ClipTexts(size_t count) {
  std::vector<std::string> texts;
  for (size_t index = 0; index < count; ++index)
    texts.push_back(ClipText(index));
  return texts;
}

void BM_MergeClips(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  const std::vector<std::string> texts = ClipTexts(count);
  size_t mergedBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto history = std::make_unique<model::TClipFile>();
    std::vector<model::TClipItem*> selected;
    selected.reserve(count);
    for (const std::string& text : texts)
      selected.push_back(history->Add<model::TClip>(history->LastChild(), model::kPlainText, text));
    model::TClip& current = *selected.front()->AsClip();
    state.ResumeTiming();
    commands::MergeSelection(selected, current, kDelimiter, [](const model::TClipItem&) {});
    state.PauseTiming();
    mergedBytes = current.Text().size();
    if (history->ChildCount() != 1)
      state.SkipWithError("the merge left more than one clip");
    history.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mergedBytes));
  state.SetComplexityN(state.range(0));
  state.counters["merged MB"] = static_cast<double>(mergedBytes) / 1e6;
}
BENCHMARK(BM_MergeClips)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The same bytes, delimiters included, appended to one std::string that grows as it must.
void BM_StringAppend(benchmark::State& state) {
  const std::vector<std::string> texts = ClipTexts(static_cast<size_t>(state.range(0)));
  size_t mergedBytes = 0;
  for (auto _ : state) {
    std::string merged;
    for (const std::string& text : texts) {
      if (!merged.empty())
        merged += kDelimiter;
      merged += text;
    }
    benchmark::DoNotOptimize(merged.data());
    mergedBytes = merged.size();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mergedBytes));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StringAppend)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
}  // namespace velmora::bench

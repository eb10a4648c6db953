// The rows of the text engine benchmarks, written once for every editor under comparison, so that each
// editor runs the same workload on the same bytes. An editor takes part through two small adapters:
//
//   TEditor (LinesText, wrap off):
//     void Clear();                                  empties the text; not timed
//     void Load(const std::string& text);            replaces the empty text with these bytes
//     size_t LineCount();                            lines of the text (no LF after the last line)
//     void SetCaret(size_t position);                not timed
//     void TypeCharacter(char c);                    inserts at the caret, which moves past it
//     void Backspace();                              deletes the character before the caret
//     size_t LineFromPosition(size_t position);
//     size_t LineStart(size_t line);
//
//   TWrapper (ProseText, 80 columns):
//     void Load(const std::string& text);            not timed
//     void Unwrap();                                 back to one display line a line; not timed
//     size_t WrapAll();                              lays out every line, returns the display lines
//
// RegisterEditorRows<TEditor>("Name") adds BM_Load/Name, BM_Typing/Name, BM_LineFromPosition/Name and
// BM_LineStart/Name; RegisterWrapRow<TWrapper>("Name") adds BM_Wrap/Name.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "GeneratedText.h"

namespace velmora::bench {

namespace detail {

using TClock = std::chrono::steady_clock;

inline double NanosecondsBetween(TClock::time_point start, TClock::time_point end) {
  return std::chrono::duration<double, std::nano>(end - start).count();
}

inline double Median(std::vector<double> values) {
  if (values.empty())
    return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

inline double Percentile99(std::vector<double> values) {
  if (values.empty())
    return 0;
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(values.size() * 99 / 100);
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

// What one pair of clock readings costs by itself, so that a reader can judge the per-operation medians.
inline double ClockOverhead() {
  std::vector<double> samples(10000);
  for (double& sample : samples) {
    const auto start = TClock::now();
    sample = NanosecondsBetween(start, TClock::now());
  }
  return Median(samples);
}

// One editor of each kind for all its rows, holding LinesText from the first use on. It is never
// destroyed: widgets must not outlive the QApplication that main owns, and the process ends right after.
template <class TEditor>
TEditor& SharedEditor() {
  static TEditor* editor = new TEditor;
  return *editor;
}

template <class TEditor>
TEditor& LoadedEditor() {
  TEditor& editor = SharedEditor<TEditor>();
  if (editor.LineCount() != kLinesTextLines) {
    editor.Clear();
    editor.Load(LinesText());
  }
  return editor;
}

template <class TEditor>
void RunLoad(benchmark::State& state) {
  const std::string& text = LinesText();
  TEditor& editor = SharedEditor<TEditor>();
  for (auto _ : state) {
    editor.Clear();
    const auto start = TClock::now();
    editor.Load(text);
    const size_t lines = editor.LineCount();
    state.SetIterationTime(NanosecondsBetween(start, TClock::now()) * 1e-9);
    if (lines != kLinesTextLines) {
      state.SkipWithError(("loaded " + std::to_string(lines) + " lines").c_str());
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// At each place: a character typed at the caret, then Backspace; each followed by the line of the caret,
// and timed alone with it. The text is the same afterwards.
template <class TEditor>
void RunTyping(benchmark::State& state) {
  TEditor& editor = LoadedEditor<TEditor>();
  const std::vector<TCaretPlace>& places = TypingPlaces();
  std::vector<double> inserts;
  std::vector<double> backspaces;
  for (auto _ : state) {
    inserts.clear();
    backspaces.clear();
    double total = 0;
    for (const TCaretPlace& place : places) {
      editor.SetCaret(place.Position);
      auto start = TClock::now();
      editor.TypeCharacter('x');
      const size_t lineAfterInsert = editor.LineFromPosition(place.Position + 1);
      auto end = TClock::now();
      inserts.push_back(NanosecondsBetween(start, end));
      start = TClock::now();
      editor.Backspace();
      const size_t lineAfterBackspace = editor.LineFromPosition(place.Position);
      end = TClock::now();
      backspaces.push_back(NanosecondsBetween(start, end));
      total += inserts.back() + backspaces.back();
      if (lineAfterInsert != place.Line || lineAfterBackspace != place.Line) {
        state.SkipWithError(("wrong line after typing at " + std::to_string(place.Position)).c_str());
        return;
      }
    }
    state.SetIterationTime(total * 1e-9);
  }
  if (editor.LineCount() != kLinesTextLines)
    state.SkipWithError("typing and Backspace changed the line count");
  std::vector<double> all = inserts;
  all.insert(all.end(), backspaces.begin(), backspaces.end());
  state.counters["median_ns"] = Median(all);
  state.counters["insert_median_ns"] = Median(inserts);
  state.counters["backspace_median_ns"] = Median(backspaces);
  state.counters["p99_ns"] = Percentile99(all);
  state.counters["ops"] = static_cast<double>(all.size());
  state.counters["clock_ns"] = ClockOverhead();
}

template <class TEditor, class TLookup>
void RunLookups(benchmark::State& state, const TLookups& lookups, TLookup lookup) {
  TEditor& editor = LoadedEditor<TEditor>();
  double total = 0;
  for (auto _ : state) {
    size_t sum = 0;
    const auto start = TClock::now();
    for (const size_t argument : lookups.Arguments)
      sum += lookup(editor, argument);
    const double elapsed = NanosecondsBetween(start, TClock::now());
    state.SetIterationTime(elapsed * 1e-9);
    total += elapsed;
    if (sum != lookups.ExpectedSum) {
      state.SkipWithError("wrong answers");
      break;
    }
  }
  // Over all iterations, like the reported time, so one disturbed iteration does not decide the figure.
  const double count = static_cast<double>(state.iterations() * lookups.Arguments.size());
  if (count > 0)
    state.counters["lookup_ns"] = total / count;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lookups.Arguments.size()));
}

template <class TWrapper>
TWrapper& LoadedWrapper() {
  static TWrapper* wrapper = [] {
    auto* made = new TWrapper;
    made->Load(ProseText());
    return made;
  }();
  return *wrapper;
}

template <class TWrapper>
void RunWrap(benchmark::State& state) {
  TWrapper& wrapper = LoadedWrapper<TWrapper>();
  double firstMs = -1;
  size_t displayLines = 0;
  for (auto _ : state) {
    wrapper.Unwrap();
    const auto start = TClock::now();
    displayLines = wrapper.WrapAll();
    const double elapsed = NanosecondsBetween(start, TClock::now());
    state.SetIterationTime(elapsed * 1e-9);
    if (firstMs < 0)
      firstMs = elapsed * 1e-6;
  }
  state.counters["first_ms"] = firstMs;
  state.counters["display_lines"] = static_cast<double>(displayLines);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ProseText().size()));
}

}  // namespace detail

template <class TEditor>
void RegisterEditorRows(const std::string& name) {
  benchmark::RegisterBenchmark(("BM_Load/" + name).c_str(), detail::RunLoad<TEditor>)
      ->Iterations(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_Typing/" + name).c_str(), detail::RunTyping<TEditor>)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_LineFromPosition/" + name).c_str(),
                               [](benchmark::State& state) {
                                 detail::RunLookups<TEditor>(state, PositionLookups(),
                                                             [](TEditor& editor, size_t position) {
                                                               return editor.LineFromPosition(position);
                                                             });
                               })
      ->Iterations(5)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_LineStart/" + name).c_str(),
                               [](benchmark::State& state) {
                                 detail::RunLookups<TEditor>(
                                     state, LineLookups(),
                                     [](TEditor& editor, size_t line) { return editor.LineStart(line); });
                               })
      ->Iterations(5)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

template <class TWrapper>
void RegisterWrapRow(const std::string& name) {
  benchmark::RegisterBenchmark(("BM_Wrap/" + name).c_str(), detail::RunWrap<TWrapper>)
      ->Iterations(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace velmora::bench

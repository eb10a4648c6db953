// The wrapping conversions at user scale, on 10 MB of prose at 72 columns: limiting the line length (soft
// wrap into line breaks) with and without justification, reflowing the hard-broken text back, and
// justifying it; each with its undo and redo. Progress is reported as behind the widget, to a view that
// never stops the job. GNU fmt reflowing the same hard-broken text to 72 columns is the reference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "BenchEditor.h"
#include "GeneratedText.h"
#include "ScratchFiles.h"

namespace velmora::bench {
namespace {

using TClock = std::chrono::steady_clock;

constexpr int kColumns = 72;

double Milliseconds(TClock::time_point from, TClock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

using TEditor = TBenchEditor;

// The prose with a line break at every place where word wrap at 72 columns breaks it.
const std::string& HardBrokenProse() {
  static const std::string text = [] {
    TEditor editor;
    editor.Engine.SetUndo(nullptr);
    editor.Data.SetText(ProseText());
    editor.Engine.SetWordWrap(kColumns);
    if (!editor.Engine.WrapToLineBreaks(false))
      throw std::runtime_error("the prose could not be broken into lines");
    return editor.Data.Text();
  }();
  return text;
}

enum TConversion { kLimit, kLimitJustified, kReflow, kJustify };

// Runs one conversion on a fresh editor, then undoes and redoes all of its steps, each timed.
void BM_Conversion(benchmark::State& state) {
  const auto conversion = static_cast<TConversion>(state.range(0));
  const bool fromSoftWrap = conversion == kLimit || conversion == kLimitJustified;
  const std::string& text = fromSoftWrap ? ProseText() : HardBrokenProse();
  double converting = 0;
  double undoing = 0;
  double redoing = 0;
  double changedBytes = 0;
  double roundTrip = 1;
  for (auto _ : state) {
    TEditor editor;
    editor.Data.SetText(text);
    if (fromSoftWrap)
      editor.Engine.SetWordWrap(kColumns);
    editor.Undo.Clear();

    const auto start = TClock::now();
    bool done = false;
    switch (conversion) {
      case kLimit:
        done = editor.Engine.WrapToLineBreaks(false);
        break;
      case kLimitJustified:
        done = editor.Engine.WrapToLineBreaks(true);
        break;
      case kReflow:
        done = editor.Engine.LineBreaksToWrap();
        break;
      case kJustify:
        done = editor.Engine.Justify(kColumns);
        break;
    }
    const auto converted = TClock::now();
    if (!done)
      throw std::runtime_error("the conversion did not finish");
    const std::string result = editor.Data.Text();
    changedBytes += static_cast<double>(result.size()) - static_cast<double>(text.size());
    if (conversion == kReflow && result != ProseText())
      roundTrip = 0;
    while (editor.Undo.UndoCount() > 0)
      editor.Undo.Undo();
    const auto undone = TClock::now();
    if (editor.Data.Text() != text)
      throw std::runtime_error("undoing did not restore the text");
    while (editor.Undo.RedoCount() > 0)
      editor.Undo.Redo();
    const auto redone = TClock::now();
    if (editor.Data.Text() != result)
      throw std::runtime_error("redoing did not restore the result");

    state.SetIterationTime(Milliseconds(start, converted) / 1000);
    converting += Milliseconds(start, converted);
    undoing += Milliseconds(converted, undone);
    redoing += Milliseconds(undone, redone);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["convert_ms"] = converting / n;
  state.counters["undo_ms"] = undoing / n;
  state.counters["redo_ms"] = redoing / n;
  state.counters["bytes_added"] = changedBytes / n;
  state.counters["text_mb"] = static_cast<double>(text.size()) / 1e6;
  if (conversion == kReflow)
    state.counters["gives_back_the_prose"] = roundTrip;
}
BENCHMARK(BM_Conversion)
    ->ArgName("limit0_limitjustified1_reflow2_justify3")
    ->DenseRange(kLimit, kJustify)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// GNU fmt reflowing the hard-broken prose to 72 columns, from a file to /dev/null (its start included).
void BM_FmtReference(benchmark::State& state) {
  const std::string path = ScratchPath("prose-72.txt");
  WriteBytes(path, HardBrokenProse());
  const std::string command = "fmt -w " + std::to_string(kColumns) + " '" + path + "' >/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0)
      throw std::runtime_error("fmt failed");
  }
}
BENCHMARK(BM_FmtReference)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench

// The editing operations at user scale, with their undo history: typing 100,000 characters into a 10 MB
// text, undoing all of it and redoing all of it; and indenting 100,000 selected lines and undoing that.
// Besides the times per character, the memory the undo history holds is measured by counting the heap
// bytes that clearing the history gives back (this program counts every allocation).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchEditor.h"
#include "GeneratedText.h"

namespace {

std::atomic<int64_t> gLiveBytes{0};

}  // namespace

// Every allocation of the program passes here, so that the live heap bytes can be read at any moment. The
// replacements pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr)
    throw std::bad_alloc();
  gLiveBytes += static_cast<int64_t>(malloc_usable_size(block));
  return block;
}

void operator delete(void* block) noexcept {
  if (block == nullptr)
    return;
  gLiveBytes -= static_cast<int64_t>(malloc_usable_size(block));
  std::free(block);
}

void operator delete(void* block, size_t) noexcept {
  operator delete(block);
}

#pragma GCC diagnostic pop

namespace velmora::bench {
namespace {

using TClock = std::chrono::steady_clock;

constexpr size_t kTypedCharacters = 100'000;
constexpr size_t kWordLength = 8;
constexpr size_t kLineLength = 64;
constexpr size_t kIndentedLines = 100'000;

double Seconds(TClock::time_point from, TClock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

using TEditor = TBenchEditor;

void UndoAll(editor::TUndo& undo) {
  while (undo.UndoCount() > 0)
    undo.Undo();
}

void RedoAll(editor::TUndo& undo) {
  while (undo.RedoCount() > 0)
    undo.Redo();
}

// Types 100,000 characters as a user types: lines of 64 characters ended with Enter, and with Words a caret
// move one character on after every 8 characters.
void TypeText(TEditor& editor, bool words) {
  static const std::string letters = "the quick brown fox jumps over a lazy dog ";
  for (size_t i = 0; i < kTypedCharacters; ++i) {
    if (words && i % kWordLength == 0 && i > 0)
      editor.Engine.MoveRight(false, false, false);
    if (i % kLineLength == kLineLength - 1)
      editor.Engine.NewLine();
    else
      editor.Engine.TypeChar(std::string_view(&letters[i % letters.size()], 1));
  }
}

// Typing into the middle of the 10 MB text, undoing all of it and redoing all of it: in one run at one
// place (one undo step), or as words with caret moves between them (each word a typing step and a caret
// step).
void BM_TypeUndoRedo(benchmark::State& state) {
  const bool words = state.range(0) != 0;
  const std::string& text = ProseText();
  double typing = 0;
  double undoing = 0;
  double redoing = 0;
  double heldBytes = 0;
  double steps = 0;
  for (auto _ : state) {
    TEditor editor;
    editor.Data.SetText(text);
    editor.Engine.SetCaretPos(static_cast<int32_t>(text.size() / 2));
    editor.Undo.Clear();

    const auto start = TClock::now();
    TypeText(editor, words);
    const auto typed = TClock::now();
    steps += static_cast<double>(editor.Undo.UndoCount());
    UndoAll(editor.Undo);
    const auto undone = TClock::now();
    if (editor.Data.Size() != static_cast<int32_t>(text.size()))
      throw std::runtime_error("undoing did not restore the text");
    RedoAll(editor.Undo);
    const auto redone = TClock::now();
    if (editor.Data.Size() != static_cast<int32_t>(text.size() + kTypedCharacters))
      throw std::runtime_error("redoing did not restore the typing");

    state.SetIterationTime(Seconds(start, typed));
    typing += Seconds(start, typed);
    undoing += Seconds(typed, undone);
    redoing += Seconds(undone, redone);
    const int64_t withHistory = gLiveBytes;
    editor.Undo.Clear();
    heldBytes += static_cast<double>(withHistory - gLiveBytes);
  }
  const double n = static_cast<double>(state.iterations()) * kTypedCharacters;
  state.counters["type_ns_per_char"] = typing * 1e9 / n;
  state.counters["undo_ns_per_char"] = undoing * 1e9 / n;
  state.counters["redo_ns_per_char"] = redoing * 1e9 / n;
  state.counters["history_bytes_per_char"] = heldBytes / n;
  state.counters["undo_steps"] = steps / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TypeUndoRedo)
    ->ArgName("words")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same typing with no undo manager attached: what recording the history costs.
void BM_TypeWithoutUndo(benchmark::State& state) {
  const std::string& text = ProseText();
  double typing = 0;
  for (auto _ : state) {
    TEditor editor;
    editor.Engine.SetUndo(nullptr);
    editor.Data.SetText(text);
    editor.Engine.SetCaretPos(static_cast<int32_t>(text.size() / 2));
    const auto start = TClock::now();
    TypeText(editor, state.range(0) != 0);
    const auto typed = TClock::now();
    state.SetIterationTime(Seconds(start, typed));
    typing += Seconds(start, typed);
  }
  state.counters["type_ns_per_char"] =
      typing * 1e9 / (static_cast<double>(state.iterations()) * kTypedCharacters);
}
BENCHMARK(BM_TypeWithoutUndo)
    ->ArgName("words")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Block indent of 100,000 selected lines (Tab with them selected), then its undo: the first half of a text
// of 200,000 lines of mixed lengths, about 10 MB.
void BM_IndentUndo(benchmark::State& state) {
  const std::vector<size_t> starts = LineStarts(LinesText());
  const std::string text = LinesText().substr(0, starts.at(2 * kIndentedLines));
  const size_t end = starts.at(kIndentedLines);
  double indenting = 0;
  double undoing = 0;
  double redoing = 0;
  double heldBytes = 0;
  for (auto _ : state) {
    TEditor editor;
    editor.Data.SetText(text);
    editor.Engine.SetSelection(0, static_cast<int32_t>(end), false);
    editor.Undo.Clear();

    const auto start = TClock::now();
    editor.Engine.TabKey(false);
    const auto indented = TClock::now();
    if (editor.Data.Size() != static_cast<int32_t>(text.size() + kIndentedLines))
      throw std::runtime_error("the indent did not reach every line: " +
                               std::to_string(editor.Data.Size() - static_cast<int32_t>(text.size())));
    editor.Undo.Undo();
    const auto undone = TClock::now();
    if (editor.Data.Size() != static_cast<int32_t>(text.size()))
      throw std::runtime_error("undoing did not restore the text");
    editor.Undo.Redo();
    const auto redone = TClock::now();

    state.SetIterationTime(Seconds(start, indented));
    indenting += Seconds(start, indented);
    undoing += Seconds(indented, undone);
    redoing += Seconds(undone, redone);
    const int64_t withHistory = gLiveBytes;
    editor.Undo.Clear();
    heldBytes += static_cast<double>(withHistory - gLiveBytes);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["indent_ms"] = indenting * 1e3 / n;
  state.counters["undo_ms"] = undoing * 1e3 / n;
  state.counters["redo_ms"] = redoing * 1e3 / n;
  state.counters["history_bytes"] = heldBytes / n;
}
BENCHMARK(BM_IndentUndo)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench

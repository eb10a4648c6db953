// The hex engine at 100 MB: opening a file of random bytes, jumping to its end and back with the visible
// page painted, and a one-byte edit at a random place; the same file in the text engine for comparison.
// Each open row also reports the resident memory after the open, next to the file's size.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <random>
#include <string>

#include "EditorFakes.h"
#include "QuietView.h"
#include "ScratchFiles.h"
#include "editor/QvEditorFile.h"
#include "editor/QvEditorHex.h"
#include "editor/QvEditorText.h"
#include "editor/Undo.h"

namespace velmora::bench {
namespace {

using editor::test::TFixedWidthMeasurer;
using editor::test::TRecordingCanvas;

constexpr int32_t kFileSize = 100 << 20;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

const std::string& FilePath() {
  static const std::string path = [] {
    std::string bytes(static_cast<size_t>(kFileSize), '\0');
    std::mt19937_64 random(15);
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
      const uint64_t value = random();
      bytes.replace(at, 8, reinterpret_cast<const char*>(&value), 8);
    }
    const std::string name = ScratchPath("random-100mb.bin");
    WriteBytes(name, bytes);
    return name;
  }();
  return path;
}

double ResidentMegabytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
      resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// An engine of either kind on a file, behind a quiet view; painting goes to a canvas that only records.
// The undo manager goes first, then the engine, then the data.
template <typename TEngine>
struct TEngineOnFile {
  TEngineOnFile() : Engine(&View, &Measurer(), &Canvas) {
    Engine.SetData(&File);
    Engine.SetUndo(&Undo);
  }
  ~TEngineOnFile() { Engine.SetUndo(nullptr); }
  static const TFixedWidthMeasurer& Measurer() {
    static const TFixedWidthMeasurer measurer(8, 16);
    return measurer;
  }
  void PaintPage() {
    Canvas.Clear();
    Engine.PaintRect(View.TextArea());
  }

  editor::TQvEditorFile File;
  TQuietView View{kWidth, kHeight};
  TRecordingCanvas Canvas;
  TEngine Engine;
  editor::TUndo Undo;
};

template <typename TEngine>
void BM_Open(benchmark::State& state) {
  const std::string& path = FilePath();
  const double before = ResidentMegabytes();
  double after = before;
  for (auto _ : state) {
    TEngineOnFile<TEngine> editor;
    editor.File.LoadFromFile(path, false);
    editor.PaintPage();
    after = ResidentMegabytes();
    benchmark::DoNotOptimize(editor.File.Size());
  }
  state.counters["rss_growth_MB"] = after - before;
  state.counters["file_MB"] = kFileSize / double(1 << 20);
}

// Ctrl+End and Ctrl+Home, each followed by painting the page it shows.
template <typename TEngine>
void BM_JumpToEndAndBack(benchmark::State& state) {
  TEngineOnFile<TEngine> editor;
  editor.File.LoadFromFile(FilePath(), false);
  for (auto _ : state) {
    editor.Engine.BeginUpdate();
    editor.Engine.MoveEnd(true, false, false);
    editor.Engine.EndUpdate();
    editor.PaintPage();
    editor.Engine.BeginUpdate();
    editor.Engine.MoveHome(true, false, false);
    editor.Engine.EndUpdate();
    editor.PaintPage();
  }
  if (editor.Engine.GetCaretPos() != 0 || editor.Engine.GetTopLine() != 0)
    state.SkipWithError("the jump back did not reach the start");
}

// The caret put at a random place and one character typed over what is there in overwrite mode (the two
// hex digits 4 and 1 in the hex pane), recorded for undo, with the page painted.
template <typename TEngine>
void BM_OneByteEditAtRandom(benchmark::State& state) {
  TEngineOnFile<TEngine> editor;
  editor.File.LoadFromFile(FilePath(), false);
  editor.Engine.SetOverwrite(true);
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> place(0, kFileSize - 2);
  int32_t last = 0;
  for (auto _ : state) {
    last = place(random);
    editor.Engine.BeginUpdate();
    editor.Engine.SetCaretPos(last);
    editor.Engine.TypeChar("4");
    editor.Engine.TypeChar("1");
    editor.Engine.EndUpdate();
    editor.PaintPage();
  }
  // The text engine overwrites a whole character, which random bytes often make several bytes long; the
  // hex engine changes exactly one byte.
  if (editor.Engine.AsTextEngine() == nullptr &&
      (editor.File.Size() != kFileSize || editor.File.GetChar(last) != 'A'))
    state.SkipWithError("the edit did not change exactly the byte at the caret");
}

// A byte inserted at a random place in insert mode (the digits 4 and 1 in the hex pane, "A" in the text).
// Unlike an overwrite, which leaves the data's gap empty so that moving it copies nothing, an insert leaves
// a wide gap behind, and every later edit elsewhere moves the bytes between: the cost of an edit far away.
template <typename TEngine>
void BM_OneByteInsertAtRandom(benchmark::State& state) {
  TEngineOnFile<TEngine> editor;
  editor.File.LoadFromFile(FilePath(), false);
  std::mt19937 random(11);
  std::uniform_int_distribution<int32_t> place(0, kFileSize - 2);
  const bool hex = editor.Engine.AsTextEngine() == nullptr;
  for (auto _ : state) {
    editor.Engine.BeginUpdate();
    editor.Engine.SetCaretPos(place(random));
    if (hex) {
      editor.Engine.TypeChar("4");
      editor.Engine.TypeChar("1");
    } else {
      editor.Engine.TypeChar("A");
    }
    editor.Engine.EndUpdate();
    editor.PaintPage();
  }
  if (editor.File.Size() != kFileSize + static_cast<int32_t>(state.iterations()))
    state.SkipWithError("not one byte per edit");
}

BENCHMARK(BM_Open<editor::TQvEditorHex>)->Name("BM_Open/Hex")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Open<editor::TQvEditorText>)->Name("BM_Open/Text")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JumpToEndAndBack<editor::TQvEditorHex>)
    ->Name("BM_JumpToEndAndBack/Hex")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JumpToEndAndBack<editor::TQvEditorText>)
    ->Name("BM_JumpToEndAndBack/Text")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneByteEditAtRandom<editor::TQvEditorHex>)
    ->Name("BM_OneByteEditAtRandom/Hex")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneByteEditAtRandom<editor::TQvEditorText>)
    ->Name("BM_OneByteEditAtRandom/Text")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneByteInsertAtRandom<editor::TQvEditorHex>)
    ->Name("BM_OneByteInsertAtRandom/Hex")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneByteInsertAtRandom<editor::TQvEditorText>)
    ->Name("BM_OneByteInsertAtRandom/Text")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora::bench

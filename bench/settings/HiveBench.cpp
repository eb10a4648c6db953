// Loading and saving a settings file of 500 values, next to reading and writing the same bytes as one block.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ScratchFiles.h"
#include "components/WindowPlacement.h"
#include "model/AtomicFile.h"
#include "platform/FileHive.h"
#include "platform/HiveText.h"

namespace velmora::bench {
namespace {

constexpr int kValues = 500;

// A hive of the program's shape: ten keys, most values numbers, a fifth file names or captions with
// characters to escape, a tenth window rectangles.
const std::string& HivePath() {
  static const std::string path = [] {
    const std::string file = ScratchPath("Velmora.reg");
    platform::TFileHive hive(file);
    for (int i = 0; i < kValues; ++i) {
      auto key = hive.CreateKey("Software\\Morvex\\Velmora\\Key" + std::to_string(i % 10));
      const std::string name = "Value" + std::to_string(i);
      if (i % 10 == 0)
        components::WritePlacement(*key, {i % 20 == 0, components::TRect{i, -i, 800 + i, 600 + i}});
      else if (i % 5 == 0)
        key->WriteString(name, "/home/ann/Documents/Clip \"" + std::to_string(i) + "\"\\caf\xC3\xA9.vmc");
      else
        key->WriteDWord(name, static_cast<uint32_t>(i * 2654435761u));
    }
    hive.Flush();
    return file;
  }();
  return path;
}

void BM_LoadHive(benchmark::State& state) {
  const std::string& path = HivePath();
  for (auto _ : state) {
    platform::TFileHive hive(path);
    hive.Load();
    if (!hive.LoadProblem().empty())
      state.SkipWithError(hive.LoadProblem().c_str());
    benchmark::DoNotOptimize(hive.Keys().size());
  }
}
BENCHMARK(BM_LoadHive)->Unit(benchmark::kMicrosecond);

// The peer: the same file read into a string with a plain stream.
void BM_ReadFileBlock(benchmark::State& state) {
  const std::string& path = HivePath();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadFileBlock)->Unit(benchmark::kMicrosecond);

// Parsing alone, from bytes already in memory.
void BM_ParseHiveText(benchmark::State& state) {
  std::ifstream in(HivePath(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto _ : state) {
    platform::TFileHive hive("unused");
    benchmark::DoNotOptimize(platform::ParseHiveText(text, hive).DamagedLines.size());
  }
}
BENCHMARK(BM_ParseHiveText)->Unit(benchmark::kMicrosecond);

// A save after one change: the whole file is formatted and replaced atomically (temporary file, fsync,
// rename, fsync of the folder).
void BM_SaveHive(benchmark::State& state) {
  platform::TFileHive hive(ScratchPath("Saved.reg"));
  {
    platform::TFileHive source(HivePath());
    source.Load();
    platform::ParseHiveText(platform::FormatHiveText(source), hive);
  }
  auto key = hive.CreateKey("Software\\Morvex\\Velmora\\Key1");
  uint32_t counter = 0;
  for (auto _ : state) {
    key->WriteDWord("Value1", ++counter);
    hive.Flush();
  }
}
BENCHMARK(BM_SaveHive)->Unit(benchmark::kMicrosecond);

// Peers of the save: the same bytes through the same atomic replacement, and through a plain stream
// without fsync.
void BM_WriteFileBlockAtomically(benchmark::State& state) {
  std::ifstream in(HivePath(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string path = ScratchPath("Block.reg");
  for (auto _ : state)
    model::WriteFileAtomically(
        path, [&](model::TStreamWriter& writer) { writer.Write(bytes.data(), bytes.size()); });
}
BENCHMARK(BM_WriteFileBlockAtomically)->Unit(benchmark::kMicrosecond);

void BM_WriteFileBlock(benchmark::State& state) {
  std::ifstream in(HivePath(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string path = ScratchPath("Plain.reg");
  for (auto _ : state) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}
BENCHMARK(BM_WriteFileBlock)->Unit(benchmark::kMicrosecond);

// Formatting alone, into memory.
void BM_FormatHiveText(benchmark::State& state) {
  platform::TFileHive hive(HivePath());
  hive.Load();
  for (auto _ : state)
    benchmark::DoNotOptimize(platform::FormatHiveText(hive).size());
}
BENCHMARK(BM_FormatHiveText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora::bench

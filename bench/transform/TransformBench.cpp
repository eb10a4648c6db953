// The case and reformatting conversions at user scale: each conversion of 1 MB and 10 MB of quoted mail
// (so that the time per MB shows it grows with the text, not its square), the whole command on a 10 MB clip
// in the editor with its undo and redo, and the blank runs on which a backtracking pattern tries every start.
// PCRE2 running the trimming and unquoting patterns on the same blank runs is the reference for those.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <benchmark/benchmark.h>
#include <pcre2.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "BenchEditor.h"
#include "commands/TextTransformCommands.h"
#include "commands/TextTransforms.h"
#include "model/TextHelpers.h"

namespace velmora::bench {
namespace {

using commands::TTextConversion;
using TClock = std::chrono::steady_clock;

constexpr size_t kMegabyte = 1'000'000;

// Quoted mail: CR LF lines with nested quote markers, indents and blanks at their ends, words in Latin,
// German, Greek and Cyrillic letters.
std::string QuotedMail(size_t bytes) {
  static const char* const kPrefixes[] = {"", "> ", "> > ", "  ", ">> |", "\t: "};
  static const char* const kWords[] = {"Hello", "wörld", "STRASSE", "straße", "ΟΔΟΣ",  "σας", "Привет",
                                       "мир",   "quick", "Brown",   "o'neil", "x-ray", "3rd"};
  std::string text;
  text.reserve(bytes + 200);
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  while (text.size() < bytes) {
    text += kPrefixes[next() % 6];
    const unsigned words = 3 + next() % 10;
    for (unsigned word = 0; word < words; ++word) {
      text += kWords[next() % 13];
      text += ' ';
    }
    text += next() % 3 == 0 ? "  \t\r\n" : "\r\n";
  }
  text.resize(bytes);
  return text;
}

const std::string& Mail(size_t megabytes) {
  static const std::string one = QuotedMail(kMegabyte);
  static const std::string ten = QuotedMail(10 * kMegabyte);
  return megabytes == 1 ? one : ten;
}

std::string Convert(TTextConversion conversion, const std::string& text) {
  switch (conversion) {
    case TTextConversion::UpperCase:
      return commands::UpperCaseText(text, "");
    case TTextConversion::LowerCase:
      return commands::LowerCaseText(text, "");
    case TTextConversion::InitialCaps:
      return model::InitialCaps(text);
    case TTextConversion::InvertCase:
      return model::InvertCase(text);
    case TTextConversion::RemoveQuotes:
      return commands::RemoveQuoteCharacters(text);
    case TTextConversion::TrimParagraphs:
      return commands::TrimParagraphs(text);
    case TTextConversion::Trim:
      return std::string(commands::TrimText(text));
  }
  return text;
}

const char* const kNames[] = {"upper case",    "lower case",      "initial caps", "invert case",
                              "remove quotes", "trim paragraphs", "trim"};

// Arguments: the conversion, the megabytes.
void BM_Conversion(benchmark::State& state) {
  const auto conversion = static_cast<TTextConversion>(state.range(0));
  const std::string& text = Mail(static_cast<size_t>(state.range(1)));
  for (auto _ : state) {
    std::string result = Convert(conversion, text);
    benchmark::DoNotOptimize(result.data());
  }
  state.SetLabel(kNames[state.range(0)]);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Conversion)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {1, 10}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

double Milliseconds(TClock::time_point from, TClock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The command as the user runs it on a 10 MB clip without a selection: one undo step, then undone and
// redone, each timed. The clip starts and ends with blank lines, so that Trim has work too.
void BM_EditorCommand(benchmark::State& state) {
  const auto conversion = static_cast<TTextConversion>(state.range(0));
  static const std::string text = "\r\n  " + Mail(10) + "  \r\n\r\n";
  double converting = 0;
  double undoing = 0;
  double redoing = 0;
  for (auto _ : state) {
    TBenchEditor editor;
    editor.Data.SetText(text);
    editor.Undo.Clear();
    const auto start = TClock::now();
    if (!commands::ConvertText(editor.Engine, conversion, ""))
      throw std::runtime_error("the conversion changed nothing");
    const auto converted = TClock::now();
    editor.Undo.Undo();
    const auto undone = TClock::now();
    editor.Undo.Redo();
    const auto redone = TClock::now();
    state.SetIterationTime(std::chrono::duration<double>(converted - start).count());
    converting += Milliseconds(start, converted);
    undoing += Milliseconds(converted, undone);
    redoing += Milliseconds(undone, redone);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["convert_ms"] = converting / runs;
  state.counters["undo_ms"] = undoing / runs;
  state.counters["redo_ms"] = redoing / runs;
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_EditorCommand)->DenseRange(0, 6)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// "a", N blanks, "b": every start inside the run finds blanks up to the "b" and no line end.
std::string BlankRun(size_t blanks) {
  return "a" + std::string(blanks, ' ') + "b";
}

// Arguments: the conversion (trim paragraphs, remove quotes, trim), the number of blanks.
void BM_BlankRun(benchmark::State& state) {
  const auto conversion = static_cast<TTextConversion>(state.range(0));
  const std::string text = BlankRun(static_cast<size_t>(state.range(1)));
  for (auto _ : state) {
    std::string result = Convert(conversion, text);
    benchmark::DoNotOptimize(result.data());
  }
  state.SetLabel(kNames[state.range(0)]);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BlankRun)
    ->ArgsProduct({{static_cast<int64_t>(TTextConversion::TrimParagraphs),
                    static_cast<int64_t>(TTextConversion::RemoveQuotes),
                    static_cast<int64_t>(TTextConversion::Trim)},
                   {80'000, 800'000, 8'000'000}})
    ->Unit(benchmark::kMillisecond);

// PCRE2 replacing every match of a multi-line pattern by nothing, with CR, LF and CR LF as line ends.
std::string Pcre2Replace(const char* pattern, const std::string& text, bool jit) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                                   PCRE2_MULTILINE, &error, &offset, context);
  pcre2_compile_context_free(context);
  if (code == nullptr)
    throw std::runtime_error("the pattern does not compile");
  if (jit)
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  std::string out(text.size() + 1, '\0');  // with room for the terminating zero PCRE2 writes
  PCRE2_SIZE length = out.size();
  const int rc = pcre2_substitute(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                                  PCRE2_SUBSTITUTE_GLOBAL, nullptr, nullptr, reinterpret_cast<PCRE2_SPTR>(""),
                                  0, reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
  pcre2_code_free(code);
  if (rc < 0)
    throw std::runtime_error("the substitution failed: " + std::to_string(rc));
  out.resize(length);
  return out;
}

// Arguments: the pattern (0 trim paragraphs, 1 unquote), JIT (0 or 1), the number of blanks.
void BM_Pcre2BlankRun(benchmark::State& state) {
  const char* pattern = state.range(0) == 0 ? "^[ \\t]+|[ \\t]+$" : "^[ \\t>:|]+";
  const bool jit = state.range(1) != 0;
  const std::string text = BlankRun(static_cast<size_t>(state.range(2)));
  for (auto _ : state) {
    std::string result = Pcre2Replace(pattern, text, jit);
    benchmark::DoNotOptimize(result.data());
  }
  state.SetLabel(std::string(state.range(0) == 0 ? "trim paragraphs" : "remove quotes") +
                 (jit ? ", JIT" : ", interpreted"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Pcre2BlankRun)
    ->ArgsProduct({{0}, {0, 1}, {5'000, 10'000, 20'000}})
    ->ArgsProduct({{1}, {0, 1}, {80'000, 800'000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench

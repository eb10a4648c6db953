// Link highlighting at user scale: the full colouring of a 10 MB text holding 10,000 URLs and 10,000
// e-mail addresses next to grep -c -E 'https?://|@' over the same file, a keystroke inside a link of that
// text, and the link scanner on 1 MB adversarial texts (with a backtracking regular expression on a much
// smaller one for scale). Run by hand through bench/editor/run-links.sh.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <benchmark/benchmark.h>
#include <pcre2.h>

#include <random>
#include <string>
#include <vector>

#include "EditorFakes.h"
#include "Grep.h"
#include "QuietView.h"
#include "ScratchFiles.h"
#include "editor/LinkMatcher.h"
#include "editor/QvEditorDataString.h"
#include "editor/QvEditorSyntax.h"
#include "editor/SyntaxURL.h"

namespace velmora::bench {
namespace {

constexpr size_t kLinkTextBytes = 10'000'000;
constexpr int kUrls = 10'000;
constexpr int kMails = 10'000;

// Prose lines of about 70 bytes; every 25th line carries a URL, every other 25th an address, so the links
// spread evenly over the 10 MB.
const std::string& LinkText() {
  static const std::string text = [] {
    static constexpr const char* kWords[] = {"the",      "clip",  "history", "keeps", "what", "you",
                                             "copy",     "and",   "pastes",  "it",    "into", "other",
                                             "programs", "later", "on",      "demand"};
    std::mt19937 random(15);
    std::uniform_int_distribution<size_t> word(0, std::size(kWords) - 1);
    std::string out;
    out.reserve(kLinkTextBytes + 200);
    int urls = 0;
    int mails = 0;
    for (int line = 0; out.size() < kLinkTextBytes || urls < kUrls || mails < kMails; ++line) {
      const size_t lineStart = out.size();
      if (line % 50 == 10 && urls < kUrls)
        out += "See https://www.example.org/docs/page" + std::to_string(urls++) + "?ref=clip&x=1 (free). ";
      if (line % 50 == 35 && mails < kMails)
        out += "Write to first.last+" + std::to_string(mails++) + "@mail.example.com, please. ";
      while (out.size() - lineStart < 70) {
        out += kWords[word(random)];
        out += ' ';
      }
      out += '\n';
    }
    return out;
  }();
  return text;
}

const std::string& LinkTextFile() {
  static const std::string path = [] {
    std::string file = ScratchPath("links.txt");
    WriteBytes(file, LinkText());
    return file;
  }();
  return path;
}

// An engine over a copy of the text with the URL parser's colouring, measured with fixed widths.
struct TLinkEngine {
  explicit TLinkEngine(const std::string& text) : view(800, 600), engine(&view, &measurer, nullptr) {
    engine.Resized();
    engine.SetData(&data);
    data.SetText(text);
  }
  editor::test::TFixedWidthMeasurer measurer;
  editor::TQvEditorDataString data;
  TQuietView view;
  editor::TSyntaxParserURL parser;
  editor::TQvEditorSyntax engine;
};

int32_t LinkRanges(const editor::TSyntaxData& syntax) {
  int32_t links = 0;
  for (const editor::TSyntaxRange& range : syntax.Ranges())
    links += range.Kind != editor::TSyntaxParserURL::kPlain;
  return links;
}

void BM_HighlightLinks(benchmark::State& state) {
  TLinkEngine fixture(LinkText());
  for (auto _ : state) {
    fixture.engine.SetSyntaxParser(nullptr);
    fixture.engine.SetSyntaxParser(&fixture.parser);
  }
  const int32_t links = LinkRanges(*fixture.engine.SyntaxData());
  if (links != kUrls + kMails)
    state.SkipWithError(("found " + std::to_string(links) + " links").c_str());
  state.counters["links"] = links;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LinkText().size()));
}
BENCHMARK(BM_HighlightLinks)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: grep counting the lines that hold a URL scheme or an "@".
void BM_GrepLinks(benchmark::State& state) {
  const std::string& path = LinkTextFile();
  const std::vector<std::string> environment = GrepEnvironment();
  for (auto _ : state) {
    if (RunGrepWith({"-c", "-E", "https?://|@", path}, environment) != 0) {
      state.SkipWithError("grep failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LinkText().size()));
}
BENCHMARK(BM_GrepLinks)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// A keystroke inside a URL in the middle of the 10 MB text and the colouring brought up to date, as the
// next repaint does it; the keystroke is taken back outside the timing. Without colouring: the same
// keystroke in the plain engine, the baseline.
void BM_TypeInLink(benchmark::State& state, bool colouring) {
  TLinkEngine fixture(LinkText());
  if (colouring)
    fixture.engine.SetSyntaxParser(&fixture.parser);
  const auto middle = static_cast<int32_t>(LinkText().find("https://", LinkText().size() / 2)) + 12;
  for (auto _ : state) {
    fixture.data.Insert(middle, "x");
    fixture.engine.UpdateColoring();
    state.PauseTiming();
    fixture.data.DeleteRange(middle, 1);
    fixture.engine.UpdateColoring();
    state.ResumeTiming();
  }
  if (colouring && LinkRanges(*fixture.engine.SyntaxData()) != kUrls + kMails)
    state.SkipWithError("the colouring went wrong");
}
BENCHMARK_CAPTURE(BM_TypeInLink, Colouring, true)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TypeInLink, Plain, false)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// 1 MB texts built against backtracking matchers.
std::string Repeat(std::string_view unit, size_t size) {
  std::string text;
  text.reserve(size + unit.size());
  while (text.size() < size)
    text += unit;
  return text;
}

constexpr size_t kAdversaryBytes = 1 << 20;

void BM_ScanAdversary(benchmark::State& state, std::string prefix, std::string unit) {
  const std::string text = prefix + Repeat(unit, kAdversaryBytes);
  size_t links = 0;
  for (auto _ : state) {
    editor::TLinkScanner scanner(text);
    editor::TLinkMatch match;
    links = 0;
    while (scanner.Next(match))
      ++links;
    benchmark::DoNotOptimize(links);
  }
  state.counters["links"] = static_cast<double>(links);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_ScanAdversary, HyphenRun, std::string(), std::string("a-"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanAdversary, AtRun, std::string(), std::string("a@"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanAdversary, DotsAfterAt, std::string("a@"), std::string("b."))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanAdversary, LocalPart, std::string(), std::string("a."))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanAdversary, Schemes, std::string("http://"), std::string("http://"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanAdversary, MailsEatingSchemes, std::string(), std::string("x@y.de.http://"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanAdversary, PunctuationTail, std::string("http://x"), std::string("?."))
    ->Unit(benchmark::kMillisecond);

// For scale: the backtracking regular expression of the old design on an 80 KB "a-a-a-" run.
void BM_RegexHyphenRun80K(benchmark::State& state) {
  static constexpr char kPattern[] =
      "(\\b(https?|ftp|file)://[-A-Z0-9+&@#/%?=~_|!:,.;]*[-A-Z0-9+&@#/%=~_|])|"
      "(\\b(mailto:)?[A-Z0-9._%-]+@[A-Z0-9._%-]+\\.[A-Z]{2,4}\\b)";
  const std::string text = Repeat("a-", 80 * 1024);
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED,
                                   PCRE2_CASELESS, &error, &offset, nullptr);
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
  for (auto _ : state) {
    const int result =
        pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data, nullptr);
    benchmark::DoNotOptimize(result);
  }
  pcre2_match_data_free(data);
  pcre2_code_free(code);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RegexHyphenRun80K)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmora::bench

BENCHMARK_MAIN();

// The URL and e-mail scanner: what it finds in tables of texts, and that adversarial text stays linear.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <gtest/gtest.h>
#include <pcre2.h>

#include <random>
#include <string>
#include <vector>

#include "editor/LinkMatcher.h"

namespace velmora::editor {
namespace {

// The links of Text as "url:TEXT" and "mail:TEXT".
std::vector<std::string> Links(std::string_view text) {
  // Links are collected in the order Next returns them. Each must be non-empty and start at or
  // after the previous end, so the expected lists also fix order.
  std::vector<std::string> links;
  TLinkScanner scanner(text);
  TLinkMatch match;
  int32_t previousEnd = 0;
  while (scanner.Next(match)) {
    EXPECT_GE(match.Start, previousEnd) << "links overlap or go backwards";
    EXPECT_LT(match.Start, match.End);
    previousEnd = match.End;
    // Start and End are byte offsets, and the slice is [Start, End).
    links.push_back((match.Kind == TLinkKind::Url ? "url:" : "mail:") +
                    std::string(text.substr(static_cast<size_t>(match.Start),
                                            static_cast<size_t>(match.End - match.Start))));
  }
  return links;
}

// Name labels failures, and Expected lists the links in order; an empty list means no link.
struct TLinkCase {
  const char* Name;
  std::string_view Text;
  std::vector<std::string> Expected;
};

// A bug fix adds a row here, not a test.
TEST(LinkScanner, FindsTheLinksOfEachTextInTheTable) {
  const std::vector<TLinkCase> cases = {
      // Schemes.
      {"http", "see http://example.com now", {"url:http://example.com"}},
      {"https with path and query",
       "https://example.com/a/b?x=1&y=2#top.",
       {"url:https://example.com/a/b?x=1&y=2#top"}},
      {"ftp", "ftp://ftp.example.org/pub/file.tar.gz", {"url:ftp://ftp.example.org/pub/file.tar.gz"}},
      {"file", "open file:///home/ann/notes.txt", {"url:file:///home/ann/notes.txt"}},
      {"scheme in capitals", "HTTPS://EXAMPLE.COM/X", {"url:HTTPS://EXAMPLE.COM/X"}},
      {"other schemes are not links", "ssh://host gopher://x javascript:alert(1)", {}},
      {"no scheme, no link", "www.example.com and example.com", {}},
      {"scheme glued to a word", "xhttp://example.com nothttps://a.b", {}},
      {"scheme after punctuation", "(http://a.b/c)", {"url:http://a.b/c"}},
      {"scheme alone", "http:// and https://... ftp://?!", {}},
      {"user and port", "http://user:pw@host.example:8080/p", {"url:http://user:pw@host.example:8080/p"}},
      {"two URLs", "http://a.com,http://b.com", {"url:http://a.com,http://b.com"}},
      {"two URLs apart", "http://a.com http://b.com", {"url:http://a.com", "url:http://b.com"}},
      // Punctuation at the end.
      {"full stop", "Go to http://example.com.", {"url:http://example.com"}},
      {"comma", "http://example.com/x, then", {"url:http://example.com/x"}},
      {"question and exclamation", "Was it http://example.com/?!", {"url:http://example.com/"}},
      {"colon and semicolon", "http://example.com:; more", {"url:http://example.com"}},
      {"slash kept", "http://example.com/.", {"url:http://example.com/"}},
      {"quoted", "\"http://example.com/q\"", {"url:http://example.com/q"}},
      // Brackets.
      {"in parentheses", "(see http://example.com/page)", {"url:http://example.com/page"}},
      {"balanced parentheses",
       "http://en.wikipedia.org/wiki/Foo_(bar) x",
       {"url:http://en.wikipedia.org/wiki/Foo_(bar)"}},
      {"balanced, inside parentheses",
       "(http://en.wikipedia.org/wiki/Foo_(bar))",
       {"url:http://en.wikipedia.org/wiki/Foo_(bar)"}},
      {"open parenthesis at the end", "http://example.com/a( b", {"url:http://example.com/a"}},
      {"square and angle brackets",
       "[http://a.com/x] <http://b.com/y>",
       {"url:http://a.com/x", "url:http://b.com/y"}},
      // IDN hosts and paths in other scripts.
      {"IDN host", "http://bücher.example/straße ok", {"url:http://bücher.example/straße"}},
      {"Cyrillic host", "https://пример.рф/путь.", {"url:https://пример.рф/путь"}},
      {"typographic quotes end a URL", "„http://example.com/x“", {"url:http://example.com/x"}},
      {"invalid byte ends a URL",
       "http://example.com/a\xFF"
       "b",
       {"url:http://example.com/a"}},
      // E-mail addresses.
      {"address", "mail ann@example.com today", {"mail:ann@example.com"}},
      {"mailto prefix is part of it", "mailto:ann@example.com", {"mail:mailto:ann@example.com"}},
      {"mailto prefix in capitals", "MAILTO:Ann@Example.COM", {"mail:MAILTO:Ann@Example.COM"}},
      {"plus and dots",
       "john.q.public+tag@mail.example.co.uk.",
       {"mail:john.q.public+tag@mail.example.co.uk"}},
      {"long top-level domain", "a@b.museum a@b.technology", {"mail:a@b.museum", "mail:a@b.technology"}},
      {"one-letter top-level domain", "a@b.c", {}},
      {"digits after the dot", "a@b.123", {}},
      {"top-level domain glued to digits", "a@b.com2", {}},
      {"top-level domain before a hyphen", "a@b.com-x", {"mail:a@b.com"}},
      {"no local part", "@example.com", {}},
      {"no domain", "ann@ and ann@.com", {}},
      {"local part after punctuation", "<ann@example.com>", {"mail:ann@example.com"}},
      {"local part starts at a word", "-.ann@example.com", {"mail:ann@example.com"}},
      {"IDN domain", "info@bücher.de", {"mail:info@bücher.de"}},
      {"glued mailto is no prefix", "xmailto:ann@example.com", {"mail:ann@example.com"}},
      {"two addresses", "a@b.de,c@d.de", {"mail:a@b.de", "mail:c@d.de"}},
      // URLs and addresses together.
      {"address inside a URL",
       "http://example.com/~ann@example.com",
       {"url:http://example.com/~ann@example.com"}},
      {"address before a URL", "ann@example.com http://x.com", {"mail:ann@example.com", "url:http://x.com"}},
      {"address takes the scheme's letters", "x@y.de.http://z.com", {"mail:x@y.de.http"}},
      {"empty text", "", {}},
  };
  for (const TLinkCase& row : cases) {
    SCOPED_TRACE(row.Name);
    // SCOPED_TRACE adds the row's name to any failure inside this iteration.
    EXPECT_EQ(Links(row.Text), row.Expected);
  }
}

// Texts built to make a backtracking matcher try every start against every end; a linear scan finishes at
// once. The sanitizer build runs them too.
TEST(LinkScanner, StaysLinearOnAdversarialMegabyteTexts) {
  // Whole units are appended until the text reaches at least 1 MiB, so it can overrun by less than
  // one unit; the reserve covers that overrun.
  constexpr size_t kSize = 1 << 20;
  auto repeat = [](std::string_view unit) {
    std::string text;
    text.reserve(kSize + unit.size());
    while (text.size() < kSize)
      text += unit;
    return text;
  };
  struct TAdversary {
    const char* Name;
    std::string Text;
    size_t Links;
  };
  // "addresses eating schemes" repeats a 14-byte unit. 2^20 / 14 is not whole, so repeat appends
  // 74899 units, which equals kSize / 14 + 1, one address per unit.
  const std::vector<TAdversary> adversaries = {
      {"a-a-a- run", repeat("a-"), 0},
      {"a-a-a- run ending in @", repeat("a-") + "@", 0},
      {"@ between letters", repeat("a@"), 0},
      {"@ and dots", repeat("a@b."), 0},
      {"dots after one @", "a@" + repeat("b."), 0},
      {"long local part", repeat("a") + "@b.cd", 1},
      {"schemes without bodies", repeat("http://? "), 0},
      {"URL of schemes", "http://" + repeat("http://"), 1},
      {"addresses eating schemes", repeat("x@y.de.http://"), kSize / 14 + 1},
      {"open parentheses", "http://x/" + repeat("("), 1},
      {"punctuation tail", "http://x" + repeat("?."), 1},
  };
  for (const TAdversary& adversary : adversaries) {
    SCOPED_TRACE(adversary.Name);
    TLinkScanner scanner(adversary.Text);
    TLinkMatch match;
    size_t links = 0;
    // Only counts are checked; a scan that is not linear shows up as a test that runs very long.
    while (scanner.Next(match))
      ++links;
    EXPECT_EQ(links, adversary.Links);
  }
}

// The links a backtracking engine finds with the regular expression the scanner stands for, on ASCII text
// without parentheses (where the scanner's extensions do not apply).
std::vector<std::string> RegexLinks(std::string_view text) {
  // The pattern has two alternatives. The first is a scheme, "://", then body characters ending on
  // one outside . , ; : ? !. The second is an optional mailto:, a local part, "@", a domain and 2
  // to 63 letters. It is compiled caseless, so [A-Z] also covers lowercase.
  static constexpr char kPattern[] =
      "(\\b(https?|ftp|file)://[-A-Z0-9+&@#/%?=~_|!:,.;]*[-A-Z0-9+&@#/%=~_|])|"
      "(\\b(mailto:)?[A-Z0-9._%+-]+@[A-Z0-9._%-]+\\.[A-Z]{2,63}\\b)";
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  // The pattern is compiled on each call and freed before returning.
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED,
                                   PCRE2_CASELESS, &error, &errorOffset, nullptr);
  EXPECT_NE(code, nullptr);
  pcre2_match_data* matchData = pcre2_match_data_create_from_pattern(code, nullptr);
  std::vector<std::string> links;
  // Each search resumes at the previous match's end, mirroring the scanner's non-overlapping
  // matches. Neither alternative can match empty, so the offset always advances, and a negative
  // result ends the loop.
  for (PCRE2_SIZE offset = 0; offset < text.size();) {
    if (pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), offset, 0, matchData,
                    nullptr) < 0)
      break;
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(matchData);
    // Pair 0 of the ovector is the whole match, and slot 2 starts group 1, the URL alternative. If
    // slot 2 is unset, the mail alternative matched.
    const bool url = vector[2] != PCRE2_UNSET;
    links.push_back((url ? "url:" : "mail:") + std::string(text.substr(vector[0], vector[1] - vector[0])));
    offset = vector[1];
  }
  pcre2_match_data_free(matchData);
  pcre2_code_free(code);
  return links;
}

// A reproducible random run over an alphabet of the characters that matter, against the regular expression.
TEST(LinkScanner, AgreesWithTheRegularExpressionOnRandomText) {
  // Pieces are scheme words, separators and short letter runs, including a long top-level domain.
  // They contain no parentheses or non-ASCII text, which keeps the comparison valid.
  static constexpr std::string_view kPieces[] = {
      "http", "https", "ftp", "file", "://", "mailto:", "@", ".",  "-",   "+",   "_", "%", "?",
      "!",    ",",     ":",   ";",    "/",   " ",       "a", "de", "com", "xyz", "1", "q", "museum"};
  std::mt19937 random(20261213);
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> length(1, 40);
  // 20000 texts of 1 to 40 pieces are drawn from the seeded generator.
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int count = length(random); count > 0; --count)
      text += kPieces[piece(random)];
    SCOPED_TRACE(text);
    // ASSERT stops at the first disagreement, and the trace shows the text that caused it.
    ASSERT_EQ(Links(text), RegexLinks(text));
  }
}

}  // namespace
}  // namespace velmora::editor

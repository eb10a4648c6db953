// Deterministic texts and workloads for the text engine benchmarks: every editor under comparison gets the
// same bytes and the same places, drawn from fixed seeds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::bench {

// 100,000,000 bytes in exactly 2,000,000 lines of mixed lengths (empty, short, typical and long), LF
// separated with no LF after the last line, mostly ASCII with a few multi-byte characters.
inline constexpr size_t kLinesTextBytes = 100'000'000;
inline constexpr size_t kLinesTextLines = 2'000'000;
const std::string& LinesText();

// 10,000,000 bytes of prose: sentences of words, one paragraph a line, paragraphs separated by an empty
// line. Every character is one column wide in a monospace font.
inline constexpr size_t kProseTextBytes = 10'000'000;
const std::string& ProseText();

// Byte offsets of the starts of the lines of a text that separates lines with LF.
std::vector<size_t> LineStarts(std::string_view text);

// A caret position on a random line of LinesText (at a random character boundary of that line, its end
// included) and the line it is on.
struct TCaretPlace {
  size_t Position;
  size_t Line;
};
inline constexpr size_t kTypingPlaces = 10'000;
const std::vector<TCaretPlace>& TypingPlaces();

// Random lookups into LinesText with the answers a correct index gives, summed, so that a benchmark can
// check an editor's answers without timing the check.
struct TLookups {
  std::vector<size_t> Arguments;
  size_t ExpectedSum;
};
inline constexpr size_t kLookups = 1'000'000;
// Positions from 0 to the text's size, both included; the answers are their line numbers.
const TLookups& PositionLookups();
// Line numbers; the answers are the positions where those lines start.
const TLookups& LineLookups();

}  // namespace velmora::bench

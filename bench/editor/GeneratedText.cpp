/*
 * Builds the benchmark texts and the queries checked against them, each once on first use in a
 * function-local static and returned by reference. LinesText joins seeded random line lengths,
 * filled with words, into exactly kLinesTextBytes; ProseText writes paragraphs separated by blank
 * lines and cuts them to kProseTextBytes. TypingPlaces, PositionLookups and LineLookups are all
 * derived from LinesText through its cached line starts, and each records the answer a correct
 * editor must give. Every generator has its own fixed seed, so the arguments and expected answers
 * are the same on each run.
 */
#include "GeneratedText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>

namespace velmora::bench {
namespace {

// mt19937 is specified bit for bit and reduced with %, so the texts are the same with every standard
// library (the std distributions are not).
using TRandom = std::mt19937;

// Reduces one 32-bit draw modulo bound, so the result is in 0..bound-1; bound must not be zero.
size_t Below(TRandom& random, size_t bound) {
  return static_cast<size_t>(random()) % bound;
}

// True for bytes of the form 10xxxxxx, the second and later bytes of a UTF-8 sequence; callers
// step back over these to land on the first byte of a character.
bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Words of code and of text; a few with two- and three-byte characters.
constexpr std::string_view kLineWords[] = {"int",
                                           "return",
                                           "const",
                                           "auto",
                                           "value",
                                           "index",
                                           "buffer",
                                           "size_t",
                                           "std::string",
                                           "if",
                                           "else",
                                           "for",
                                           "while",
                                           "{",
                                           "}",
                                           "(",
                                           ");",
                                           "=",
                                           "+=",
                                           "==",
                                           "nullptr",
                                           "true",
                                           "false",
                                           "0",
                                           "1",
                                           "42",
                                           "the",
                                           "clipboard",
                                           "keeps",
                                           "every",
                                           "snippet",
                                           "paste",
                                           "format",
                                           "line",
                                           "text",
                                           "caf\xC3\xA9",
                                           "na\xC3\xAFve",
                                           "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82",
                                           "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0",
                                           "\xE2\x82\xAC",
                                           "//",
                                           "TODO_later",
                                           "x",
                                           "y",
                                           "result",
                                           "count",
                                           "first",
                                           "last"};

// Pads the last bytes of a line when no word fits; that room is never larger than the longest word
// plus its space, so this ASCII run is always long enough.
constexpr std::string_view kFiller = "etc etc etc etc etc etc etc etc etc etc";

// The lengths of the lines without their LF: 15% empty, most of 10 to 80 bytes, some of 80 to 160 and a
// few up to 1,000, scaled so that they add up to exactly `total`.
std::vector<size_t> LineLengths(size_t lines, size_t total, TRandom& random) {
  std::vector<size_t> lengths(lines);
  size_t sum = 0;
  for (size_t& length : lengths) {
    // Kinds 0-14 give empty lines, 15-84 lengths 10 to 80, 85-97 lengths 80 to 160, and 98-99
    // lengths 160 to 1,000, all inclusive.
    const size_t kind = Below(random, 100);
    if (kind < 15)
      length = 0;
    else if (kind < 85)
      length = 10 + Below(random, 71);
    else if (kind < 98)
      length = 80 + Below(random, 81);
    else
      length = 160 + Below(random, 841);
    sum += length;
  }
  size_t scaledSum = 0;
  for (size_t& length : lengths) {
    // Scaling rounds each length down, so scaledSum never exceeds total: lengths 30 and 50 with
    // sum 80 and total 100 become 37 and 62, leaving 1 byte over.
    length = length * total / sum;
    scaledSum += length;
  }
  // Each line loses less than one byte to rounding, so fewer than `lines` bytes remain; they go
  // one at a time to random lines, and an empty line can get some of them.
  for (size_t rest = total - scaledSum; rest > 0; --rest)
    ++lengths[Below(random, lines)];
  return lengths;
}

// Appends words, and an indent now and then, until the line holds exactly `length` bytes.
void AppendLine(std::string& text, size_t length, TRandom& random) {
  const size_t lineStart = text.size();
  const size_t end = lineStart + length;
  // One line in five of at least 8 bytes starts with a tab or four spaces; both fit within the
  // length.
  if (length >= 8 && Below(random, 5) == 0)
    text += Below(random, 2) == 0 ? "\t" : "    ";
  while (text.size() < end) {
    const size_t room = end - text.size();
    // No space at the start of a line or after an indent, so a word follows the indent directly.
    const bool needsSpace = text.size() > lineStart && text.back() != ' ' && text.back() != '\t';
    const std::string_view word = kLineWords[Below(random, std::size(kLineWords))];
    // A word goes in whole with its separator, so a multi-byte word is never cut; otherwise the
    // filler takes exactly the rest of the room and ends the loop.
    if (word.size() + (needsSpace ? 1 : 0) <= room) {
      if (needsSpace)
        text += ' ';
      text += word;
    } else {
      text += kFiller.substr(0, room);
    }
  }
}

constexpr std::string_view kProseWords[] = {"the",
                                            "a",
                                            "of",
                                            "and",
                                            "to",
                                            "in",
                                            "is",
                                            "was",
                                            "that",
                                            "it",
                                            "for",
                                            "on",
                                            "with",
                                            "as",
                                            "by",
                                            "clipboard",
                                            "history",
                                            "every",
                                            "copy",
                                            "keeps",
                                            "its",
                                            "own",
                                            "format",
                                            "when",
                                            "user",
                                            "pastes",
                                            "into",
                                            "another",
                                            "window",
                                            "collection",
                                            "stores",
                                            "snippets",
                                            "quietly",
                                            "between",
                                            "sessions",
                                            "editor",
                                            "wraps",
                                            "long",
                                            "paragraphs",
                                            "at",
                                            "word",
                                            "boundaries",
                                            "so",
                                            "nothing",
                                            "is",
                                            "lost",
                                            "morning",
                                            "report",
                                            "invoice",
                                            "address",
                                            "phone",
                                            "number",
                                            "letter",
                                            "draft",
                                            "reply",
                                            "quote",
                                            "caf\xC3\xA9",
                                            "na\xC3\xAFve",
                                            "fa\xC3\xA7"
                                            "ade",
                                            "\xC3\xBC"
                                            "ber",
                                            "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82",
                                            "internationalization",
                                            "responsibilities",
                                            "notwithstanding",
                                            "extraordinarily"};

void AppendSentence(std::string& text, TRandom& random) {
  // 4 to 21 words; one separator in eight is a comma.
  const size_t words = 4 + Below(random, 18);
  for (size_t i = 0; i < words; ++i) {
    if (i > 0)
      text += Below(random, 8) == 0 ? ", " : " ";
    const size_t wordStart = text.size();
    text += kProseWords[Below(random, std::size(kProseWords))];
    // Only an ASCII lowercase first letter is capitalised, so a word that starts with a multi-byte
    // character is left as it is.
    if (i == 0 && text[wordStart] >= 'a' && text[wordStart] <= 'z')
      text[wordStart] = static_cast<char>(text[wordStart] - 'a' + 'A');
  }
  const size_t end = Below(random, 20);
  // One sentence in twenty ends with "!", two in twenty with "?", the rest with ".".
  text += end == 0 ? "!" : end < 3 ? "?" : ".";
}

// Mostly paragraphs of one to nine sentences; now and then a heading of a few words or a paragraph of
// thirty sentences.
void AppendParagraph(std::string& text, TRandom& random) {
  const size_t kind = Below(random, 20);
  // Kind 0 is a heading of one to four words with no closing mark; kind 1 is the thirty-sentence
  // paragraph.
  if (kind == 0) {
    const size_t words = 1 + Below(random, 4);
    for (size_t i = 0; i < words; ++i) {
      if (i > 0)
        text += ' ';
      text += kProseWords[Below(random, std::size(kProseWords))];
    }
    return;
  }
  const size_t sentences = kind == 1 ? 30 : 1 + Below(random, 9);
  for (size_t i = 0; i < sentences; ++i) {
    if (i > 0)
      text += ' ';
    AppendSentence(text, random);
  }
}

// Line starts of LinesText, computed once and shared by the three query builders.
const std::vector<size_t>& LinesTextStarts() {
  static const std::vector<size_t> starts = LineStarts(LinesText());
  return starts;
}

}  // namespace

const std::string& LinesText() {
  static const std::string text = [] {
    TRandom random(20'000'000);
    // Lines are joined by LF with none after the last, so there is one separator fewer than there
    // are lines, and the line bytes add up to the total less those separators.
    const size_t separators = kLinesTextLines - 1;
    const std::vector<size_t> lengths = LineLengths(kLinesTextLines, kLinesTextBytes - separators, random);
    std::string made;
    made.reserve(kLinesTextBytes);
    for (size_t line = 0; line < kLinesTextLines; ++line) {
      if (line > 0)
        made += '\n';
      AppendLine(made, lengths[line], random);
    }
    // Holds only if LineLengths summed to its total and AppendLine filled every line exactly.
    if (made.size() != kLinesTextBytes)
      throw std::logic_error("LinesText: generated " + std::to_string(made.size()) + " bytes");
    return made;
  }();
  return text;
}

const std::string& ProseText() {
  static const std::string text = [] {
    TRandom random(10'000'000);
    std::string made;
    made.reserve(kProseTextBytes + 4096);
    // The last paragraph usually runs past the size; the overshoot is cut below.
    while (made.size() < kProseTextBytes) {
      if (!made.empty())
        made += "\n\n";
      AppendParagraph(made, random);
    }
    // Cut at the size without splitting a character, and fill up with full stops.
    size_t cut = kProseTextBytes;
    // made[cut] is the first byte dropped. If it is a continuation byte, cut moves back to the
    // character's lead byte, so that whole character is dropped: a two-byte character starting at
    // cut-1 moves cut to cut-1. When the text is exactly the size, made[cut] is the terminating
    // null and nothing moves.
    while (cut > 0 && IsContinuationByte(made[cut]))
      --cut;
    made.resize(cut);
    // The few bytes dropped by stepping back are made up with full stops, so the size is always
    // kProseTextBytes.
    made.resize(kProseTextBytes, '.');
    return made;
  }();
  return text;
}

// Offset 0 plus the offset after each LF, so there is one entry more than there are LFs: "ab\ncd"
// gives {0, 3}. A trailing LF gives a last start equal to text.size().
std::vector<size_t> LineStarts(std::string_view text) {
  std::vector<size_t> starts{0};
  for (const char *at = text.data(), *end = text.data() + text.size();
       (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)))) != nullptr;) {
    ++at;
    starts.push_back(static_cast<size_t>(at - text.data()));
  }
  return starts;
}

const std::vector<TCaretPlace>& TypingPlaces() {
  static const std::vector<TCaretPlace> places = [] {
    const std::string& text = LinesText();
    const std::vector<size_t>& starts = LinesTextStarts();
    TRandom random(10'000);
    std::vector<TCaretPlace> made;
    made.reserve(kTypingPlaces);
    for (size_t i = 0; i < kTypingPlaces; ++i) {
      // Lines are drawn uniformly, so an empty line is as likely as a long one.
      const size_t line = Below(random, starts.size());
      const size_t start = starts[line];
      // end is the offset of the line's LF, or the text's end for the last line; drawing from
      // start to end inclusive lets the caret sit at the end of a line.
      const size_t end = line + 1 < starts.size() ? starts[line + 1] - 1 : text.size();
      size_t position = start + Below(random, end - start + 1);
      // Moves back to the first byte of a character so the inserted byte never splits one; the
      // size check keeps the read in range at the end of the last line.
      while (position > start && position < text.size() && IsContinuationByte(text[position]))
        --position;
      // The line is the one LineFromPosition must report after the insert and after the Backspace.
      made.push_back({position, line});
    }
    return made;
  }();
  return places;
}

const TLookups& PositionLookups() {
  static const TLookups lookups = [] {
    const std::vector<size_t>& starts = LinesTextStarts();
    TRandom random(1'000'001);
    TLookups made{{}, 0};
    made.Arguments.reserve(kLookups);
    for (size_t i = 0; i < kLookups; ++i) {
      // Positions run from 0 to the text size inclusive.
      const size_t position = Below(random, LinesText().size() + 1);
      made.Arguments.push_back(position);
      made.ExpectedSum +=
          static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), position) - starts.begin()) - 1;
    }
    return made;
  }();
  return lookups;
}

const TLookups& LineLookups() {
  static const TLookups lookups = [] {
    const std::vector<size_t>& starts = LinesTextStarts();
    TRandom random(1'000'002);
    TLookups made{{}, 0};
    made.Arguments.reserve(kLookups);
    for (size_t i = 0; i < kLookups; ++i) {
      const size_t line = Below(random, starts.size());
      made.Arguments.push_back(line);
      // The sum of the true starts, compared in RunLookups with the sum of the editor's answers.
      made.ExpectedSum += starts[line];
    }
    return made;
  }();
  return lookups;
}

}  // namespace velmora::bench

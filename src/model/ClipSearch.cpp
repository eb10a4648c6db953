#include "model/ClipSearch.h"

#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/CaseMapping.h"
#include "model/FoldedText.h"
#include "model/Utf8.h"

namespace velmora::model {

namespace {

// An invalid byte is a character of its own; it only ever matches the same byte.
constexpr char32_t kInvalidByteBase = 0x110000;

struct TAsciiFold {
  char32_t Table[128];
  TAsciiFold() {
    for (char32_t c = 0; c < 128; ++c)
      Table[c] = FoldCodePoint(c);
  }
};

const TAsciiFold& AsciiFold() {
  static const TAsciiFold fold;
  return fold;
}

// The folded character at Pos, and its length.
inline char32_t FoldedCharAt(std::string_view text, size_t pos, size_t& length) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) {
    length = 1;
    return AsciiFold().Table[byte];
  }
  const TUtf8Char c = DecodeUtf8At(text, pos);
  length = c.Length;
  return c.Valid ? FoldCodePoint(c.CodePoint) : kInvalidByteBase + byte;
}

// How common a byte is in folded text, higher for more common: spaces and line breaks, then the
// lower-case letters in the order of their frequency in English, digits and punctuation, UTF-8 lead
// bytes, and the continuation bytes, which spread over 64 values and so are each rarer than a lead byte.
// Upper-case letters never occur in folded text.
unsigned ByteCommonness(unsigned char byte) {
  constexpr std::string_view kLetters = "zqxjkvbpygfwmucldrhsnioate";
  if (byte == ' ')
    return 255;
  if (const size_t letter = kLetters.find(static_cast<char>(byte)); letter != std::string_view::npos)
    return 200 + static_cast<unsigned>(letter * 2);
  if (byte == '\n' || byte == '\r' || byte == '.' || byte == ',')
    return 190;
  if ((byte >= '0' && byte <= '9') || (byte >= 0x21 && byte <= 0x7E && !(byte >= 'A' && byte <= 'Z')))
    return 150;
  if (byte >= 0xC2 && byte <= 0xF4)
    return 120;
  if (byte >= 0x80 && byte <= 0xBF)
    return 100;
  return 50;
}

}  // namespace

TClipSearch::TClipSearch(std::string_view searchText) {
  FFoldable = IsValidUtf8(searchText);
  if (FFoldable) {
    FFolded = FoldText(searchText);
    FHighBytes.Add(FFolded);
  }
  if (FFolded.size() >= 2) {
    // The rarest byte, then the rarest other place, preferring another value: the same value twice
    // filters less.
    const auto commonness = [this](size_t at) {
      return ByteCommonness(static_cast<unsigned char>(FFolded[at]));
    };
    for (size_t at = 1; at < FFolded.size(); ++at) {
      if (commonness(at) < commonness(FRare1))
        FRare1 = at;
    }
    const auto second = [&](size_t at) {
      return commonness(at) + (FFolded[at] == FFolded[FRare1] ? 1000u : 0u);
    };
    FRare2 = FRare1 == 0 ? FFolded.size() - 1 : 0;
    for (size_t at = 0; at < FFolded.size(); ++at) {
      if (at != FRare1 && second(at) < second(FRare2))
        FRare2 = at;
    }
  }
  for (size_t pos = 0, length = 0; pos < searchText.size(); pos += length) {
    FNeedle.push_back(FoldedCharAt(searchText, pos, length));
  }
  if (FNeedle.empty())
    return;
  const char32_t first = FNeedle.front();
  for (unsigned byte = 0; byte < 256; ++byte) {
    if (byte < 0x80) {
      FAsciiStart[byte] = AsciiFold().Table[byte] == first;
    } else {
      // A lead byte may begin any character, including one that folds to an ASCII letter (the Kelvin
      // sign folds to k); a stray continuation byte begins only itself.
      FAsciiStart[byte] = (byte >= 0xC2 && byte <= 0xF4) || first == kInvalidByteBase + byte;
    }
  }
}

size_t TClipSearch::FindInFolded(std::string_view folded, size_t from) const {
  const size_t needleSize = FFolded.size();
  if (needleSize == 0)
    return from <= folded.size() ? from : std::string_view::npos;
  if (folded.size() < needleSize || from > folded.size() - needleSize)
    return std::string_view::npos;
  const char* const text = folded.data();
  const char* const needle = FFolded.data();
  if (needleSize == 1) {
    const void* hit = std::memchr(text + from, needle[0], folded.size() - from);
    return hit != nullptr ? static_cast<size_t>(static_cast<const char*>(hit) - text)
                          : std::string_view::npos;
  }
  // Places where a match may start, for every start up to Last.
  const size_t last = folded.size() - needleSize;
  size_t start = from;
#if defined(__SSE2__)
  // Thirty-two starts at a time: a start is worth comparing only where the two rarest bytes of the
  // search text are both in place, which in ordinary text is rare.
  const __m128i rare1 = _mm_set1_epi8(needle[FRare1]);
  const __m128i rare2 = _mm_set1_epi8(needle[FRare2]);
  const auto candidatesAt = [&](size_t at) {
    const __m128i at1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + FRare1));
    const __m128i at2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + FRare2));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(at1, rare1), _mm_cmpeq_epi8(at2, rare2))));
  };
  for (; start + 32 <= last + 1; start += 32) {
    uint32_t candidates = candidatesAt(start) | (candidatesAt(start + 16) << 16);
    while (candidates != 0) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(candidates));
      if (std::memcmp(text + start + bit, needle, needleSize) == 0)
        return start + bit;
      candidates &= candidates - 1;
    }
  }
#endif
  for (; start <= last; ++start) {
    if (text[start] == needle[0] && std::memcmp(text + start + 1, needle + 1, needleSize - 1) == 0)
      return start;
  }
  return std::string_view::npos;
}

bool TClipSearch::FoundInFolded(std::string_view folded) const {
  return FindInFolded(folded, 0) != std::string_view::npos;
}

bool TClipSearch::FoundInFields(std::string_view folded, std::span<const size_t> ends) const {
  if (FFolded.empty())
    return true;
  // One scan over all fields; a match that runs from one field into the next does not count.
  size_t field = 0;
  for (size_t at = FindInFolded(folded, 0); at != std::string_view::npos; at = FindInFolded(folded, at + 1)) {
    while (field < ends.size() && ends[field] <= at)
      ++field;
    if (field < ends.size() && at + FFolded.size() <= ends[field])
      return true;
  }
  return false;
}

bool TClipSearch::FoundIn(std::string_view text) const {
  if (FNeedle.empty())
    return true;
  const size_t size = text.size();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t pos = 0; pos < size;) {
    if (!FAsciiStart[bytes[pos]]) {
      ++pos;
      continue;
    }
    size_t firstLength = 0;
    size_t at = pos;
    bool matched = true;
    for (size_t i = 0; i < FNeedle.size(); ++i) {
      if (at >= size)
        return false;  // the rest of the text is shorter than the search text
      size_t length = 0;
      if (FoldedCharAt(text, at, length) != FNeedle[i]) {
        matched = false;
        if (i == 0)
          firstLength = length;
        break;
      }
      if (i == 0)
        firstLength = length;
      at += length;
    }
    if (matched)
      return true;
    pos += firstLength;
  }
  return false;
}

}  // namespace velmora::model

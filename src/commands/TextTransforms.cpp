#include "commands/TextTransforms.h"

#include <unicode/ucasemap.h>

#include <memory>
#include <stdexcept>

#include "model/Utf8.h"

namespace velmora::commands {

namespace {

struct TCaseMapCloser {
  void operator()(UCaseMap* map) const { ucasemap_close(map); }
};
using TCaseMap = std::unique_ptr<UCaseMap, TCaseMapCloser>;

using TMapFunction = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

TCaseMap OpenCaseMap(const char* locale) {
  UErrorCode error = U_ZERO_ERROR;
  TCaseMap map(ucasemap_open(locale, 0, &error));
  if (U_FAILURE(error) || !map)
    throw std::runtime_error(std::string("case mapping is not available: ") + u_errorName(error));
  return map;
}

// Appends the mapping of Run, which is valid UTF-8. Full case mapping may lengthen the text (up to three
// code points for one), so a first guess at the size is corrected once when ICU asks for more.
void AppendMapped(const UCaseMap* map, TMapFunction function, std::string_view run, std::string& out) {
  const size_t at = out.size();
  size_t capacity = run.size() + run.size() / 8 + 16;
  for (int attempt = 0; attempt < 2; ++attempt) {
    out.resize(at + capacity);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = function(map, out.data() + at, static_cast<int32_t>(capacity), run.data(),
                                    static_cast<int32_t>(run.size()), &error);
    if (error == U_BUFFER_OVERFLOW_ERROR) {
      capacity = static_cast<size_t>(length);
      continue;
    }
    if (U_FAILURE(error))
      throw std::runtime_error(std::string("the case of the text cannot be changed: ") + u_errorName(error));
    out.resize(at + static_cast<size_t>(length));
    return;
  }
  throw std::runtime_error("the case of the text cannot be changed");
}

// Maps every run of valid UTF-8 in Text and copies the bytes between the runs unchanged. A run is mapped
// in one call so that the context rules (a sigma ending a word) see the neighbouring letters.
std::string MapCase(std::string_view text, const char* locale, TMapFunction function) {
  const TCaseMap map = OpenCaseMap(locale);
  std::string out;
  out.reserve(text.size());
  size_t runStart = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const model::TUtf8Char c = model::DecodeUtf8At(text, pos);
    if (c.Valid) {
      pos += c.Length;
      continue;
    }
    if (pos > runStart)
      AppendMapped(map.get(), function, text.substr(runStart, pos - runStart), out);
    out.push_back(text[pos]);
    runStart = ++pos;
  }
  if (pos > runStart)
    AppendMapped(map.get(), function, text.substr(runStart, pos - runStart), out);
  return out;
}

// Calls Line(content, lineBreak) for every line of Text; a line ends at CR LF, a lone CR or a lone LF, and
// the last line has an empty break.
template <typename TLine>
void ForEachLine(std::string_view text, TLine line) {
  size_t start = 0;
  for (size_t pos = 0; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c != '\r' && c != '\n')
      continue;
    const size_t breakLength = c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
    line(text.substr(start, pos - start), text.substr(pos, breakLength));
    pos += breakLength - 1;
    start = pos + 1;
  }
  line(text.substr(start), std::string_view());
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsQuoteMarker(char c) {
  return IsBlank(c) || c == '>' || c == ':' || c == '|';
}

// Every line of Text without the bytes at its start that Leading accepts and, with TrailingBlanks, without
// the blanks and tabs at its end; the line breaks stay.
template <typename TLeading>
std::string TrimLines(std::string_view text, TLeading leading, bool trailingBlanks) {
  std::string out;
  out.reserve(text.size());
  ForEachLine(text, [&](std::string_view content, std::string_view lineBreak) {
    size_t first = 0;
    while (first < content.size() && leading(content[first]))
      ++first;
    size_t end = content.size();
    while (trailingBlanks && end > first && IsBlank(content[end - 1]))
      --end;
    out.append(content.substr(first, end - first));
    out.append(lineBreak);
  });
  return out;
}

}  // namespace

std::string UpperCaseText(std::string_view text, const char* locale) {
  return MapCase(text, locale, ucasemap_utf8ToUpper);
}

std::string LowerCaseText(std::string_view text, const char* locale) {
  return MapCase(text, locale, ucasemap_utf8ToLower);
}

std::string RemoveQuoteCharacters(std::string_view text) {
  return TrimLines(text, IsQuoteMarker, false);
}

std::string TrimParagraphs(std::string_view text) {
  return TrimLines(text, IsBlank, true);
}

std::string_view TrimText(std::string_view text) {
  auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  size_t first = 0;
  while (first < text.size() && isTrimmed(text[first]))
    ++first;
  size_t end = text.size();
  while (end > first && isTrimmed(text[end - 1]))
    --end;
  return text.substr(first, end - first);
}

}  // namespace velmora::commands

#include "model/CaseMapping.h"

#include <unicode/uchar.h>

#include "model/Utf8.h"

namespace velmora::model {

char32_t LowerCodePoint(char32_t codePoint) {
  return static_cast<char32_t>(u_tolower(codePoint));
}
char32_t UpperCodePoint(char32_t codePoint) {
  return static_cast<char32_t>(u_toupper(codePoint));
}
char32_t FoldCodePoint(char32_t codePoint) {
  return static_cast<char32_t>(u_foldCase(codePoint, U_FOLD_CASE_DEFAULT));
}

namespace {

constexpr char32_t kCapitalSigma = 0x3A3;
constexpr char32_t kFinalSigma = 0x3C2;

bool IsCased(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_CASED);
}
bool IsCaseIgnorable(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_CASE_IGNORABLE);
}

// The first character before Pos (Forward false) or from Pos on that is not case-ignorable is a cased
// letter. An invalid byte counts as no letter. Each scan stops at the first cased letter, so the scans of
// all the sigmas of a text together visit each character at most twice.
bool CasedLetterNext(std::string_view text, size_t pos, bool forward) {
  while (forward ? pos < text.size() : pos > 0) {
    const size_t start = forward ? pos : Utf8CharStart(text, pos - 1);
    const TUtf8Char c = DecodeUtf8At(text, start);
    if (!c.Valid || (!forward && start + c.Length != pos))
      return false;
    if (!IsCaseIgnorable(c.CodePoint))
      return IsCased(c.CodePoint);
    pos = forward ? start + c.Length : start;
  }
  return false;
}

template <class Map>
std::string MapEachCodePoint(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const TUtf8Char c = DecodeUtf8At(text, pos);
    if (c.Valid) {
      AppendUtf8(out, map(c.CodePoint));
    } else {
      out.push_back(text[pos]);
    }
    pos += c.Length;
  }
  return out;
}

}  // namespace

char32_t LowerCodePointIn(std::string_view text, size_t pos) {
  const TUtf8Char c = DecodeUtf8At(text, pos);
  if (c.CodePoint == kCapitalSigma && CasedLetterNext(text, pos, false) &&
      !CasedLetterNext(text, pos + c.Length, true))
    return kFinalSigma;
  return LowerCodePoint(c.CodePoint);
}

std::string LowerCaseUtf8(std::string_view text) {
  return MapEachCodePoint(text, LowerCodePoint);
}
std::string UpperCaseUtf8(std::string_view text) {
  return MapEachCodePoint(text, UpperCodePoint);
}

bool SameTextIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i]))
      return false;
  }
  return true;
}

}  // namespace velmora::model

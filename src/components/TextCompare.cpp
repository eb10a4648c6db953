#include "components/TextCompare.h"

#include "model/CaseMapping.h"
#include "model/Utf8.h"

namespace velmora::components {

namespace {

// Invalid bytes fold to values past the last code point, so they never equal a character.
char32_t FoldedAt(std::string_view text, size_t pos, size_t& length) {
  const model::TUtf8Char c = model::DecodeUtf8At(text, pos);
  length = c.Length;
  return c.Valid ? model::FoldCodePoint(c.CodePoint) : 0x110000 + c.CodePoint;
}

}  // namespace

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    size_t lengthA = 0;
    size_t lengthB = 0;
    if (FoldedAt(a, i, lengthA) != FoldedAt(b, j, lengthB))
      return false;
    i += lengthA;
    j += lengthB;
  }
  return i == a.size() && j == b.size();
}

}  // namespace velmora::components

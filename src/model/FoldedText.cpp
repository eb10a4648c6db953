/*
 * Folds text for case-insensitive search. ASCII runs are lowered eight bytes at a time, each valid
 * UTF-8 character is replaced by its folded code point encoded again, and an invalid byte is kept
 * as it is. THighBytes records which bytes from 0x80 up a text holds, one bit each across 128
 * bits. NextFoldSerial hands out increasing numbers.
 */
#include "model/FoldedText.h"

#include <cstring>

#include "model/CaseMapping.h"
#include "model/Utf8.h"

namespace velmora::model {

namespace {

// The counter starts at zero, so the first serial is 1.
uint64_t foldSerial = 0;

// ASCII folds to ASCII (A-Z to a-z); eight bytes at a time while no byte has its high bit set.
size_t AppendAsciiRun(std::string& out, std::string_view text, size_t pos) {
  const size_t size = text.size();
  size_t end = pos;
  while (end + 8 <= size) {
    uint64_t word;
    std::memcpy(&word, text.data() + end, 8);
    // A set high bit in any of the eight bytes ends the fast scan.
    if (word & 0x8080808080808080ull)
      break;
    end += 8;
  }
  // The remaining bytes below 0x80 are taken one at a time, up to the first high byte.
  while (end < size && static_cast<unsigned char>(text[end]) < 0x80)
    ++end;
  const size_t first = out.size();
  out.resize(first + (end - pos));
  char* to = out.data() + first;
  const char* from = text.data() + pos;
  for (size_t i = 0; i < end - pos; ++i) {
    const auto c = static_cast<unsigned char>(from[i]);
    // The unsigned subtraction wraps for bytes below 'A', so one comparison covers 'A' to 'Z'. For
    // example, 'C' gives 2 and becomes 'c', while '@' gives 255 and stays.
    to[i] = static_cast<char>(c + (static_cast<unsigned char>(c - 'A') < 26 ? 32 : 0));
  }
  return end;
}

}  // namespace

void AppendFolded(std::string& out, std::string_view text) {
  // The reservation assumes folding mostly keeps the text's length.
  out.reserve(out.size() + text.size());
  for (size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      pos = AppendAsciiRun(out, text, pos);
      continue;
    }
    const TUtf8Char c = DecodeUtf8At(text, pos);
    if (c.Valid)
      AppendUtf8(out, FoldCodePoint(c.CodePoint));
    else
      out.push_back(text[pos]);
    pos += c.Length;
  }
}

std::string FoldText(std::string_view text) {
  std::string out;
  AppendFolded(out, text);
  return out;
}

void THighBytes::Add(std::string_view text) {
  const size_t size = text.size();
  size_t pos = 0;
  while (pos < size) {
    // Eight bytes at a time past ASCII.
    if (pos + 8 <= size) {
      uint64_t word;
      std::memcpy(&word, text.data() + pos, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        pos += 8;
        continue;
      }
    }
    const auto byte = static_cast<unsigned char>(text[pos++]);
    if (byte >= 0x80)
      Bits[(byte - 0x80) / 64] |= uint64_t{1} << ((byte - 0x80) % 64);
  }
}

uint64_t NextFoldSerial() {
  return ++foldSerial;
}

}  // namespace velmora::model

// Texts folded once for case-insensitive search: every code point by simple case folding, bytes that are
// not valid UTF-8 kept as they are. A search text folded the same way is then found byte for byte, which
// is many times faster than folding each character of a text for every search.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::model {

// Appends the folded form of Text to Out.
void AppendFolded(std::string& out, std::string_view text);
std::string FoldText(std::string_view text);

// Which bytes from 0x80 up a text holds, one bit each. A text without one of a search text's bytes
// cannot hold it, so a search for a word beyond ASCII passes over the clips that are ASCII alone
// without reading them.
struct THighBytes {
  std::array<uint64_t, 2> Bits{};

  void Add(std::string_view text);
  bool Empty() const { return (Bits[0] | Bits[1]) == 0; }
  // Whether every byte of Other is here too.
  bool HoldsAll(const THighBytes& other) const {
    return (Bits[0] & other.Bits[0]) == other.Bits[0] && (Bits[1] & other.Bits[1]) == other.Bits[1];
  }
};

// A number that grows with every fold made, so that a result computed from folded texts can tell
// whether a text was folded (that is, edited) after it.
uint64_t NextFoldSerial();

// The searched fields of a clip (label, abbreviation, and its text or its before and after texts),
// folded into one string.
struct TFoldedClipText {
  std::string Text;
  std::array<size_t, 4> Ends{};  // where each field ends in Text
  uint8_t Fields = 0;
  uint64_t Serial = 0;  // from NextFoldSerial when it was made

  std::string_view Field(size_t index) const {
    const size_t start = index == 0 ? 0 : Ends[index - 1];
    return std::string_view(Text).substr(start, Ends[index] - start);
  }
  void Add(std::string_view field) {
    AppendFolded(Text, field);
    Ends[Fields++] = Text.size();
  }
};

}  // namespace velmora::model

// The fixed-width layout of the hex view: an offset column, a pane of hex digit pairs in groups of eight
// bytes, and a pane of characters. Pure arithmetic in character cells, so that nothing is stored per line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::editor {

namespace hex {

// The offset column: eight hex digits and two spaces.
constexpr int32_t kOffsetColumns = 10;
// One group of eight bytes in the hex pane: eight "XX " and one more space.
constexpr int32_t kGroupColumns = 25;
// The width a line of one group needs: offset, one hex group and eight characters.
constexpr int32_t kOneGroupWidth = kOffsetColumns + kGroupColumns + 8;

// Bytes per line for a text area of Columns character cells: 8, and 8 more for every 33 columns beyond
// the 43 that one group needs.
int32_t BytesPerLineForColumns(int32_t columns);

// The width of the hex pane and of a whole line, in cells, for N bytes per line.
constexpr int32_t HexPaneColumns(int32_t bytesPerLine) {
  return kGroupColumns * (bytesPerLine / 8);
}
constexpr int32_t LineColumns(int32_t bytesPerLine) {
  return kOffsetColumns + 33 * (bytesPerLine / 8);
}
// The column of byte Index's first hex digit, and of its character.
constexpr int32_t HexColumn(int32_t index) {
  return kOffsetColumns + 3 * index + index / 8;
}
constexpr int32_t CharColumn(int32_t index, int32_t bytesPerLine) {
  return kOffsetColumns + HexPaneColumns(bytesPerLine) + index;
}

// Where a column (counted from the line's first cell) points: a byte index within the line, the pane and
// the digit.
struct THexHit {
  int32_t Index = 0;
  bool InHexPane = true;
  bool SecondNibble = false;
};
// Columns left of the hex pane count as its first byte; columns right of the characters as N (the first
// byte of the next line).
THexHit HitColumn(int32_t column, int32_t bytesPerLine);

// "0000ABCD": the offset as 8 upper-case hex digits (the low 32 bits).
std::string OffsetText(int64_t offset);
// The hex pane of one line: "41 42 ..." with the group spaces, blanks for the bytes Bytes lacks.
std::string HexPaneText(std::string_view bytes, int32_t bytesPerLine);
// The character pane: printable ASCII as it is, any other byte as "·" (a byte above 127 is no character on
// its own in UTF-8), blanks for the missing bytes. One cell per byte.
std::string CharPaneText(std::string_view bytes, int32_t bytesPerLine);
// The whole line as it is shown.
std::string LineText(int64_t offset, std::string_view bytes, int32_t bytesPerLine);

// The value of a hex digit, or -1 for any other character.
int HexDigitValue(std::string_view ch);

}  // namespace hex

}  // namespace velmora::editor

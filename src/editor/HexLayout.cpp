// The hex view's columns and line texts.
#include "editor/HexLayout.h"

#include <algorithm>

#include "model/HexDigits.h"

namespace velmora::editor::hex {

namespace {

// Two bytes of UTF-8 but one cell, so CharPaneText's result may be longer in bytes than in cells.
constexpr std::string_view kMiddleDot = "\xC2\xB7";

}  // namespace

int32_t BytesPerLineForColumns(int32_t columns) {
  // Each group after the first adds 25 hex cells and 8 character cells, hence 33. For example, 80
  // columns gives extra 37, so 8 * (37 / 33 + 1) = 16 bytes, and LineColumns(16) = 76 fits.
  const int32_t extra = columns - kOneGroupWidth;
  if (extra <= 32)
    return 8;
  return 8 * (extra / 33 + 1);
}

THexHit HitColumn(int32_t column, int32_t bytesPerLine) {
  THexHit hit;
  const int32_t inLine = std::max(column - kOffsetColumns, 0);
  if (inLine < HexPaneColumns(bytesPerLine)) {
    const int32_t inGroup = inLine % kGroupColumns;
    // The space after a byte's digits, and the group space, belong to the byte after them.
    hit.Index = (inGroup + 1) / 3 + 8 * (inLine / kGroupColumns);
    hit.InHexPane = true;
    hit.SecondNibble = inGroup % 3 == 1;
    return hit;
  }
  // In the character pane one cell is one byte; anything past the last character clamps to
  // bytesPerLine.
  hit.Index = std::min(inLine - HexPaneColumns(bytesPerLine), bytesPerLine);
  hit.InHexPane = false;
  return hit;
}

std::string OffsetText(int64_t offset) {
  std::string text(8, '0');
  // The cast keeps the low 32 bits; digit 0 is the lowest nibble and goes to text[7].
  const auto value = static_cast<uint32_t>(offset);
  for (int digit = 0; digit < 8; ++digit)
    text[static_cast<size_t>(7 - digit)] = model::kUpperHexDigits[(value >> (4 * digit)) & 0xF];
  return text;
}

std::string HexPaneText(std::string_view bytes, int32_t bytesPerLine) {
  std::string text;
  text.reserve(static_cast<size_t>(HexPaneColumns(bytesPerLine)));
  for (int32_t index = 0; index < bytesPerLine; ++index) {
    if (index < static_cast<int32_t>(bytes.size())) {
      const auto byte = static_cast<unsigned char>(bytes[static_cast<size_t>(index)]);
      text += model::kUpperHexDigits[byte >> 4];
      text += model::kUpperHexDigits[byte & 0xF];
      text += ' ';
    } else {
      text += "   ";
    }
    // The group space is added after blank bytes too, so every line's hex pane is HexPaneColumns
    // wide.
    if (index % 8 == 7)
      text += ' ';
  }
  return text;
}

std::string CharPaneText(std::string_view bytes, int32_t bytesPerLine) {
  std::string text;
  text.reserve(static_cast<size_t>(bytesPerLine) * 2);
  for (int32_t index = 0; index < bytesPerLine; ++index) {
    if (index >= static_cast<int32_t>(bytes.size())) {
      text += ' ';
      continue;
    }
    const auto byte = static_cast<unsigned char>(bytes[static_cast<size_t>(index)]);
    if (byte >= 32 && byte < 127)
      text += static_cast<char>(byte);
    else
      text += kMiddleDot;
  }
  return text;
}

std::string LineText(int64_t offset, std::string_view bytes, int32_t bytesPerLine) {
  return OffsetText(offset) + "  " + HexPaneText(bytes, bytesPerLine) + CharPaneText(bytes, bytesPerLine);
}

int HexDigitValue(std::string_view ch) {
  // A multi-byte character is never a hex digit.
  return ch.size() == 1 ? model::HexDigitValue(ch[0]) : -1;
}

}  // namespace velmora::editor::hex

// Tests of the hex view's column arithmetic: bytes per line for a width, where a column points, and the
// texts of a line.
#include <gtest/gtest.h>

#include <string>

#include "editor/HexLayout.h"

namespace velmora::editor {
namespace {

TEST(HexLayout, BytesPerLineGrowByAGroupForEvery33Columns) {
  struct TRow {
    int32_t Columns;
    int32_t Bytes;
  };
  const TRow rows[] = {{0, 8}, {43, 8}, {75, 8}, {76, 16}, {108, 16}, {109, 24}, {142, 32}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Columns);
    EXPECT_EQ(hex::BytesPerLineForColumns(row.Columns), row.Bytes);
    // A line of that many bytes fits the width once there is room for more than one group.
    if (row.Bytes > 8) {
      EXPECT_LE(hex::LineColumns(row.Bytes), row.Columns);
    }
  }
}

TEST(HexLayout, AColumnPointsToAByteItsPaneAndItsDigit) {
  struct TRow {
    int32_t Column;
    int32_t Index;
    bool InHexPane;
    bool SecondNibble;
  };
  // 16 bytes per line: hex digits of byte i at 10 + 3i + i / 8, characters from column 60 on.
  const TRow rows[] = {
      {0, 0, true, false},                             // the offset column counts as the first byte
      {10, 0, true, false},                            // first digit of byte 0
      {11, 0, true, true},                             // second digit
      {12, 1, true, false},                            // the blank after a byte belongs to the next one
      {31, 7, true, false},                            //
      {32, 7, true, true},                             //
      {34, 8, true, false},                            // the group blank
      {35, 8, true, false},                            // first digit of byte 8
      {59, 16, true, false},                           // the last blank: the next line's first byte
      {60, 0, false, false},                           // first character
      {75, 15, false, false}, {90, 16, false, false},  // right of the characters: clamped to N
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Column);
    const hex::THexHit hit = hex::HitColumn(row.Column, 16);
    EXPECT_EQ(hit.Index, row.Index);
    EXPECT_EQ(hit.InHexPane, row.InHexPane);
    EXPECT_EQ(hit.SecondNibble, row.SecondNibble);
  }
  // The columns a byte is drawn at point back to it.
  for (int32_t index = 0; index < 16; ++index) {
    EXPECT_EQ(hex::HitColumn(hex::HexColumn(index), 16).Index, index);
    EXPECT_EQ(hex::HitColumn(hex::CharColumn(index, 16), 16).Index, index);
  }
}

TEST(HexLayout, ALineShowsOffsetDigitsAndCharacters) {
  const std::string bytes("\x00\x1F AZ\x7F\x80\xFF", 8);
  EXPECT_EQ(hex::LineText(0x1234ABCD, bytes, 8),
            "1234ABCD  00 1F 20 41 5A 7F 80 FF  \xC2\xB7\xC2\xB7 AZ\xC2\xB7\xC2\xB7\xC2\xB7");
  // A short last line: blanks for the missing bytes in both panes.
  EXPECT_EQ(hex::LineText(16, "ab", 8), "00000010  61 62" + std::string(20, ' ') + "ab      ");
  EXPECT_EQ(hex::LineText(0, "", 16).size(), static_cast<size_t>(hex::LineColumns(16)));
}

TEST(HexLayout, OnlyHexDigitsHaveAValue) {
  EXPECT_EQ(hex::HexDigitValue("0"), 0);
  EXPECT_EQ(hex::HexDigitValue("9"), 9);
  EXPECT_EQ(hex::HexDigitValue("a"), 10);
  EXPECT_EQ(hex::HexDigitValue("F"), 15);
  for (const char* other : {"g", "G", " ", "", "\xC3\xA4", "12"})
    EXPECT_EQ(hex::HexDigitValue(other), -1) << other;
}

}  // namespace
}  // namespace velmora::editor

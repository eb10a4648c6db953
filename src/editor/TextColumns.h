// Column arithmetic on the content of one display line: tabs expanded, a UTF-8 sequence one column, a
// leading form feed none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::editor {

constexpr char kFormFeed = '\f';

// The columns a character starting at Offset takes when it starts at Column. Content is the line's content
// from its start; a form feed that is the line's first byte takes no column, a TAB reaches the next
// multiple of TabWidth, any other character (a valid UTF-8 sequence or one invalid byte) takes 1. Also
// returns the character's length in bytes.
struct TColumnStep {
  int32_t Columns = 0;
  int32_t Length = 1;
};
TColumnStep ColumnStep(std::string_view content, int32_t offset, int32_t column, int32_t tabWidth);

// The column at which Offset lies: the columns of the characters that start before it.
int32_t ColumnOfOffset(std::string_view content, int32_t offset, int32_t tabWidth);

// Where Column lies: walks until Column columns are reached. A TAB that would step past Column leaves the
// result before it; a line shorter than Column gives its end. Column is the column actually reached.
struct TColumnPlace {
  int32_t Offset = 0;
  int32_t Column = 0;
};
TColumnPlace OffsetOfColumn(std::string_view content, int32_t column, int32_t tabWidth);

// The first character, from From on, that does not fit within Limit columns counted from From (the
// content's size when everything fits). From must be a character start.
int32_t FirstOverflow(std::string_view content, int32_t from, int32_t limit, int32_t tabWidth);

// Content[From, To) with tabs expanded to spaces, as it would be drawn when From lies at StartColumn; a
// leading form feed is left out.
std::string ExpandTabs(std::string_view content, int32_t from, int32_t to, int32_t startColumn,
                       int32_t tabWidth);

}  // namespace velmora::editor

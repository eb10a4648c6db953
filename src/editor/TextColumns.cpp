// Column arithmetic over one line's bytes.
#include "editor/TextColumns.h"

#include "model/Utf8.h"

namespace velmora::editor {

TColumnStep ColumnStep(std::string_view content, int32_t offset, int32_t column, int32_t tabWidth) {
  const char ch = content[static_cast<size_t>(offset)];
  // Example: with TabWidth 4, a TAB at column 6 takes 2 columns, reaching 8.
  if (ch == '\t')
    return {tabWidth - column % tabWidth, 1};
  // Only offset 0 counts: a form feed later in the line falls through and takes one column like
  // any ASCII byte.
  if (ch == kFormFeed && offset == 0)
    return {0, 1};
  if (static_cast<unsigned char>(ch) < 0x80)
    return {1, 1};
  // One column whatever the sequence's length; the byte length comes from the UTF-8 decoder.
  return {1, static_cast<int32_t>(model::DecodeUtf8At(content, static_cast<size_t>(offset)).Length)};
}

int32_t ColumnOfOffset(std::string_view content, int32_t offset, int32_t tabWidth) {
  // Offsets past the content are clipped, so a position beyond the line's end gets the column of
  // its end.
  const int32_t end = std::min<int32_t>(offset, static_cast<int32_t>(content.size()));
  int32_t column = 0;
  for (int32_t i = 0; i < end;) {
    const TColumnStep step = ColumnStep(content, i, column, tabWidth);
    column += step.Columns;
    i += step.Length;
  }
  return column;
}

TColumnPlace OffsetOfColumn(std::string_view content, int32_t column, int32_t tabWidth) {
  const auto size = static_cast<int32_t>(content.size());
  int32_t reached = 0;
  int32_t i = 0;
  while (i < size) {
    const TColumnStep step = ColumnStep(content, i, reached, tabWidth);
    // A leading form feed is stepped over even at column 0: the caret never sits before it.
    if (reached + step.Columns > column || (reached == column && step.Columns > 0))
      break;
    reached += step.Columns;
    i += step.Length;
  }
  // Example: TabWidth 8, content "a\tb", Column 5: after 'a' Reached is 1, the TAB would reach 8,
  // past 5, so the result is offset 1 at column 1.
  return {i, reached};
}

int32_t FirstOverflow(std::string_view content, int32_t from, int32_t limit, int32_t tabWidth) {
  const auto size = static_cast<int32_t>(content.size());
  int32_t column = 0;
  for (int32_t i = from; i < size;) {
    // Columns count from the display line's start; only the paragraph's first byte can be a skipped FF.
    const TColumnStep step = ColumnStep(content, i, column, tabWidth);
    if (column + step.Columns > limit)
      return i;
    column += step.Columns;
    i += step.Length;
  }
  return size;
}

std::string ExpandTabs(std::string_view content, int32_t from, int32_t to, int32_t startColumn,
                       int32_t tabWidth) {
  std::string out;
  out.reserve(static_cast<size_t>(to - from));
  int32_t column = startColumn;
  for (int32_t i = from; i < to;) {
    const TColumnStep step = ColumnStep(content, i, column, tabWidth);
    // A TAB becomes as many spaces as the columns it takes from its column, which depends on
    // StartColumn; a zero-column character, the leading form feed, is dropped.
    if (content[static_cast<size_t>(i)] == '\t')
      out.append(static_cast<size_t>(step.Columns), ' ');
    else if (step.Columns > 0)
      out.append(content.substr(static_cast<size_t>(i), static_cast<size_t>(step.Length)));
    column += step.Columns;
    i += step.Length;
  }
  return out;
}

}  // namespace velmora::editor

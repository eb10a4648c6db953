// Which part of the text area shows a range of display lines: what an engine asks the view to repaint.
#pragma once

#include <cstdint>

#include "editor/CaretGeometry.h"

namespace velmora::editor {

// Where the lines lie: TopLine is the first line shown, LinesPerPage the lines that fit wholly.
struct TLineWindow {
  TRect Area;
  int32_t TopLine = 0;
  int32_t LinesPerPage = 1;
  int LineHeight = 16;
  int32_t LineCount = 1;
};

// The rows of lines First..Last that are visible, the partly visible row under the last full one
// included; down to the area's bottom when the range reaches the last line or beyond the page, so that
// rows a shrinking text left behind are cleared too. Empty when no line of the range is visible.
inline TRect VisibleLinesRect(const TLineWindow& window, int32_t first, int32_t last) {
  if (first > last)
    return {};
  first = first > window.TopLine ? first : window.TopLine;
  const int32_t lastVisible = window.TopLine + window.LinesPerPage;
  if (first > lastVisible)
    return {};
  const TRect& area = window.Area;
  const int top = area.Top + (first - window.TopLine) * window.LineHeight;
  const int bottom = last >= lastVisible || last >= window.LineCount - 1
                         ? area.Bottom
                         : area.Top + (last - window.TopLine + 1) * window.LineHeight;
  return IntersectRect({area.Left, top, area.Right, bottom}, area);
}

}  // namespace velmora::editor

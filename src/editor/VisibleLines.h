// Which part of the text area shows a range of display lines: what an engine asks the view to repaint.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "editor/CaretGeometry.h"

namespace velmora::editor {

// The display lines an update repaints when it ends; First > Last while there are none.
struct TDirtyLines {
  int32_t First = INT32_MAX;
  int32_t Last = -1;
  void Add(int32_t first, int32_t last) {
    First = std::min(First, first);
    Last = std::max(Last, last);
  }
  // The range, leaving none behind.
  std::pair<int32_t, int32_t> Take() { return {std::exchange(First, INT32_MAX), std::exchange(Last, -1)}; }
};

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

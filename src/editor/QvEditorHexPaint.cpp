// Painting the hex view: a line's offset, its hex and character panes split at the selection, and the focus
// frames that mark the caret's byte in both panes.
#include <algorithm>
#include <utility>

#include "editor/HexLayout.h"
#include "editor/QvEditorData.h"
#include "editor/QvEditorHex.h"
#include "editor/VisibleLines.h"

namespace velmora::editor {

TLineWindow TQvEditorHex::LineWindow() const {
  return {View()->TextArea(), FTopLine, FLinesPerPage, FLineHeight, LineCount()};
}

void TQvEditorHex::FinishUpdate(bool scroll) {
  UpdateCaret();
  if (scroll)
    ScrollToCaret();
  const auto [first, last] = FDirty.Take();
  SendInvalidation(first, last);
}

void TQvEditorHex::PaintRect(const TRect& rect) {
  if (!FCanvas || !View())
    return;
  const TRect area = View()->TextArea();
  const TRect clip = IntersectRect(rect, area);
  if (clip.IsEmpty())
    return;
  FCanvas->BeginPaint(clip);
  const int32_t firstRow = (clip.Top - area.Top) / FLineHeight;
  const int32_t lastRow = (clip.Bottom - 1 - area.Top) / FLineHeight;
  for (int32_t row = firstRow; row <= lastRow; ++row) {
    const int32_t line = FTopLine + row;
    const int top = area.Top + row * FLineHeight;
    if (line < LineCount())
      PaintLine(line, top);
    else
      FCanvas->FillBackground({area.Left, top, area.Right, area.Bottom});
    if (line >= LineCount())
      break;
  }
  FCanvas->EndPaint();
}

void TQvEditorHex::PaintLinesFrom(int32_t first, int32_t last) {
  if (!View())
    return;
  first = std::clamp(first, 0, LineCount() - 1);
  last = std::clamp(last, first, LineCount() - 1);
  const int32_t saved = FTopLine;
  FTopLine = first;
  const TRect area = View()->TextArea();
  PaintRect({area.Left, area.Top, area.Right, area.Top + (last - first + 1) * FLineHeight});
  FTopLine = saved;
}

void TQvEditorHex::PaintLine(int32_t line, int top) {
  const TRect area = View()->TextArea();
  FCanvas->FillBackground({area.Left, top, area.Right, top + FLineHeight});
  const auto cellLeft = [&](int32_t column) { return TextLeft() + (column - FHorzScroll) * FCharWidth; };
  const int32_t start = LineStart(line);
  const int32_t count = std::clamp(DataSize() - start, 0, FBytesPerLine);
  const std::string bytes = Data() && count > 0 ? Data()->GetRange(start, count) : std::string();
  // The offset sits one pixel right of the text area's left edge.
  FCanvas->DrawText({cellLeft(0) + 1, top, cellLeft(8) + 1, top + FLineHeight}, TTextLook::Normal,
                    hex::OffsetText(start));
  PaintPanes(line, top, bytes);
  if (line != GetLine())
    return;
  const int32_t index = GetColumn();
  const auto frame = [&](int32_t column, int32_t cells) {
    FCanvas->DrawFocusRect({cellLeft(column), top, cellLeft(column + cells), top + FLineHeight});
  };
  frame(0, 8);
  frame(hex::HexColumn(index), 2);
  frame(hex::CharColumn(index, FBytesPerLine), 1);
}

void TQvEditorHex::PaintPanes(int32_t line, int top, std::string_view bytes) {
  const int32_t start = LineStart(line);
  const auto count = static_cast<int32_t>(bytes.size());
  const std::string hexPane = hex::HexPaneText(bytes, FBytesPerLine);
  const int left = View()->TextArea().Left - FHorzScroll * FCharWidth;
  // Every byte in its own cells, so that the columns stay on the grid of "0" widths whatever the font;
  // a selected byte's cell reaches to the next selected byte, so that a selection is one band.
  for (int32_t index = 0; index < count; ++index) {
    const bool selected = PositionInSelection(start + index);
    const TTextLook look = selected ? TTextLook::Selected : TTextLook::Normal;
    const int32_t hexColumn = hex::HexColumn(index);
    const bool bandGoesOn = selected && index + 1 < count && PositionInSelection(start + index + 1);
    const int32_t hexEnd = bandGoesOn ? hex::HexColumn(index + 1) : hexColumn + 2;
    FCanvas->DrawText(
        {left + hexColumn * FCharWidth, top, left + hexEnd * FCharWidth, top + FLineHeight}, look,
        std::string_view(hexPane).substr(static_cast<size_t>(hexColumn - hex::kOffsetColumns), 2));
    const int32_t charColumn = hex::CharColumn(index, FBytesPerLine);
    FCanvas->DrawText(
        {left + charColumn * FCharWidth, top, left + (charColumn + 1) * FCharWidth, top + FLineHeight}, look,
        hex::CharPaneText(bytes.substr(static_cast<size_t>(index), 1), 1));
  }
}

}  // namespace velmora::editor

// The text engine's drawing: repaint requests, line painting through the canvas, the line-number margin,
// metrics, update batching and page starts.
#include <algorithm>
#include <string>

#include "editor/QvEditorText.h"
#include "editor/TextColumns.h"
#include "editor/VisibleLines.h"
#include "model/Utf8.h"

namespace velmora::editor {

namespace {

// A drawing call expands at most this many bytes of a line.
constexpr int32_t kMaxSegmentBytes = 257;

// UTF-8 markers that PaintLine draws for a selected or shown paragraph break, for a shown space,
// and in the first cell of a shown tab.
constexpr std::string_view kParaMarker = "\xC2\xB6";   // ¶
constexpr std::string_view kSpaceMarker = "\xC2\xB7";  // ·
constexpr std::string_view kTabMarker = "\xC2\xBB";    // »

}  // namespace

// Metrics.

void TQvEditorText::FontChanged() {
  // Each metric is kept at least 1, because PaintRect divides by FLineHeight and other code
  // multiplies by FCharWidth.
  if (Measurer()) {
    FCharWidth = std::max(Measurer()->TextWidth("x"), 1);
    FLineHeight = std::max(Measurer()->TextHeight("AJjYy_"), 1);
    const int i = Measurer()->TextWidth("i");
    // The font counts as monospaced only when "i" and "M" both measure exactly as wide as "x".
    FMonospaced = i == FCharWidth && Measurer()->TextWidth("M") == FCharWidth;
  }
  RecomputeLinesPerPage();
  UpdateMargin();
  if (!Data())
    return;
  BeginUpdate();
  // A column selection is collapsed to a caret at the selection start once the font is
  // proportional.
  if (FColumnMode && !FMonospaced)
    SetSelection(FSelStart, FSelStart, false);
  // Any non-zero word wrap depends on character widths, so the lines are laid out again while the
  // text at the top stays at the top.
  if (FWordWrap != 0)
    RebuildLinesKeepingTop(TopPosition(), false);
  SetTopLine(FTopLine);
  RepaintAll();
  EndUpdateNoScroll();
}

void TQvEditorText::Resized() {
  RecomputeLinesPerPage();
  if (!Data())
    return;
  BeginUpdate();
  // Only wrapping to the window width (-1) depends on the size, and the lines are rebuilt only
  // when the visible width differs from the width they were last wrapped at.
  if (FWordWrap == -1 && VisibleTextWidth() != FWrapWidth)
    RebuildLinesKeepingTop(TopPosition(), false);
  SetTopLine(FTopLine);
  UpdateCaret();
  NotifyScrollBars();
  EndUpdateNoScroll();
}

void TQvEditorText::UpdateMargin() {
  if (FNumberLines == TNumberLines::numNone) {
    FMarginWidth = 0;
    return;
  }
  // With a proportional font, the widest digit sets the cell width, so every number fits.
  int digitWidth = FCharWidth;
  if (!FMonospaced && Measurer())
    for (char digit = '0'; digit <= '9'; ++digit)
      digitWidth = std::max(digitWidth, Measurer()->TextWidth(std::string_view(&digit, 1)));
  const int32_t count = FNumberLines == TNumberLines::numParas ? ParagraphCount() : LineCount();
  // At least five digit cells; beyond 9999, one more than the digit count, e.g. 123456 lines gives
  // 7. The spare cell is the gap that PaintLineNumber leaves before the text.
  const int digits = count <= 9999 ? 5 : static_cast<int>(std::to_string(count).size()) + 1;
  FMarginWidth = digitWidth * digits;
}

// Update batching and repaint requests.

TLineWindow TQvEditorText::LineWindow() const {
  return {View()->TextArea(), FTopLine, FLinesPerPage, FLineHeight, LineCount()};
}

void TQvEditorText::FinishUpdate(bool scroll) {
  if (Data()) {
    UpdateCaret();
    if (scroll)
      ScrollToCaret();
  }
  // All lines marked dirty during the batch are sent as one invalidation, after the caret has been
  // placed.
  const auto [first, last] = FDirty.Take();
  SendInvalidation(first, last);
}

// Painting.

void TQvEditorText::PaintRect(const TRect& rect) {
  if (!FCanvas || !View())
    return;
  const TRect area = View()->TextArea();
  const TRect clip = IntersectRect(rect, area);
  if (clip.IsEmpty())
    return;
  FCanvas->BeginPaint(clip);
  if (FMarginWidth > 0 && clip.Left < TextLeft())
    FCanvas->PaintMargin(clip.Top, clip.Bottom);
  // Rows are counted from the text area's top, e.g. area top 0, line height 16, clip 20..50: rows
  // 1 to 3. Rows past the last line only get background.
  const int32_t firstRow = (clip.Top - area.Top) / FLineHeight;
  const int32_t lastRow = (clip.Bottom - 1 - area.Top) / FLineHeight;
  for (int32_t row = firstRow; row <= lastRow; ++row) {
    const int32_t line = FTopLine + row;
    const int top = area.Top + row * FLineHeight;
    if (Data() && line < LineCount()) {
      PaintLine(line, top, clip);
      if (FMarginWidth > 0)
        PaintLineNumber(line, top);
    } else {
      FCanvas->FillBackground({TextLeft(), top, area.Right, top + FLineHeight});
    }
  }
  FCanvas->EndPaint();
}

void TQvEditorText::PaintLine(int32_t line, int top, const TRect& clip) {
  const std::string text = LineText(line);
  const auto size = static_cast<int32_t>(text.size());
  const int32_t start = LineStart(line);
  const int bottom = top + FLineHeight;
  int32_t offset = 0;
  // A form feed at the line start is drawn as a page break and is not shown as text.
  if (size > 0 && text[0] == kFormFeed) {
    FCanvas->DrawPageBreak(top);
    offset = 1;
  }
  // The selected part of the line, as offsets into Text (stream) or columns (block).
  const bool columnBlock = FColumnMode && HasSelection() && line >= FColFirstLine && line <= FColLastLine;
  int32_t selFrom = 0;
  int32_t selTo = 0;
  if (HasSelection() && !FColumnMode) {
    selFrom = std::clamp(std::min(FSelStart, FSelEnd) - start, 0, size);
    selTo = std::clamp(std::max(FSelStart, FSelEnd) - start, 0, size);
  }
  // A column block selects by display column, inclusive at both ends; a stream selection selects
  // by byte offset, including the start and excluding the end.
  auto isSelected = [&](int32_t at, int32_t column) {
    return columnBlock ? column >= FColLeft && column <= FColRight : at >= selFrom && at < selTo;
  };

  int x = TextLeft() - FHorzScroll;
  int32_t column = 0;
  TTextRun run = TextRunAt(start + offset);
  while (offset < size && x < clip.Right) {
    // One segment: characters of the same selection state and look, at most kMaxSegmentBytes bytes.
    if (start + offset >= run.End)
      run = TextRunAt(start + offset);
    const bool selected = isSelected(offset, column);
    // The run end is taken in 64 bits and clamped to the line, so a run reaching past the line
    // cannot overflow the offset.
    const auto runEnd = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(run.End) - start, size));
    std::string shown;
    int32_t end = offset;
    int32_t endColumn = column;
    // A segment holds at least one character, also when a run ends inside it.
    while (end < size && (end < runEnd || end == offset) && end - offset < kMaxSegmentBytes &&
           isSelected(end, endColumn) == selected) {
      const TColumnStep step = ColumnStep(text, end, endColumn, FTabWidth);
      // A character whose bytes would pass the limit starts the next segment instead, e.g. a
      // 3-byte character after 255 bytes; as the first character of a segment it is always taken.
      if (end - offset + step.Length > kMaxSegmentBytes && end > offset)
        break;
      const char ch = text[static_cast<size_t>(end)];
      if (ch == '\t') {
        // A tab fills all the columns up to its stop; with markers shown, the first of those cells
        // is the marker.
        if (FShowSpaces) {
          shown += kTabMarker;
          shown.append(static_cast<size_t>(step.Columns - 1), ' ');
        } else {
          shown.append(static_cast<size_t>(step.Columns), ' ');
        }
      } else if (ch == ' ' && FShowSpaces) {
        shown += kSpaceMarker;
      } else {
        shown.append(text, static_cast<size_t>(end), static_cast<size_t>(step.Length));
      }
      endColumn += step.Columns;
      end += step.Length;
    }
    const bool colored = run.Colored && !selected;
    const uint8_t style = colored ? run.Style : uint8_t{kStyleNormal};
    // Without a measurer, the width is the number of columns covered times the character width.
    const int width = Measurer() ? Measurer()->TextWidth(shown, style) : (endColumn - column) * FCharWidth;
    // Segments lying wholly left of the clip are not drawn, but x still advances past them.
    if (x + width > clip.Left && colored)
      FCanvas->DrawTextColored({x, top, x + width, bottom}, style, run.Background, run.Foreground, shown);
    else if (x + width > clip.Left)
      FCanvas->DrawText({x, top, x + width, bottom}, selected ? TTextLook::Selected : TTextLook::Normal,
                        shown);
    x += width;
    offset = end;
    column = endColumn;
  }
  // The line break: a marker when it is selected or when markers are shown.
  const uint8_t breakKind = Lines().Kind(line + 1);
  if (breakKind != kBreakNone && x < clip.Right) {
    const int32_t breakAt = start + size;
    // The break's position is selected under the same half-open rule as the characters.
    const bool breakSelected = HasSelection() && !FColumnMode && breakAt >= std::min(FSelStart, FSelEnd) &&
                               breakAt < std::max(FSelStart, FSelEnd);
    if (breakSelected || FShowParaMarkers) {
      const int width = Measurer() ? Measurer()->TextWidth(kParaMarker) : FCharWidth;
      FCanvas->DrawText({x, top, x + width, bottom},
                        breakSelected ? TTextLook::SelectedBreak : TTextLook::ParaMarker, kParaMarker);
      x += width;
    }
  }
  const TRect area = View()->TextArea();
  // The rest of the row is cleared, never to the left of TextLeft, so that text scrolled out of
  // view does not paint over the margin.
  if (x < area.Right)
    FCanvas->FillBackground({std::max(x, TextLeft()), top, area.Right, bottom});
  // Only a line drawn to its end gives its full width; the scroll offset is added back to get its
  // unscrolled width.
  if (offset >= size)
    FWidestLine = std::max(FWidestLine, x + FHorzScroll - TextLeft());
}

TQvEditorText::TTextRun TQvEditorText::TextRunAt(int32_t) const {
  return {};
}

void TQvEditorText::PaintLineNumber(int32_t line, int top) {
  int32_t number = line + 1;
  if (FNumberLines == TNumberLines::numParas) {
    if (line > 0 && Lines().Kind(line) == kBreakNone)
      return;  // only a paragraph's first display line is numbered
    number = ParagraphFromPosition(LineStart(line)) + 1;
  }
  const std::string text = std::to_string(number);
  const int width = Measurer() ? Measurer()->TextWidth(text) : static_cast<int>(text.size()) * FCharWidth;
  // Numbers are right-aligned one character width inside the margin.
  const int right = View()->TextArea().Left + FMarginWidth - FCharWidth;
  bool selected = false;
  if (HasSelection()) {
    int32_t first = 0;
    int32_t last = 0;
    SelectionLines(first, last);
    selected = line >= first && line <= last;
  }
  FCanvas->DrawText({right - width, top, right, top + FLineHeight},
                    selected ? TTextLook::SelectedNumber : TTextLook::LineNumber, text);
}

void TQvEditorText::PaintLinesFrom(int32_t first, int32_t last) {
  if (!View() || !Data())
    return;
  first = std::clamp(first, 0, LineCount() - 1);
  last = std::clamp(last, first, LineCount() - 1);
  const int32_t saved = FTopLine;
  // FTopLine is moved for the duration of the call, so that line First is drawn in the top row of
  // the area.
  FTopLine = first;
  const TRect area = View()->TextArea();
  PaintRect({area.Left, area.Top, area.Right, area.Top + (last - first + 1) * FLineHeight});
  FTopLine = saved;
}

void TQvEditorText::PaintLines(int32_t first, int32_t last) {
  if (!View() || !Data())
    return;
  const TRect area = View()->TextArea();
  first = std::max(first, FTopLine);
  if (last < first)
    return;
  PaintRect({area.Left, area.Top + (first - FTopLine) * FLineHeight, area.Right,
             area.Top + (last - FTopLine + 1) * FLineHeight});
}

std::vector<int32_t> TQvEditorText::GetPageStarts() const {
  std::vector<int32_t> starts{0};
  if (!Data())
    return starts;
  for (int32_t line = 1; line < LineCount(); ++line) {
    const bool formFeed =
        LineStart(line) < LineContentEnd(line) && Data()->GetChar(LineStart(line)) == kFormFeed;
    if (formFeed || line - starts.back() >= FLinesPerPage)
      starts.push_back(line);
  }
  return starts;
}

}  // namespace velmora::editor

// Text cells, fills, rules and caret fills painted with QPainter.
#include "editor/qt/QtEditorCanvas.h"

#include <QPen>

#include "editor/qt/QtColors.h"
#include "editor/qt/ShownText.h"

namespace velmora::editor::qt {

TQtEditorCanvas::TQtEditorCanvas(const TQtTextMeasurer& measurer_, const TEditorColors& colors_,
                                 std::function<void(const QRect&)> repaint_)
    : FMeasurer(measurer_), FColors(colors_), FRepaint(std::move(repaint_)) {}

// Without a painter nothing is saved, which keeps the depth matched with EndPaint. Each begin
// saves the painter state and intersects the clip, so nested rectangles clip to their overlap.
void TQtEditorCanvas::BeginPaint(const TRect& rect) {
  if (!FPainter)
    return;
  ++FPaintDepth;
  FPainter->save();
  FPainter->setClipRect(ToQRect(rect), Qt::IntersectClip);
}

// An end without a matching begin is ignored, so a stray EndPaint never restores a state that was
// never saved.
void TQtEditorCanvas::EndPaint() {
  if (!FPainter || FPaintDepth == 0)
    return;
  --FPaintDepth;
  FPainter->restore();
}

void TQtEditorCanvas::DrawCell(const TRect& cell, const QFont& font, const QColor& background,
                               const QColor& foreground, std::string_view text) {
  if (!FPainter)
    return;
  const QRect rect = ToQRect(cell);
  FPainter->fillRect(rect, background);
  FPainter->setFont(font);
  FPainter->setPen(foreground);
  // The baseline sits Ascent pixels below the cell's top, the same ascent for every style.
  FPainter->drawText(QPoint(cell.Left, cell.Top + FMeasurer.Ascent()), ShownText(text));
}

void TQtEditorCanvas::DrawText(const TRect& cell, TTextLook look, std::string_view text) {
  QColor background = FColors.Background;
  QColor foreground = FColors.Font;
  // A selected line break keeps the normal background and draws in the selection background
  // colour. A paragraph marker swaps the font and background colours, drawing inverted.
  switch (look) {
    case TTextLook::Normal:
    case TTextLook::LineNumber:
      break;
    case TTextLook::Selected:
    case TTextLook::SelectedNumber:
      background = FColors.SelectionBackground;
      foreground = FColors.SelectionText;
      break;
    case TTextLook::SelectedBreak:
      foreground = FColors.SelectionBackground;
      break;
    case TTextLook::ParaMarker:
      background = FColors.Font;
      foreground = FColors.Background;
      break;
  }
  DrawCell(cell, FMeasurer.Font(), background, foreground, text);
}

void TQtEditorCanvas::DrawTextColored(const TRect& cell, uint8_t style, TColor background, TColor foreground,
                                      std::string_view text) {
  // The default colour of coloured text is the view's own.
  const QPalette palette;
  // kColorDefault takes the view's own colours; any other value goes through ToQColor, with system
  // colours read from a default-constructed palette.
  DrawCell(cell, FMeasurer.StyledFont(style),
           background == kColorDefault ? FColors.Background : ToQColor(background, palette),
           foreground == kColorDefault ? FColors.Font : ToQColor(foreground, palette), text);
}

void TQtEditorCanvas::FillBackground(const TRect& rect) {
  if (FPainter)
    FPainter->fillRect(ToQRect(rect), FColors.Background);
}

void TQtEditorCanvas::PaintMargin(int top, int bottom) {
  // The numbers are drawn cell by cell; the rest of the margin is cleared here.
  if (FPainter && FMarginWidth > 0)
    FPainter->fillRect(QRect(FTextArea.left(), top, FMarginWidth, bottom - top), FColors.Background);
}

void TQtEditorCanvas::DrawFocusRect(const TRect& rect) {
  if (!FPainter || rect.IsEmpty())
    return;
  FPainter->save();
  FPainter->setPen(QPen(FColors.FocusRect, 1));
  FPainter->setBrush(Qt::NoBrush);
  // The one-pixel shrink at the right and bottom keeps the outline inside Rect, because a 1-pixel
  // pen outline covers one column and one row beyond the rectangle's width and height.
  FPainter->drawRect(ToQRect(rect).adjusted(0, 0, -1, -1));
  FPainter->restore();
}

void TQtEditorCanvas::DrawPageBreak(int y) {
  // A rule two pixels high spanning the whole text area, with its top at y.
  if (FPainter)
    FPainter->fillRect(QRect(FTextArea.left(), y, FTextArea.width(), 2), FColors.PageBreak);
}

void TQtEditorCanvas::FillRect(const TRect& rect, TColor color) {
  FillRect(rect, ToQColor(color, QPalette()));
}

// Outside a paint pass nothing is drawn; the rectangle goes to Repaint so that the next pass
// covers it.
void TQtEditorCanvas::FillRect(const TRect& rect, const QColor& color) {
  if (FPainter)
    FPainter->fillRect(ToQRect(rect), color);
  else if (FRepaint)
    FRepaint(ToQRect(rect));
}

TRect TQtEditorCanvas::ClipRect() const {
  if (!FPainter)
    return TRect{};
  // Under clipping, the clip's bounding box rounded outward to whole pixels; otherwise the
  // painter's whole viewport.
  return FromQRect(FPainter->hasClipping() ? FPainter->clipBoundingRect().toAlignedRect()
                                           : FPainter->viewport());
}

}  // namespace velmora::editor::qt

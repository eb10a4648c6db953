// The drawing surface of the editor view: the text engine's canvas and the carets' canvas over the
// QPainter of the current paint pass.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <functional>
#include <vector>

#include "editor/CaretPorts.h"
#include "editor/EditorCanvas.h"
#include "editor/qt/QtTextMeasurer.h"

namespace velmora::editor::qt {

// The colours a view paints with, resolved to Qt colours.
struct TEditorColors {
  QColor Background;
  QColor Font;
  QColor SelectionBackground;
  QColor SelectionText;
  QColor PageBreak;
  QColor FocusRect;
};

inline QRect ToQRect(const TRect& rect) {
  return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}
inline TRect FromQRect(const QRect& rect) {
  return TRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// A widget paints only inside its paint event. The view hands the canvas the painter of that pass
// (SetPainter) and takes it back at the end; drawing asked for outside a pass does not reach the screen:
// a caret's fill asks for a repaint of its rectangle instead (the pass then paints the text and the caret
// over it), text requests are dropped because the engine only paints on the view's request.
class TQtEditorCanvas final : public TEditorCanvas, public TCaretCanvas {
 public:
  // Measurer and Colors belong to the view and outlive the canvas; Repaint asks the view for a repaint.
  TQtEditorCanvas(const TQtTextMeasurer& measurer_, const TEditorColors& colors_,
                  std::function<void(const QRect&)> repaint_);

  void SetPainter(QPainter* painter) { FPainter = painter; }
  QPainter* Painter() const { return FPainter; }
  // Where the page-break rules and the margin go.
  void SetTextArea(const QRect& area) { FTextArea = area; }
  void SetMarginWidth(int width) { FMarginWidth = width; }

  // TEditorCanvas.
  void BeginPaint(const TRect& rect) override;
  void EndPaint() override;
  void DrawText(const TRect& cell, TTextLook look, std::string_view text) override;
  void DrawTextColored(const TRect& cell, uint8_t style, TColor background, TColor foreground,
                       std::string_view text) override;
  void FillBackground(const TRect& rect) override;
  void PaintMargin(int top, int bottom) override;
  void DrawPageBreak(int y) override;
  void DrawFocusRect(const TRect& rect) override;

  // TCaretCanvas.
  void FillRect(const TRect& rect, TColor color) override;
  void FillRect(const TRect& rect, const QColor& color);
  TRect ClipRect() const override;
  // A widget cannot read back what it showed: the carets of this view repaint through the owner instead.
  bool SavePixels(const TRect&, std::vector<TColor>&) override { return false; }
  void RestorePixels(const TRect&, const std::vector<TColor>&) override {}

 private:
  void DrawCell(const TRect& cell, const QFont& font, const QColor& background, const QColor& foreground,
                std::string_view text);

  const TQtTextMeasurer& FMeasurer;
  const TEditorColors& FColors;
  std::function<void(const QRect&)> FRepaint;
  QPainter* FPainter = nullptr;
  QRect FTextArea;
  int FMarginWidth = 0;
  int FPaintDepth = 0;
};

}  // namespace velmora::editor::qt

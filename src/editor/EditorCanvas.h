// The port through which the text engine draws: text cells, fills and rules, in view coordinates.
#pragma once

#include <string_view>

#include "editor/CaretGeometry.h"

namespace velmora::editor {

// How a text cell looks; the view owns the colours.
enum class TTextLook {
  Normal,          // font colour on the background colour
  Selected,        // selection colours
  SelectedBreak,   // the "¶" of a selected line break: selection-background colour on the background
  ParaMarker,      // a shown "¶": the background colour on a cell of the font colour
  LineNumber,      // a line number in the margin
  SelectedNumber,  // the line number of a selected line
};

// Everything is clipped to the rectangle of the current paint pass. Text is UTF-8; an invalid byte is the
// canvas's to show distinctly.
class TEditorCanvas {
 public:
  virtual ~TEditorCanvas() = default;

  // Around every drawing the engine does: Rect becomes the clip.
  virtual void BeginPaint(const TRect& rect) = 0;
  virtual void EndPaint() = 0;

  // A text cell: Text drawn at the cell's left and top, the cell filled in the look's background.
  virtual void DrawText(const TRect& cell, TTextLook look, std::string_view text) = 0;
  // A text cell with an explicit font style and colours (coloured syntax, hex).
  virtual void DrawTextColored(const TRect& cell, uint8_t style, TColor background, TColor foreground,
                               std::string_view text) = 0;
  // Fills with the view's background colour.
  virtual void FillBackground(const TRect& rect) = 0;
  // The line-number margin's background, from Top to Bottom.
  virtual void PaintMargin(int top, int bottom) = 0;
  // A 2-pixel rule across the text area at Y: a page break.
  virtual void DrawPageBreak(int y) = 0;
  // A one-pixel frame just inside Rect in the view's focus colour: the hex view marks the caret's byte.
  virtual void DrawFocusRect(const TRect& rect) = 0;
};

}  // namespace velmora::editor

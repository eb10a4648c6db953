// Colour values as the settings and the engine keep them (0x00BBGGRR, or a system colour 0xFF0000nn) as Qt
// colours.
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

#include "editor/CaretGeometry.h"

namespace velmora::editor::qt {

using model::kColorDefault;

// The engine's colour as Qt's. A system colour is looked up in Palette (window, window text, highlight,
// button face and so on); an index without a counterpart there gives the palette's text colour.
QColor ToQColor(TColor color, const QPalette& palette);
// A Qt colour as the engine's, an RGB value 0x00BBGGRR.
TColor FromQColor(const QColor& color);

}  // namespace velmora::editor::qt

// Colour values as the settings keep them (0x00BBGGRR, or a system colour 0xFF0000nn) as Qt colours.
#pragma once

#include <QColor>
#include <QPalette>

#include "components/Colors.h"

namespace velmora::components::qt {

// An RGB value as Qt's colour; a system colour is what the palette has for that role now (the window,
// button face, highlight and so on), the palette's text colour for an index without a counterpart.
QColor ToQColor(TColor value, const QPalette& palette);
// A Qt colour as an RGB value.
TColor FromQColor(const QColor& color);

}  // namespace velmora::components::qt

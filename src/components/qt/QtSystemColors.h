// The system colours of the components, answered from a Qt palette.
#pragma once

#include <QColor>
#include <QPalette>

#include "components/SystemColorTable.h"

namespace velmora::components::qt {

// Keeps its own copy of the palette. After SetPalette, later SystemRgb calls answer from the new
// palette.
class TQtSystemColors final : public TSystemColorTable {
 public:
  explicit TQtSystemColors(const QPalette& palette = QPalette()) : FPalette(palette) {}
  void SetPalette(const QPalette& palette) { FPalette = palette; }
  TColor SystemRgb(int index) const override;

 private:
  QPalette FPalette;
};

// The low byte is red, the next byte green, and the third blue; the top byte is ignored. For
// example, 0x00FF8000 gives red 0, green 0x80 and blue 0xFF.
inline QColor ToQColor(TColor rgb) {
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Alpha is dropped, so a translucent colour comes back opaque.
inline TColor FromQColor(const QColor& color) {
  return RgbColor(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                  static_cast<uint8_t>(color.blue()));
}

}  // namespace velmora::components::qt

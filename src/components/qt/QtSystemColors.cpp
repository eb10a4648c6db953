// Which role of the palette stands for which system colour.
#include "components/qt/QtSystemColors.h"

namespace velmora::components::qt {

// Maps eight system colour indexes to palette roles in the Active group. Any other index falls
// back to WindowText. FromQColor then keeps only red, green and blue, dropping alpha.
TColor TQtSystemColors::SystemRgb(int index) const {
  QPalette::ColorRole role = QPalette::WindowText;
  switch (index) {
    case SystemColorIndex(clWindow):
      role = QPalette::Base;
      break;
    case SystemColorIndex(clHighlight):
      role = QPalette::Highlight;
      break;
    case SystemColorIndex(clHighlightText):
      role = QPalette::HighlightedText;
      break;
    case SystemColorIndex(clBtnFace):
      role = QPalette::Button;
      break;
    case SystemColorIndex(clBtnShadow):
      role = QPalette::Mid;
      break;
    case SystemColorIndex(clBtnText):
      role = QPalette::ButtonText;
      break;
    case SystemColorIndex(cl3DDkShadow):
      role = QPalette::Shadow;
      break;
    case SystemColorIndex(cl3DLight):
      role = QPalette::Midlight;
      break;
    default:
      break;
  }
  return FromQColor(FPalette.color(QPalette::Active, role));
}

}  // namespace velmora::components::qt

// The classic system colour table.
#include "components/SystemColorTable.h"

namespace velmora::components {

TColor TClassicSystemColors::SystemRgb(int index) const {
  switch (index) {
    case SystemColorIndex(clWindow):
      return clWhite;
    case SystemColorIndex(clHighlight):
      return RgbColor(0, 120, 215);
    case SystemColorIndex(clHighlightText):
      return clWhite;
    case SystemColorIndex(clBtnFace):
      return RgbColor(240, 240, 240);
    case SystemColorIndex(clBtnShadow):
      return RgbColor(160, 160, 160);
    case SystemColorIndex(cl3DDkShadow):
      return RgbColor(105, 105, 105);
    case SystemColorIndex(cl3DLight):
      return RgbColor(227, 227, 227);
    default:  // the window text, the button text and every colour not listed
      return clBlack;
  }
}

const TSystemColorTable& ClassicSystemColors() {
  static const TClassicSystemColors table;
  return table;
}

}  // namespace velmora::components

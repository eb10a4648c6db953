// System and RGB colour values to Qt colours.
#include "editor/qt/QtColors.h"

namespace velmora::editor::qt {

namespace {

// The Windows system colour indexes and the palette roles that play their part here.
QPalette::ColorRole RoleOfSystemColor(uint32_t index, bool& known) {
  known = true;
  switch (index) {
    case 4:  // menu
    case 5:  // window
      return QPalette::Base;
    case 6:   // window frame
    case 15:  // button face
    case 22:  // 3-D light
      return QPalette::Button;
    case 7:  // menu text
    case 8:  // window text
      return QPalette::Text;
    case 13:  // highlight
      return QPalette::Highlight;
    case 14:  // highlighted text
      return QPalette::HighlightedText;
    case 16:  // button shadow
      return QPalette::Mid;
    case 17:  // grey text
      return QPalette::PlaceholderText;
    case 18:  // button text
      return QPalette::ButtonText;
    case 20:  // button highlight
      return QPalette::Light;
    case 21:  // 3-D dark shadow
      return QPalette::Shadow;
    case 23:  // tooltip text
      return QPalette::ToolTipText;
    case 24:  // tooltip background
      return QPalette::ToolTipBase;
    default:
      known = false;
      return QPalette::Text;
  }
}

}  // namespace

QColor ToQColor(TColor color, const QPalette& palette) {
  const auto value = static_cast<uint32_t>(color);
  constexpr auto kSystemFlag = static_cast<uint32_t>(model::kSystemColorFlag);
  if ((value & kSystemFlag) == kSystemFlag) {
    bool known = false;
    const QPalette::ColorRole role = RoleOfSystemColor(value & 0xFF, known);
    return palette.color(QPalette::Active, role);
  }
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color) {
  return model::RgbColor(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                         static_cast<uint8_t>(color.blue()));
}

}  // namespace velmora::editor::qt

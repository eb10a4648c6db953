#include "components/qt/QtColorValue.h"

#include <utility>

namespace velmora::components::qt {

namespace {

// The system colour indexes that have a palette role here.
constexpr std::pair<int, QPalette::ColorRole> kSystemRoles[] = {
    {1, QPalette::Window},            // desktop
    {4, QPalette::Base},              // menu
    {5, QPalette::Base},              // window
    {6, QPalette::Mid},               // window frame
    {7, QPalette::Text},              // menu text
    {8, QPalette::Text},              // window text
    {13, QPalette::Highlight},        // highlight
    {14, QPalette::HighlightedText},  // highlighted text
    {15, QPalette::Button},           // button face
    {16, QPalette::Mid},              // button shadow
    {17, QPalette::PlaceholderText},  // grey text
    {18, QPalette::ButtonText},       // button text
    {20, QPalette::Light},            // button highlight
    {21, QPalette::Shadow},           // 3-D dark shadow
    {22, QPalette::Midlight},         // 3-D light
    {23, QPalette::ToolTipText},      // tooltip text
    {24, QPalette::ToolTipBase},      // tooltip background
};

}  // namespace

QColor ToQColor(TColor value, const QPalette& palette) {
  if (IsSystemColor(value)) {
    for (const auto& [index, role] : kSystemRoles)
      if (index == SystemColorIndex(value))
        return palette.color(QPalette::Active, role);
    return palette.color(QPalette::Active, QPalette::Text);
  }
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color) {
  return RgbColor(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                  static_cast<uint8_t>(color.blue()));
}

}  // namespace velmora::components::qt

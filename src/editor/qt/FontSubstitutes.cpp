// The table of Windows font names.
#include "editor/qt/FontSubstitutes.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace velmora::editor::qt {

namespace {

// One table entry: a Windows font name in lower case and the kind of face it maps to.
struct TWindowsFont {
  std::string_view Name;
  TFontFamilyKind Kind;
};

// Names must be stored in lower case, since the lookup lowers its argument before comparing; an
// entry with an upper-case letter could never match.
constexpr TWindowsFont kWindowsFonts[] = {
    {"ms sans serif", TFontFamilyKind::Sans},
    {"microsoft sans serif", TFontFamilyKind::Sans},
    {"ms shell dlg", TFontFamilyKind::Sans},
    {"ms shell dlg 2", TFontFamilyKind::Sans},
    {"arial", TFontFamilyKind::Sans},
    {"tahoma", TFontFamilyKind::Sans},
    {"verdana", TFontFamilyKind::Sans},
    {"segoe ui", TFontFamilyKind::Sans},
    {"system", TFontFamilyKind::Sans},
    {"small fonts", TFontFamilyKind::Sans},
    {"courier new", TFontFamilyKind::Fixed},
    {"courier", TFontFamilyKind::Fixed},
    {"lucida console", TFontFamilyKind::Fixed},
    {"consolas", TFontFamilyKind::Fixed},
    {"fixedsys", TFontFamilyKind::Fixed},
    {"terminal", TFontFamilyKind::Fixed},
    {"times new roman", TFontFamilyKind::Serif},
    {"ms serif", TFontFamilyKind::Serif},
    {"georgia", TFontFamilyKind::Serif},
};

}  // namespace

// Each byte goes through unsigned char so bytes above 127 never reach tolower as negative values,
// then the table is scanned in order. For example "Courier New" becomes "courier new" and gives
// Fixed, while "Courier New Bold" gives none because only whole names match.
std::optional<TFontFamilyKind> WindowsFontKind(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  for (const TWindowsFont& font : kWindowsFonts)
    if (font.Name == lower)
      return font.Kind;
  return std::nullopt;
}

}  // namespace velmora::editor::qt

// Font names from settings written on Windows, and the faces installed here that stand in for them.
#pragma once

#include <optional>
#include <string_view>

namespace velmora::editor::qt {

enum class TFontFamilyKind { Sans, Serif, Fixed };

// The kind of face a Windows font name stands for ("MS Sans Serif" and "Arial" are sans-serif faces,
// "Courier New" and "Lucida Console" fixed-pitch ones, "Times New Roman" a serif face), compared ignoring
// case; none for a name that is not one of Windows' standard fonts. Plain C++.
std::optional<TFontFamilyKind> WindowsFontKind(std::string_view name);

}  // namespace velmora::editor::qt

// The pictures of the commands: for each image index the freedesktop icon name the desktop's theme (or the
// fallback theme the program installs) draws, or the program's own picture for what no theme has.
#pragma once

#include <string_view>

namespace velmora::commands {

inline constexpr int kPictureCount = 40;

struct TPicture {
  std::string_view ThemeName;  // freedesktop icon name; empty when only the own picture exists
  std::string_view OwnName;    // the program's own SVG picture of this name; empty when the theme draws it
};

// The picture of an image index; both names empty for an index outside 0 to 39.
TPicture PictureOf(int imageIndex);

}  // namespace velmora::commands

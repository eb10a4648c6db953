// The pictures of the commands as icons: the desktop's icon theme by freedesktop name, with the fallback
// theme the program installs, and the program's own SVG pictures for what no theme has. One QIcon gives
// both toolbar sizes and the disabled and hot looks.
#pragma once

#include <QIcon>

namespace velmora::commands::qt {

// Makes the fallback theme known to Qt; call once before the first icon is made.
void InstallIconThemeFallback();

// The icon of an image index; a null icon for kNoImage or an index without a picture.
QIcon PictureIcon(int imageIndex);

}  // namespace velmora::commands::qt

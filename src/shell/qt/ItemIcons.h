// The icons of folder and clip rows.
#pragma once

#include <QIcon>

namespace velmora::shell::qt {

// The style's folder icon (closed, and open for an expanded folder) or file icon, as the style gives it.
QIcon ItemIcon(bool folder);

}  // namespace velmora::shell::qt

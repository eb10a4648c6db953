// Which active window becomes the target of the tray's VelPaste and VelType: the last window of another
// application the user worked in, passing over taskbars, panels, desktops, dialog boxes and tray pop-ups.
#pragma once

#include <cstdint>
#include <set>
#include <string_view>

#include "platform/WindowSystem.h"

namespace velmora::platform {

struct TPasteTargetContext {
  TWindowId CurrentTarget = 0;
  std::set<TWindowId> OwnWindows;  // the program's main window, Tower and dialogs
  uint32_t OwnProcessId = 0;       // windows of this process are passed over too; 0 to skip the check
};

// True when the window class (compared ignoring case) is one of the desktop's own: taskbar, desktop,
// dialog, tray pop-up and panel classes of Windows and of Linux desktops.
bool IsDesktopShellClass(std::string_view windowClass);

// True when Window should replace the current target: it is another window than the target, not one of
// ours, has a class name that is not a desktop shell class, and declares no window type of a desktop,
// panel, dialog, menu, tooltip or notification.
bool ShouldFollowWindow(const TWindowInfo& window, const TPasteTargetContext& context);

}  // namespace velmora::platform

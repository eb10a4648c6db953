#include "platform/PasteTarget.h"

#include <algorithm>

#include "model/CaseMapping.h"

namespace velmora::platform {

namespace {

// Windows' taskbar, desktop, dialog and tray pop-up classes are kept: Wine and look-alike desktops use
// them. The Linux ones are panels, docks, desktops and notification daemons of the common desktops.
constexpr std::string_view kShellClasses[] = {
    "Shell_TrayWnd", "Progman", "TApplication", "#32770", "SystemTray_Main", "Volume Control", "Tray Volume",
    "Connections Tray", "TMessengerForm",
    // Linux
    "Xfce4-panel", "Xfdesktop", "Wrapper-2.0", "Xfce4-notifyd", "plasmashell", "Gnome-shell",
    "Desktop_window", "Mate-panel", "Lxpanel", "Pcmanfm-desktop", "Lxqt-panel", "Tint2", "Polybar", "Plank",
    "Docky", "Trayer", "Stalonetray", "Matchbox-panel", "Cairo-dock", "Conky", "Dunst", "Budgie-panel",
    "Cinnamon", "Nemo-desktop"};

// Window types that are never the place the user typed into.
constexpr std::string_view kPassedTypes[] = {
    "_NET_WM_WINDOW_TYPE_DESKTOP",       "_NET_WM_WINDOW_TYPE_DOCK",       "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_TOOLBAR",       "_NET_WM_WINDOW_TYPE_MENU",       "_NET_WM_WINDOW_TYPE_SPLASH",
    "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", "_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_WM_WINDOW_TYPE_TOOLTIP",
    "_NET_WM_WINDOW_TYPE_NOTIFICATION",  "_NET_WM_WINDOW_TYPE_COMBO",      "_NET_WM_WINDOW_TYPE_DND"};

}  // namespace

bool IsDesktopShellClass(std::string_view windowClass) {
  return std::any_of(std::begin(kShellClasses), std::end(kShellClasses), [&](std::string_view known) {
    return model::SameTextIgnoringAsciiCase(known, windowClass);
  });
}

bool ShouldFollowWindow(const TWindowInfo& window, const TPasteTargetContext& context) {
  if (window.Id == 0 || window.Id == context.CurrentTarget || context.OwnWindows.count(window.Id))
    return false;
  if (context.OwnProcessId != 0 && window.ProcessId == context.OwnProcessId)
    return false;
  if (window.Class.empty() || IsDesktopShellClass(window.Class))
    return false;
  return std::none_of(window.Types.begin(), window.Types.end(), [](const std::string& type) {
    return std::find(std::begin(kPassedTypes), std::end(kPassedTypes), type) != std::end(kPassedTypes);
  });
}

}  // namespace velmora::platform

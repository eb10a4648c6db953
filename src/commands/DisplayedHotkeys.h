// The global hotkeys that some menu items show beside their captions. They are registered with the desktop
// by the paste modes; inside the program they are only text, never keys of their own (a key of the program
// would collide with the global grab).
#pragma once

#include <array>
#include <utility>

#include "commands/ActionId.h"
#include "platform/ShortCut.h"
#include "shell/VelmoraPrefs.h"

namespace velmora::commands {

// The four commands that show a global hotkey.
inline constexpr std::array kHotkeyDisplayActions{TActionId::VelPaste, TActionId::TrayVelPaste,
                                                  TActionId::TrayVelType, TActionId::TrayRestore};

// The hotkey each of them shows for these preferences (0: none), in the order of kHotkeyDisplayActions.
// VelPaste Now pastes by VelType when only VelType is on, so it shows that hotkey then.
std::array<platform::TShortCut, kHotkeyDisplayActions.size()> DisplayedHotkeys(
    const shell::TVelmoraPrefs& prefs);

bool ShowsGlobalHotkey(TActionId id);

}  // namespace velmora::commands

/*
 * Maps the preferences to the global hotkey each hotkey-showing command displays, and tells
 * whether a command shows one.
 */
#include "commands/DisplayedHotkeys.h"

#include <algorithm>

namespace velmora::commands {

std::array<platform::TShortCut, kHotkeyDisplayActions.size()> DisplayedHotkeys(
    const shell::TVelmoraPrefs& prefs) {
  const platform::TShortCut velPaste = prefs.VelPasteEnabled ? prefs.VelPasteHotkey : 0;
  const platform::TShortCut velType = prefs.VelTypeEnabled ? prefs.VelTypeHotkey : 0;
  // With VelPaste off, the first entry shows VelType's hotkey instead, or 0 when VelType is off
  // too.
  return {prefs.VelPasteEnabled ? velPaste : velType, velPaste, velType,
          prefs.VelmoraHotkeyEnabled ? prefs.VelmoraHotkey : platform::TShortCut{0}};
}

bool ShowsGlobalHotkey(TActionId id) {
  return std::ranges::find(kHotkeyDisplayActions, id) != kHotkeyDisplayActions.end();
}

}  // namespace velmora::commands

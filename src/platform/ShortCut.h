// Shortcut codes as the settings store them, and their readable text ("Ctrl+Alt+V").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// A 16-bit shortcut code: the virtual-key code in the low byte, plus these modifier bits. 0 means no key.
using TShortCut = uint16_t;
inline constexpr TShortCut kShortCutShift = 0x2000;
inline constexpr TShortCut kShortCutCtrl = 0x4000;
inline constexpr TShortCut kShortCutAlt = 0x8000;
inline constexpr TShortCut kShortCutModifiers = kShortCutShift | kShortCutCtrl | kShortCutAlt;

inline constexpr uint8_t ShortCutKey(TShortCut shortCut) {
  return static_cast<uint8_t>(shortCut & 0xFF);
}
inline constexpr TShortCut ShortCutModifiers(TShortCut shortCut) {
  return shortCut & kShortCutModifiers;
}

// "Shift+Ctrl+Alt+" (each only when set) followed by the key's name, e.g. "Ctrl+Alt+V", "Shift+F5",
// "Num +"; a key without a name reads "Key 0x92". The empty text for 0.
std::string ShortCutToText(TShortCut shortCut);

// The inverse of ShortCutToText. Modifier and key names are compared ignoring case, the modifiers may
// come in any order, and "Control", "Backspace", "Escape", "Return", "Insert", "Delete", "PageUp" and
// "PageDown" are accepted too. The empty text gives 0; none for a text that names no key.
std::optional<TShortCut> TextToShortCut(std::string_view text);

}  // namespace velmora::platform

// The virtual-key codes that shortcut codes and simulated keys use, and the X keysyms of the same keys.
// Keysyms are plain numbers here; the X11 backends hand them to the server as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::platform {

using TKeysym = uint32_t;

// Virtual-key codes that have no character of their own ('A'..'Z' and '0'..'9' are their ASCII codes).
namespace vk {
inline constexpr uint8_t Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
                         Pause = 0x13, Capital = 0x14, Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22,
                         End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28,
                         Snapshot = 0x2C, Insert = 0x2D, Delete = 0x2E, LWin = 0x5B, RWin = 0x5C, Apps = 0x5D,
                         Numpad0 = 0x60, Multiply = 0x6A, Add = 0x6B, Separator = 0x6C, Subtract = 0x6D,
                         Decimal = 0x6E, Divide = 0x6F, F1 = 0x70, F24 = 0x87, NumLock = 0x90, Scroll = 0x91,
                         LShift = 0xA0, RShift = 0xA1, LControl = 0xA2, RControl = 0xA3, LMenu = 0xA4,
                         RMenu = 0xA5, Oem1 = 0xBA, OemPlus = 0xBB, OemComma = 0xBC, OemMinus = 0xBD,
                         OemPeriod = 0xBE, Oem2 = 0xBF, Oem3 = 0xC0, Oem4 = 0xDB, Oem5 = 0xDC, Oem6 = 0xDD,
                         Oem7 = 0xDE, Oem102 = 0xE2;
}  // namespace vk

// Keysyms the platform code names itself.
namespace keysym {
inline constexpr TKeysym Tab = 0xFF09, Return = 0xFF0D, Insert = 0xFF63, CapsLock = 0xFFE5, ShiftL = 0xFFE1,
                         ShiftR = 0xFFE2, ControlL = 0xFFE3, ControlR = 0xFFE4, AltL = 0xFFE9, AltR = 0xFFEA;
// Every Unicode character has the keysym 0x1000000 + its code point; Latin-1 characters also have their own
// code point as keysym, which is the form keymaps use for them.
inline constexpr TKeysym UnicodeOffset = 0x1000000;
}  // namespace keysym

// The keysym of a virtual key on a US keyboard (letters give their lower-case keysym, the key's first
// level); none for a code without a key here.
std::optional<TKeysym> KeysymFromVirtualKey(uint8_t virtualKey);

// The virtual key that produces Keysym on a US keyboard, shifted levels included ('A' and 'a' both give
// 'A', ':' gives VK_OEM_1, keypad keys without NumLock give the navigation keys); none for other keysyms.
std::optional<uint8_t> VirtualKeyFromKeysym(TKeysym keysym);

// The key's name as shortcut texts show it ("F5", "PgUp", "Num *", "V"); empty for a code without one.
std::string_view VirtualKeyName(uint8_t virtualKey);

// The virtual key with this name, compared ignoring case, aliases included ("Escape" for "Esc").
std::optional<uint8_t> VirtualKeyFromName(std::string_view name);

// The keysym that types a Unicode character: its code point for Latin-1, 0x1000000 + the code point
// otherwise.
constexpr TKeysym KeysymFromCodePoint(char32_t codePoint) {
  return (codePoint >= 0x20 && codePoint <= 0x7E) || (codePoint >= 0xA0 && codePoint <= 0xFF)
             ? TKeysym{codePoint}
             : keysym::UnicodeOffset + codePoint;
}

}  // namespace velmora::platform

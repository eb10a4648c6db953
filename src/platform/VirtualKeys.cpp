// One table of the keys a shortcut or a simulated key can name: virtual key, keysym and display name.
#include "platform/VirtualKeys.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/CaseMapping.h"

namespace velmora::platform {

namespace {

// One row of kKeys: a virtual key, the keysym KeysymFromVirtualKey gives for it, and its display
// name.
struct TKeyEntry {
  uint8_t VirtualKey;
  TKeysym Keysym;
  std::string_view Name;
};

// Keys other than letters, digits and function keys, which follow from their ranges.
constexpr TKeyEntry kKeys[] = {
    {vk::Back, 0xFF08, "BkSp"},
    {vk::Tab, keysym::Tab, "Tab"},
    {vk::Return, keysym::Return, "Enter"},
    {vk::Shift, keysym::ShiftL, "Shift"},
    {vk::Control, keysym::ControlL, "Ctrl"},
    {vk::Menu, keysym::AltL, "Alt"},
    {vk::Pause, 0xFF13, "Pause"},
    {vk::Capital, keysym::CapsLock, "Caps Lock"},
    {vk::Escape, 0xFF1B, "Esc"},
    {vk::Space, 0x20, "Space"},
    {vk::Prior, 0xFF55, "PgUp"},
    {vk::Next, 0xFF56, "PgDn"},
    {vk::End, 0xFF57, "End"},
    {vk::Home, 0xFF50, "Home"},
    {vk::Left, 0xFF51, "Left"},
    {vk::Up, 0xFF52, "Up"},
    {vk::Right, 0xFF53, "Right"},
    {vk::Down, 0xFF54, "Down"},
    {vk::Snapshot, 0xFF61, "Print"},
    {vk::Insert, keysym::Insert, "Ins"},
    {vk::Delete, 0xFFFF, "Del"},
    {vk::LWin, 0xFFEB, "Left Win"},
    {vk::RWin, 0xFFEC, "Right Win"},
    {vk::Apps, 0xFF67, "Menu"},
    {vk::Multiply, 0xFFAA, "Num *"},
    {vk::Add, 0xFFAB, "Num +"},
    {vk::Separator, 0xFFAC, "Num Separator"},
    {vk::Subtract, 0xFFAD, "Num -"},
    {vk::Decimal, 0xFFAE, "Num ."},
    {vk::Divide, 0xFFAF, "Num /"},
    {vk::NumLock, 0xFF7F, "Num Lock"},
    {vk::Scroll, 0xFF14, "Scroll Lock"},
    {vk::LShift, keysym::ShiftL, "Left Shift"},
    {vk::RShift, keysym::ShiftR, "Right Shift"},
    {vk::LControl, keysym::ControlL, "Left Ctrl"},
    {vk::RControl, keysym::ControlR, "Right Ctrl"},
    {vk::LMenu, keysym::AltL, "Left Alt"},
    {vk::RMenu, keysym::AltR, "Right Alt"},
    // Punctuation where a US keyboard has it.
    {vk::Oem1, ';', ";"},
    {vk::OemPlus, '=', "="},
    {vk::OemComma, ',', ","},
    {vk::OemMinus, '-', "-"},
    {vk::OemPeriod, '.', "."},
    {vk::Oem2, '/', "/"},
    {vk::Oem3, '`', "`"},
    {vk::Oem4, '[', "["},
    {vk::Oem5, '\\', "\\"},
    {vk::Oem6, ']', "]"},
    {vk::Oem7, '\'', "'"},
    {vk::Oem102, '<', "<"},
};

// Keysyms of shifted or alternative levels, mapped back to the key that produces them.
constexpr std::pair<TKeysym, uint8_t> kOtherLevels[] = {
    {':', vk::Oem1},      {'+', vk::OemPlus},   {'<', vk::OemComma}, {'_', vk::OemMinus},
    {'>', vk::OemPeriod}, {'?', vk::Oem2},      {'~', vk::Oem3},     {'{', vk::Oem4},
    {'|', vk::Oem5},      {'}', vk::Oem6},      {'"', vk::Oem7},     {'!', '1'},
    {'@', '2'},           {'#', '3'},           {'$', '4'},          {'%', '5'},
    {'^', '6'},           {'&', '7'},           {'*', '8'},          {'(', '9'},
    {')', '0'},           {0xFE20, vk::Tab},  // ISO_Left_Tab, Shift+Tab
    {0xFF8D, vk::Return},                     // KP_Enter
    {0xFF95, vk::Home},   {0xFF96, vk::Left},   {0xFF97, vk::Up},    {0xFF98, vk::Right},
    {0xFF99, vk::Down},   {0xFF9A, vk::Prior},  {0xFF9B, vk::Next},  {0xFF9C, vk::End},
    {0xFF9E, vk::Insert}, {0xFF9F, vk::Delete},  // the keypad's keys without NumLock
};

// Start of the function-key keysyms; the code adds the offset from vk::F1, so F5 (0x74) gives
// kKeysymF1 + 4.
constexpr TKeysym kKeysymF1 = 0xFFBE;
// Start of the keypad-digit keysyms, used the same way with offsets from vk::Numpad0.
constexpr TKeysym kKeysymKeypad0 = 0xFFB0;

// Names of the ranges: letters and digits are their character, function keys "F1".."F24", the
// numeric pad "Num 0".."Num 9".
constexpr std::array<std::string_view, 24> kFunctionNames = {
    "F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "F11", "F12",
    "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
// Indexed by virtualKey - vk::Numpad0, so the ten entries cover codes 0x60..0x69.
constexpr std::array<std::string_view, 10> kKeypadNames = {"Num 0", "Num 1", "Num 2", "Num 3", "Num 4",
                                                           "Num 5", "Num 6", "Num 7", "Num 8", "Num 9"};
// Digits sit at indexes 0..9 and letters start at index 10, so one string serves both ranges.
constexpr std::string_view kCharacterNames = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Extra spellings that only VirtualKeyFromName accepts; VirtualKeyName never returns them, so
// "Apps" parses to the key that is shown as "Menu".
constexpr std::pair<std::string_view, uint8_t> kNameAliases[] = {
    {"Backspace", vk::Back}, {"Escape", vk::Escape},   {"Return", vk::Return},   {"Insert", vk::Insert},
    {"Delete", vk::Delete},  {"PageUp", vk::Prior},    {"PageDown", vk::Next},   {"Page Up", vk::Prior},
    {"Page Down", vk::Next}, {"Control", vk::Control}, {"Num Del", vk::Decimal}, {"Apps", vk::Apps},
};

// Linear scan of kKeys; returns the first row with that code, or nullptr when no row has it.
const TKeyEntry* FindByVirtualKey(uint8_t virtualKey) {
  const auto it = std::find_if(std::begin(kKeys), std::end(kKeys), [virtualKey](const TKeyEntry& entry) {
    return entry.VirtualKey == virtualKey;
  });
  return it == std::end(kKeys) ? nullptr : it;
}

bool IsLetter(uint8_t virtualKey) {
  return virtualKey >= 'A' && virtualKey <= 'Z';
}
bool IsDigit(uint8_t virtualKey) {
  return virtualKey >= '0' && virtualKey <= '9';
}
// F1 (0x70) through F24 (0x87) are 24 codes, one for each entry of kFunctionNames.
bool IsFunctionKey(uint8_t virtualKey) {
  return virtualKey >= vk::F1 && virtualKey <= vk::F24;
}
bool IsKeypadDigit(uint8_t virtualKey) {
  return virtualKey >= vk::Numpad0 && virtualKey <= vk::Numpad0 + 9;
}

}  // namespace

std::optional<TKeysym> KeysymFromVirtualKey(uint8_t virtualKey) {
  // The ranges are checked first, then the table. A letter gives its lower-case keysym: 'A' (0x41)
  // gives 0x61.
  if (IsLetter(virtualKey))
    return TKeysym{virtualKey} + ('a' - 'A');
  if (IsDigit(virtualKey))
    return TKeysym{virtualKey};
  if (IsFunctionKey(virtualKey))
    return kKeysymF1 + (virtualKey - vk::F1);
  // Keypad digits 0x60..0x69 map onto the ten keysyms from kKeysymKeypad0; Numpad3 (0x63) gives
  // kKeysymKeypad0 + 3.
  if (IsKeypadDigit(virtualKey))
    return kKeysymKeypad0 + (virtualKey - vk::Numpad0);
  // Any code outside the four ranges comes from kKeys, else there is no keysym.
  if (const TKeyEntry* entry = FindByVirtualKey(virtualKey))
    return entry->Keysym;
  return std::nullopt;
}

std::optional<uint8_t> VirtualKeyFromKeysym(TKeysym keysym) {
  // Lower-case letters fold to the upper-case virtual key, so 'a' and 'A' both give 'A'.
  if (keysym >= 'a' && keysym <= 'z')
    return static_cast<uint8_t>(keysym - ('a' - 'A'));
  if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9'))
    return static_cast<uint8_t>(keysym);
  // Maps back by offset within the 24-wide range: kKeysymF1 + 23 gives 0x70 + 23 = 0x87, which is
  // vk::F24.
  if (keysym >= kKeysymF1 && keysym < kKeysymF1 + 24)
    return static_cast<uint8_t>(vk::F1 + (keysym - kKeysymF1));
  if (keysym >= kKeysymKeypad0 && keysym < kKeysymKeypad0 + 10)
    return static_cast<uint8_t>(vk::Numpad0 + (keysym - kKeysymKeypad0));
  // The other levels first: '<' is Shift+comma on a US keyboard, not the extra key of ISO keyboards.
  for (const auto& [other, virtualKey] : kOtherLevels)
    if (other == keysym)
      return virtualKey;
  // The first match wins, and several rows share a keysym. keysym::ShiftL is listed for vk::Shift
  // before vk::LShift, so the generic vk::Shift is returned. ControlL and AltL behave the same
  // way.
  for (const TKeyEntry& entry : kKeys)
    if (entry.Keysym == keysym)
      return entry.VirtualKey;
  return std::nullopt;
}

// Uses the same order as KeysymFromVirtualKey, so a code inside a range never reaches the table.
std::string_view VirtualKeyName(uint8_t virtualKey) {
  if (IsLetter(virtualKey))
    return kCharacterNames.substr(10 + (virtualKey - 'A'), 1);
  if (IsDigit(virtualKey))
    return kCharacterNames.substr(virtualKey - '0', 1);
  if (IsFunctionKey(virtualKey))
    return kFunctionNames[virtualKey - vk::F1];
  if (IsKeypadDigit(virtualKey))
    return kKeypadNames[virtualKey - vk::Numpad0];
  if (const TKeyEntry* entry = FindByVirtualKey(virtualKey))
    return entry->Name;
  // VirtualKeyFromName skips this empty view as a code without a name.
  return {};
}

std::optional<uint8_t> VirtualKeyFromName(std::string_view name) {
  // Asks VirtualKeyName for each code from 1 to 0xFF, so range names such as "F5", "Num 3" or "v"
  // are found without a table of their own. The lowest matching code wins.
  for (int code = 1; code <= 0xFF; ++code) {
    const std::string_view known = VirtualKeyName(static_cast<uint8_t>(code));
    if (!known.empty() && model::SameTextIgnoringAsciiCase(known, name))
      return static_cast<uint8_t>(code);
  }
  // Aliases are tried only after no real name matched.
  for (const auto& [alias, virtualKey] : kNameAliases)
    if (model::SameTextIgnoringAsciiCase(alias, name))
      return virtualKey;
  return std::nullopt;
}

}  // namespace velmora::platform

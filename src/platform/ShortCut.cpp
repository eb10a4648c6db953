// Shortcut texts in the order Shift, Ctrl, Alt, key, as menus and the hotkey tip show them.
#include "platform/ShortCut.h"

#include <charconv>
#include <cstdio>

#include "model/CaseMapping.h"
#include "platform/VirtualKeys.h"

namespace velmora::platform {

namespace {

// Written by ShortCutToText before the two hex digits of a key without a name, and matched
// ignoring case by ParseUnnamedKey.
constexpr std::string_view kUnnamedKeyPrefix = "Key 0x";

struct TModifierName {
  std::string_view Name;
  TShortCut Bit;
};
// Control and Ctrl both give the Ctrl bit, so either spelling parses, while ShortCutToText only
// writes Ctrl.
constexpr TModifierName kModifierNames[] = {
    {"Shift", kShortCutShift}, {"Ctrl", kShortCutCtrl}, {"Control", kShortCutCtrl}, {"Alt", kShortCutAlt}};

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         model::SameTextIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

std::optional<uint8_t> ParseUnnamedKey(std::string_view text) {
  if (!StartsWithIgnoringAsciiCase(text, kUnnamedKeyPrefix) || text.size() <= kUnnamedKeyPrefix.size())
    return std::nullopt;
  text.remove_prefix(kUnnamedKeyPrefix.size());
  unsigned value = 0;
  // from_chars must consume every remaining character in base 16: "Key 0x92" gives 0x92, while a
  // bare "Key 0x" is refused above, and 0 or anything above 0xFF is refused here.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 0xFF)
    return std::nullopt;
  return static_cast<uint8_t>(value);
}

}  // namespace

std::string ShortCutToText(TShortCut shortCut) {
  if (shortCut == 0)
    return {};
  std::string text;
  if (shortCut & kShortCutShift)
    text += "Shift+";
  if (shortCut & kShortCutCtrl)
    text += "Ctrl+";
  if (shortCut & kShortCutAlt)
    text += "Alt+";
  const uint8_t key = ShortCutKey(shortCut);
  const std::string_view name = VirtualKeyName(key);
  if (!name.empty()) {
    text += name;
  } else {
    // The key is one byte, so "%02X" writes two uppercase digits plus the NUL, which fits.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", key);
    text += kUnnamedKeyPrefix;
    text += hex;
  }
  return text;
}

std::optional<TShortCut> TextToShortCut(std::string_view text) {
  if (text.empty())
    return TShortCut{0};
  TShortCut modifiers = 0;
  // Passes repeat until one strips nothing: for "Alt+Shift+V" the first pass strips "Alt+" and the
  // second "Shift+", leaving "V"; a repeated modifier is absorbed the same way.
  for (bool consumed = true; consumed;) {
    consumed = false;
    for (const TModifierName& modifier : kModifierNames) {
      // A modifier name followed by "+" and more text; "Shift" alone names the Shift key itself.
      if (StartsWithIgnoringAsciiCase(text, modifier.Name) && text.size() > modifier.Name.size() + 1 &&
          text[modifier.Name.size()] == '+') {
        modifiers |= modifier.Bit;
        text.remove_prefix(modifier.Name.size() + 1);
        consumed = true;
      }
    }
  }
  // A known key name is tried first, then the "Key 0x" form.
  std::optional<uint8_t> key = VirtualKeyFromName(text);
  if (!key)
    key = ParseUnnamedKey(text);
  if (!key)
    return std::nullopt;
  // The modifier bits lie above the low byte, so OR-ing keeps both: Ctrl with key byte k gives
  // 0x4000 | k.
  return static_cast<TShortCut>(modifiers | *key);
}

}  // namespace velmora::platform

/*
 * Copies the server's core keyboard mapping and modifier mapping into memory in one Load, then
 * answers every lookup from those copies without further requests. FKeysyms holds
 * KeysymsPerKeyCode entries for each keycode from the minimum to the maximum, and FModifierKeys
 * lists the keycodes bound to each of the eight modifier bits. Find and KeyCodesOf go through
 * Keysym, so its level-1 fallback applies to them too. SpareKeyCodes reads FKeysyms directly and
 * consults the modifier lists. Load must succeed before the queries mean anything.
 */
#include "platform/x11/XcbKeymap.h"

#include <xcb/xcb.h>

#include <algorithm>

#include "platform/x11/XcbConnection.h"

namespace velmora::platform {

bool TXcbKeymap::Load(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  FMinKeyCode = setup->min_keycode;
  FMaxKeyCode = setup->max_keycode;
  // One entry per keycode in the closed range, e.g. min 8 and max 255 give 248 keycodes.
  const uint8_t count = static_cast<uint8_t>(FMaxKeyCode - FMinKeyCode + 1);
  xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
      connection, xcb_get_keyboard_mapping(connection, FMinKeyCode, count), nullptr);
  TXcbFree freeMapping{mapping};
  xcb_get_modifier_mapping_reply_t* modifiers =
      xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr);
  TXcbFree freeModifiers{modifiers};
  if (!mapping || !modifiers)
    return false;
  FPerKeyCode = mapping->keysyms_per_keycode;
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
  const size_t length = static_cast<size_t>(xcb_get_keyboard_mapping_keysyms_length(mapping));
  // The reply's length is the server's word; take no more than the keys asked for.
  FKeysyms.assign(keysyms, keysyms + std::min(length, size_t{count} * FPerKeyCode));
  // Pads a short reply with zeros, which read as no keysym, so every index base + level below
  // stays inside the vector.
  FKeysyms.resize(size_t{count} * FPerKeyCode, 0);

  const xcb_keycode_t* keyCodes = xcb_get_modifier_mapping_keycodes(modifiers);
  const int perModifier = modifiers->keycodes_per_modifier;
  // The protocol sends eight groups of keycodes_per_modifier keycodes in the order Shift, Lock,
  // Control, Mod1..Mod5; a zero keycode is an unused slot and is skipped.
  for (int bit = 0; bit < 8; ++bit) {
    // Cleared first so that a second Load does not add to the lists of the first.
    FModifierKeys[bit].clear();
    for (int i = 0; i < perModifier; ++i)
      if (const uint8_t keyCode = keyCodes[bit * perModifier + i]; keyCode != 0)
        FModifierKeys[bit].push_back(keyCode);
  }
  return true;
}

TKeysym TXcbKeymap::Keysym(uint8_t keyCode, int level) const {
  // Level at or past KeysymsPerKeyCode has no entry, e.g. level 1 in a keymap with one keysym per
  // key.
  if (keyCode < FMinKeyCode || keyCode > FMaxKeyCode || level >= FPerKeyCode)
    return 0;
  // E.g. min 8 and 4 keysyms per key: keycode 38 starts at (38 - 8) * 4 = 120, so level 1 is entry
  // 121.
  const size_t base = size_t{static_cast<uint8_t>(keyCode - FMinKeyCode)} * FPerKeyCode;
  const TKeysym keysym = FKeysyms[base + level];
  // A key with one keysym has it on both levels (the core protocol's rule; letters differ by case, which
  // keymaps of today spell out).
  if (level == 1 && keysym == 0)
    return FKeysyms[base];
  return keysym;
}

std::optional<TKeyLocation> TXcbKeymap::Find(TKeysym keysym) const {
  if (keysym == 0)
    return std::nullopt;
  // All keys are searched on level 0 before any on level 1, so a key giving the keysym unshifted
  // wins over a lower keycode that needs Shift.
  for (const int level : {0, 1})
    for (int keyCode = FMinKeyCode; keyCode <= FMaxKeyCode; ++keyCode)
      if (Keysym(static_cast<uint8_t>(keyCode), level) == keysym)
        return TKeyLocation{static_cast<uint32_t>(keyCode), level == 1};
  return std::nullopt;
}

std::vector<uint8_t> TXcbKeymap::KeyCodesOf(TKeysym keysym) const {
  std::vector<uint8_t> keyCodes;
  // A zero keysym ends the loop at once and gives an empty list, so no empty key is reported as a
  // match.
  for (int keyCode = FMinKeyCode; keyCode <= FMaxKeyCode && keysym != 0; ++keyCode)
    if (Keysym(static_cast<uint8_t>(keyCode), 0) == keysym)
      keyCodes.push_back(static_cast<uint8_t>(keyCode));
  return keyCodes;
}

bool TXcbKeymap::IsModifierKey(uint8_t keyCode) const {
  return std::any_of(std::begin(FModifierKeys), std::end(FModifierKeys), [keyCode](const auto& keys) {
    return std::find(keys.begin(), keys.end(), keyCode) != keys.end();
  });
}

std::vector<uint8_t> TXcbKeymap::SpareKeyCodes() const {
  std::vector<uint8_t> spare;
  for (int keyCode = FMinKeyCode; keyCode <= FMaxKeyCode; ++keyCode) {
    const size_t base = size_t{static_cast<uint8_t>(keyCode - FMinKeyCode)} * FPerKeyCode;
    // A key is empty only when all of its levels and groups are zero, not just the first two that
    // Keysym reads.
    const bool empty = std::all_of(FKeysyms.begin() + static_cast<std::ptrdiff_t>(base),
                                   FKeysyms.begin() + static_cast<std::ptrdiff_t>(base + FPerKeyCode),
                                   [](uint32_t keysym) { return keysym == 0; });
    if (empty && !IsModifierKey(static_cast<uint8_t>(keyCode)))
      spare.push_back(static_cast<uint8_t>(keyCode));
  }
  return spare;
}

uint16_t TXcbKeymap::ModifierMaskOf(TKeysym keysym) const {
  const std::vector<uint8_t> keys = KeyCodesOf(keysym);
  // Returns the lowest bit that any key giving the keysym on level 0 is bound to, e.g. Shift_L
  // bound to Shift gives 1.
  for (int bit = 0; bit < 8; ++bit)
    for (const uint8_t keyCode : FModifierKeys[bit])
      if (std::find(keys.begin(), keys.end(), keyCode) != keys.end())
        return static_cast<uint16_t>(1u << bit);
  return 0;
}

}  // namespace velmora::platform

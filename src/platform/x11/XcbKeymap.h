// The server's core keymap as read over an xcb connection: keysyms of each keycode on the first group's two
// levels, the keys without any keysym, and which modifier bit each modifier key sets.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/KeySender.h"

struct xcb_connection_t;

namespace velmora::platform {

class TXcbKeymap {
 public:
  // Reads the keymap and the modifier mapping; false when the server did not answer.
  bool Load(xcb_connection_t* connection);

  uint8_t MinKeyCode() const { return FMinKeyCode; }
  uint8_t MaxKeyCode() const { return FMaxKeyCode; }
  uint8_t KeysymsPerKeyCode() const { return FPerKeyCode; }
  // The keysym on Level (0 or 1) of the first group; 0 when there is none.
  TKeysym Keysym(uint8_t keyCode, int level) const;
  // The key that gives Keysym, on level 0 preferred; none when no key has it on the first two levels.
  std::optional<TKeyLocation> Find(TKeysym keysym) const;
  // Every key that has Keysym on its first level.
  std::vector<uint8_t> KeyCodesOf(TKeysym keysym) const;
  // Keys with no keysym at all that are no modifier, usable for lending.
  std::vector<uint8_t> SpareKeyCodes() const;
  // The modifier mask (1 << index of Shift, Lock, Control, Mod1..Mod5) a key with Keysym sets; 0 when none.
  uint16_t ModifierMaskOf(TKeysym keysym) const;

 private:
  bool IsModifierKey(uint8_t keyCode) const;

  uint8_t FMinKeyCode = 0;
  uint8_t FMaxKeyCode = 0;
  uint8_t FPerKeyCode = 0;
  std::vector<uint32_t> FKeysyms;         // (MaxKeyCode - MinKeyCode + 1) * KeysymsPerKeyCode
  std::vector<uint8_t> FModifierKeys[8];  // keycodes per modifier bit
};

}  // namespace velmora::platform

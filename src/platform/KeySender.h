// Key events into the desktop's input queue, as if typed: the application with the keyboard focus
// receives them. The decisions (which modifiers, which key for a character) are TSimulatedKeys'.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/VirtualKeys.h"

namespace velmora::platform {

// Modifier keys as a bit set. Where the system cannot tell left from right, only the left bits are used.
using TModifierSet = uint8_t;
namespace modifier {
inline constexpr TModifierSet LeftShift = 1, RightShift = 2, LeftCtrl = 4, RightCtrl = 8, LeftAlt = 16,
                              RightAlt = 32;
inline constexpr TModifierSet Shift = LeftShift | RightShift, Ctrl = LeftCtrl | RightCtrl,
                              Alt = LeftAlt | RightAlt;
}  // namespace modifier

// The keysym of a modifier key bit (LeftShift gives Shift_L).
TKeysym ModifierKeysym(TModifierSet singleBit);

// A key of the keyboard (X11: a keycode) and whether Shift must be down for it to give the keysym asked for.
struct TKeyLocation {
  uint32_t KeyCode = 0;
  bool Shift = false;
  bool operator==(const TKeyLocation&) const = default;
};

class TKeySender {
 public:
  TKeySender() = default;
  virtual ~TKeySender() = default;
  TKeySender(const TKeySender&) = delete;  // stands for the one input queue
  TKeySender& operator=(const TKeySender&) = delete;

  // The modifier keys down now, as the input system sees them.
  virtual TModifierSet HeldModifiers() = 0;
  // Whether a key that gives Keysym is down now (on any keyboard).
  virtual bool KeyHeld(TKeysym keysym) = 0;
  // Whether Caps Lock is on, which turns typed letters into the other case.
  virtual bool CapsLockOn() = 0;
  // The key that gives Keysym in the current keymap, unshifted preferred; none when no key gives it
  // without further modifiers.
  virtual std::optional<TKeyLocation> FindKey(TKeysym keysym) = 0;
  virtual void SendKey(uint32_t keyCode, bool down) = 0;
  // Waits until every key sent so far has been taken by the input system.
  virtual void Flush() = 0;

  // How many keysyms can be lent a key at once, for characters the keymap lacks.
  virtual size_t SpareKeyCount() = 0;
  // Gives each keysym (at most SpareKeyCount, none of them in the keymap) a spare key on both levels and
  // returns once the input system uses the new keymap; the locations in the same order.
  virtual std::vector<TKeyLocation> BorrowKeys(const std::vector<TKeysym>& keysyms) = 0;
  // Takes the lent keys back once the keys sent with them have been delivered; nothing when none are lent.
  virtual void ReturnKeys() = 0;
};

}  // namespace velmora::platform

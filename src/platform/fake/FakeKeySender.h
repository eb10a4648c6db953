// A keyboard for tests: a US keymap with a few spare keys, the keys down, and what the focused application
// received. Keys can be held "on another keyboard", where the sender's releases do not reach them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/KeySender.h"

namespace velmora::platform {

struct TFakeKeyPress {
  TKeysym Keysym = 0;          // as the keymap gave it at that moment, Shift applied
  TModifierSet Modifiers = 0;  // the modifier keys down with it
  bool operator==(const TFakeKeyPress&) const = default;
};

class TFakeKeySender final : public TKeySender {
 public:
  explicit TFakeKeySender(size_t spareKeys = 2);

  TModifierSet HeldModifiers() override;
  bool KeyHeld(TKeysym keysym) override;
  bool CapsLockOn() override { return FCapsLock; }
  std::optional<TKeyLocation> FindKey(TKeysym keysym) override;
  void SendKey(uint32_t keyCode, bool down) override;
  void Flush() override {}
  size_t SpareKeyCount() override { return FSpareKeys.size(); }
  std::vector<TKeyLocation> BorrowKeys(const std::vector<TKeysym>& keysyms) override;
  void ReturnKeys() override;

  // For testing.
  // The user holds a modifier key: on the sender's own device (releases work, as with xdotool keydown) or on
  // another keyboard (releases are ignored, as the X server does for a key XTest did not press).
  void HoldModifier(TModifierSet bit, bool onOtherKeyboard = false);
  // Caps Lock as the user left it; a press of its key toggles it, and it turns letters into the other case.
  void SetCapsLock(bool on) { FCapsLock = on; }
  // The user lets go of a modifier key on either keyboard.
  void LetGo(TModifierSet bit);
  // Makes the SendKey call after Count more calls fail with EVelmoraError, once.
  void FailAfter(size_t count) { FFailAfter = count; }
  // Presses of keys other than modifiers, in order.
  const std::vector<TFakeKeyPress>& Presses() const { return FPresses; }
  // The text the presses without Ctrl or Alt typed (Return as "\n", Tab as "\t"), UTF-8.
  std::string TypedText() const;
  // Presses with Ctrl or Alt, as "Ctrl+Alt+v".
  std::vector<std::string> Chords() const;
  // How many times keys were lent, and whether some are lent now.
  size_t BorrowCount() const { return FBorrowCount; }
  bool KeysLent() const { return FKeysLent; }

 private:
  TKeysym KeysymOf(uint32_t keyCode);  // Shift applied
  std::optional<TKeyLocation> Locate(TKeysym keysym) const;
  std::map<uint32_t, std::pair<TKeysym, TKeysym>> FKeymap;
  std::vector<uint32_t> FSpareKeys;
  std::set<uint32_t> FDown;           // held by the sender's own device
  std::set<uint32_t> FHeldElsewhere;  // held on another keyboard
  std::vector<TFakeKeyPress> FPresses;
  size_t FFailAfter = SIZE_MAX;
  size_t FBorrowCount = 0;
  bool FKeysLent = false;
  bool FCapsLock = false;
};

}  // namespace velmora::platform

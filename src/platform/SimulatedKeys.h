// Simulated keystrokes into the application with the keyboard focus: key chords such as Ctrl+V and typed
// text. The modifier keys the user still holds (typically those of the hotkey that started the paste) are
// released for the keys sent and pressed again afterwards, also when sending fails.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/KeySender.h"
#include "platform/ShortCut.h"

namespace velmora::platform {

// The keysyms that type Text (UTF-8): CR LF, a lone CR and a lone LF are one Return each, TAB is Tab;
// other control characters are left out. A byte that is not UTF-8 stands for the Latin-1 character of its
// value (left out when that is a control character).
std::vector<TKeysym> KeysymsForText(std::string_view text);

class TSimulatedKeys {
 public:
  // The sender must outlive this object.
  explicit TSimulatedKeys(TKeySender& sender) : FSender(&sender) {}

  // Notes which modifier keys are down now, as the physical state to return to.
  void SaveModifiers();
  // Brings Shift, Ctrl and Alt (in this order) into the wanted state: an unwanted one is released on both
  // sides, a wanted one that is up is pressed on the left. A release that the input system does not carry
  // out (a key the user holds on a device the sender cannot reach) is noted, so RestoreModifiers does not
  // press that key a second time.
  void SetModifiers(bool shift, bool alt, bool ctrl);
  // Presses and releases each of the six modifier keys until they are as SaveModifiers found them.
  void RestoreModifiers();
  // Key down and up; throws EVelmoraError when the keymap has no such key.
  void TapKey(uint8_t virtualKey);

  // Sends the shortcut's key with exactly its modifiers, the held modifiers restored afterwards.
  void SendShortCut(TShortCut shortCut);
  void PasteWithCtrlV() { SendShortCut(kShortCutCtrl | 'V'); }
  void PasteWithShiftInsert() { SendShortCut(kShortCutShift | vk::Insert); }

  // Types Text (UTF-8, see KeysymsForText) with no modifier but the Shift a character needs, and with
  // Caps Lock switched off meanwhile so letters keep their case. Characters missing from the keymap are
  // typed on spare keys lent for the purpose; returns how many characters could not be typed (none unless
  // the keyboard has no spare key).
  size_t TypeText(std::string_view text);

  // Whether a key that gives Keysym is down now.
  bool KeyHeld(TKeysym keysym) { return FSender->KeyHeld(keysym); }
  TModifierSet PhysicalModifiers() const { return FPhysical; }
  TModifierSet SentModifiers() const { return FSent; }

 private:
  using TKeyPlaces = std::map<TKeysym, std::optional<TKeyLocation>>;  // none: not in the keymap

  void SendModifierKey(TModifierSet bit, bool down);
  // Lends spare keys to the missing characters from Keysyms[From] on (that one first) into Lent.
  void LendKeys(const std::vector<TKeysym>& keysyms, size_t from, const TKeyPlaces& keymap,
                std::map<TKeysym, TKeyLocation>& lent);
  // Runs Send between SaveModifiers and RestoreModifiers; restores on every way out.
  template <typename TSend>
  void WithModifiersRestored(TSend&& send);

  TKeySender* FSender;
  TModifierSet FPhysical = 0;  // down when sending began
  TModifierSet FSent = 0;      // as pressed or released by us since
};

}  // namespace velmora::platform

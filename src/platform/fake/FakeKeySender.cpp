/*
 * Models a keyboard as a map from key code to an unshifted and a shifted keysym. SendKey tracks
 * the keys down, toggles Caps Lock, and logs each non-modifier press with the modifiers held.
 * Locate searches the map for keysyms, and spare codes can be lent for a while. TypedText and
 * Chords read the log back, split by whether Ctrl or Alt was held.
 */
#include "platform/fake/FakeKeySender.h"

#include "model/Errors.h"
#include "model/Utf8.h"

namespace velmora::platform {

namespace {

// The modifier keys that the keymap holds and that HeldModifiers scans.
constexpr TModifierSet kModifierBits[] = {modifier::LeftShift, modifier::RightShift, modifier::LeftCtrl,
                                          modifier::RightCtrl, modifier::LeftAlt,    modifier::RightAlt};

}  // namespace

TFakeKeySender::TFakeKeySender(size_t spareKeys) {
  // Codes start at 10 and rise by one per added key, so 'a' is 10 and 'z' is 35.
  uint32_t keyCode = 10;
  const auto add = [&](TKeysym level1, TKeysym level2) { FKeymap[keyCode++] = {level1, level2}; };
  for (char letter = 'a'; letter <= 'z'; ++letter)
    add(letter, letter - 'a' + 'A');
  // The two strings pair up by index, so '1' shifts to '!' and '/' to '?'.
  const std::string_view unshifted = "1234567890`-=[]\\;',./", shifted = "!@#$%^&*()~_+{}|:\"<>?";
  for (size_t i = 0; i < unshifted.size(); ++i)
    add(static_cast<unsigned char>(unshifted[i]), static_cast<unsigned char>(shifted[i]));
  add(' ', ' ');
  for (const TKeysym key :
       {keysym::Return, keysym::Tab, keysym::Insert, keysym::CapsLock, TKeysym{0xFF08}, TKeysym{0xFFFF}})
    add(key, key);
  for (TKeysym function = 0xFFBE; function < 0xFFBE + 12; ++function)
    add(function, function);
  for (const TModifierSet bit : kModifierBits)
    add(ModifierKeysym(bit), ModifierKeysym(bit));
  // Each spare code gets keysym 0 on both levels, which Locate never matches, until BorrowKeys
  // fills it.
  for (size_t i = 0; i < spareKeys; ++i) {
    FSpareKeys.push_back(keyCode);
    add(0, 0);
  }
}

TModifierSet TFakeKeySender::HeldModifiers() {
  TModifierSet held = 0;
  for (const TModifierSet bit : kModifierBits)
    if (const auto key = Locate(ModifierKeysym(bit));
        key && (FDown.count(key->KeyCode) || FHeldElsewhere.count(key->KeyCode)))
      held |= bit;
  return held;
}

bool TFakeKeySender::KeyHeld(TKeysym keysym) {
  const auto key = Locate(keysym);
  return key && (FDown.count(key->KeyCode) || FHeldElsewhere.count(key->KeyCode));
}

std::optional<TKeyLocation> TFakeKeySender::FindKey(TKeysym keysym) {
  return Locate(keysym);
}

std::optional<TKeyLocation> TFakeKeySender::Locate(TKeysym keysym) const {
  // Unshifted levels are searched before shifted ones, so a keysym on both levels, such as space,
  // is found without Shift.
  for (const bool shift : {false, true})
    for (const auto& [keyCode, levels] : FKeymap)
      if (keysym != 0 && (shift ? levels.second : levels.first) == keysym)
        return TKeyLocation{keyCode, shift};
  return std::nullopt;
}

TKeysym TFakeKeySender::KeysymOf(uint32_t keyCode) {
  const auto it = FKeymap.find(keyCode);
  if (it == FKeymap.end())
    return 0;
  // Shift held on either keyboard picks the second level.
  const bool shift = (HeldModifiers() & modifier::Shift) != 0;
  const TKeysym keysym = shift ? it->second.second : it->second.first;
  // Caps Lock swaps letter case after Shift is applied, so Shift plus Caps Lock on the 'a' key
  // gives 'a'.
  if (FCapsLock && keysym >= 'a' && keysym <= 'z')
    return keysym - 'a' + 'A';
  if (FCapsLock && keysym >= 'A' && keysym <= 'Z')
    return keysym - 'A' + 'a';
  return keysym;
}

void TFakeKeySender::SendKey(uint32_t keyCode, bool down) {
  // FFailAfter counts the calls still allowed, and SIZE_MAX means no failure is set. With
  // FailAfter(2), two calls pass and the third throws without touching key state.
  if (FFailAfter == 0) {
    FFailAfter = SIZE_MAX;  // one failure; the keys after it work again
    throw EVelmoraError("The fake keyboard failed");
  }
  if (FFailAfter != SIZE_MAX)
    --FFailAfter;
  if (!down) {
    FDown.erase(keyCode);  // a key another keyboard holds stays down
    return;
  }
  FDown.insert(keyCode);
  const TKeysym keysym = KeysymOf(keyCode);
  // Each Caps Lock down toggles the state and is not logged; its release only clears FDown.
  if (keysym == keysym::CapsLock) {
    FCapsLock = !FCapsLock;
    return;
  }
  // Modifier presses only change what is held and never enter the log.
  for (const TModifierSet bit : kModifierBits)
    if (keysym == ModifierKeysym(bit))
      return;
  FPresses.push_back({keysym, HeldModifiers()});
}

std::vector<TKeyLocation> TFakeKeySender::BorrowKeys(const std::vector<TKeysym>& keysyms) {
  // Only one loan at a time; ReturnKeys ends it.
  if (FKeysLent)
    throw EVelmoraError("Keys were lent twice");
  if (keysyms.size() > FSpareKeys.size())
    throw EVelmoraError("More keys were asked for than are spare");
  std::vector<TKeyLocation> keys;
  for (size_t i = 0; i < keysyms.size(); ++i) {
    // Both levels get the keysym, so the lent key types it with or without Shift. Only the first
    // keysyms.size() spare codes are used.
    FKeymap[FSpareKeys[i]] = {keysyms[i], keysyms[i]};
    keys.push_back({FSpareKeys[i], false});
  }
  ++FBorrowCount;
  FKeysLent = true;
  return keys;
}

void TFakeKeySender::ReturnKeys() {
  // Every spare code is reset, used or not; BorrowCount is kept.
  for (const uint32_t keyCode : FSpareKeys)
    FKeymap[keyCode] = {0, 0};
  FKeysLent = false;
}

void TFakeKeySender::HoldModifier(TModifierSet bit, bool onOtherKeyboard) {
  const uint32_t keyCode = Locate(ModifierKeysym(bit))->KeyCode;
  (onOtherKeyboard ? FHeldElsewhere : FDown).insert(keyCode);
}

void TFakeKeySender::LetGo(TModifierSet bit) {
  const uint32_t keyCode = Locate(ModifierKeysym(bit))->KeyCode;
  // Both sets are cleared, so the release works whichever keyboard held the key.
  FDown.erase(keyCode);
  FHeldElsewhere.erase(keyCode);
}

std::string TFakeKeySender::TypedText() const {
  std::string text;
  for (const TFakeKeyPress& press : FPresses) {
    // A press with Ctrl or Alt is a chord, not text; Chords reports it instead.
    if (press.Modifiers & (modifier::Ctrl | modifier::Alt))
      continue;
    if (press.Keysym == keysym::Return)
      text += '\n';
    else if (press.Keysym == keysym::Tab)
      text += '\t';
    else if (press.Keysym >= keysym::UnicodeOffset)
      model::AppendUtf8(text, static_cast<char32_t>(press.Keysym - keysym::UnicodeOffset));
    else if (press.Keysym < 0x100)
      model::AppendUtf8(text, static_cast<char32_t>(press.Keysym));
  }
  return text;
}

std::vector<std::string> TFakeKeySender::Chords() const {
  std::vector<std::string> chords;
  for (const TFakeKeyPress& press : FPresses) {
    if (!(press.Modifiers & (modifier::Ctrl | modifier::Alt)))
      continue;
    std::string chord;
    // Prefixes always come in the order Shift, Ctrl, Alt, so Ctrl and Shift with 'V' give
    // "Shift+Ctrl+V".
    if (press.Modifiers & modifier::Shift)
      chord += "Shift+";
    if (press.Modifiers & modifier::Ctrl)
      chord += "Ctrl+";
    if (press.Modifiers & modifier::Alt)
      chord += "Alt+";
    // Keysyms from 0x80 up print as '#' and the decimal number; keysym 300 with Ctrl gives
    // "Ctrl+#300".
    if (press.Keysym < 0x80)
      chord += static_cast<char>(press.Keysym);
    else
      chord += "#" + std::to_string(press.Keysym);
    chords.push_back(chord);
  }
  return chords;
}

}  // namespace velmora::platform

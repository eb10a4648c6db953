#include "platform/SimulatedKeys.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "model/Errors.h"
#include "model/Utf8.h"

namespace velmora::platform {

namespace {

constexpr TModifierSet kAllModifiers[] = {modifier::LeftShift, modifier::RightShift, modifier::LeftCtrl,
                                          modifier::RightCtrl, modifier::LeftAlt,    modifier::RightAlt};

bool IsControlCharacter(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

}  // namespace

std::vector<TKeysym> KeysymsForText(std::string_view text) {
  std::vector<TKeysym> keysyms;
  for (size_t pos = 0; pos < text.size();) {
    const model::TUtf8Char character = model::DecodeUtf8At(text, pos);
    pos += character.Length;
    const char32_t codePoint = character.CodePoint;  // an invalid byte's value: its Latin-1 character
    if (codePoint == '\r') {
      if (pos < text.size() && text[pos] == '\n')
        ++pos;
      keysyms.push_back(keysym::Return);
    } else if (codePoint == '\n') {
      keysyms.push_back(keysym::Return);
    } else if (codePoint == '\t') {
      keysyms.push_back(keysym::Tab);
    } else if (!IsControlCharacter(codePoint)) {
      keysyms.push_back(KeysymFromCodePoint(codePoint));
    }
  }
  return keysyms;
}

void TSimulatedKeys::SaveModifiers() {
  FPhysical = FSender->HeldModifiers();
  FSent = FPhysical;
}

void TSimulatedKeys::SendModifierKey(TModifierSet bit, bool down) {
  std::optional<TKeyLocation> key = FSender->FindKey(ModifierKeysym(bit));
  if (!key)
    throw EVelmoraError("The keyboard has no key for a needed modifier (Shift, Ctrl or Alt)");
  FSender->SendKey(key->KeyCode, down);
}

void TSimulatedKeys::SetModifiers(bool shift, bool alt, bool ctrl) {
  struct TGroup {
    TModifierSet Left, Right;
    bool Wanted;
  };
  const TGroup groups[] = {{modifier::LeftShift, modifier::RightShift, shift},
                           {modifier::LeftCtrl, modifier::RightCtrl, ctrl},
                           {modifier::LeftAlt, modifier::RightAlt, alt}};
  TModifierSet released = 0;
  for (const TGroup& group : groups) {
    if (!group.Wanted) {
      for (const TModifierSet bit : {group.Left, group.Right}) {
        if (FSent & bit) {
          SendModifierKey(bit, false);
          FSent &= static_cast<TModifierSet>(~bit);
          released |= bit;
        }
      }
    } else if (!(FSent & (group.Left | group.Right))) {
      SendModifierKey(group.Left, true);
      FSent |= group.Left;
    }
  }
  if (released) {
    // A key held on another keyboard stays down whatever we send; counting it as released would make
    // RestoreModifiers press it once more, and it would stick after the user lets go.
    FSender->Flush();
    FSent |= static_cast<TModifierSet>(FSender->HeldModifiers() & released);
  }
}

void TSimulatedKeys::RestoreModifiers() {
  for (const TModifierSet bit : kAllModifiers) {
    const bool physical = FPhysical & bit;
    if (physical != static_cast<bool>(FSent & bit)) {
      SendModifierKey(bit, physical);
      FSent ^= bit;
    }
  }
  FSender->Flush();
}

void TSimulatedKeys::TapKey(uint8_t virtualKey) {
  const std::optional<TKeysym> keysym = KeysymFromVirtualKey(virtualKey);
  const std::optional<TKeyLocation> key = keysym ? FSender->FindKey(*keysym) : std::nullopt;
  if (!key)
    throw EVelmoraError("The keyboard has no key " + ShortCutToText(virtualKey));
  FSender->SendKey(key->KeyCode, true);
  FSender->SendKey(key->KeyCode, false);
}

template <typename TSend>
void TSimulatedKeys::WithModifiersRestored(TSend&& send) {
  SaveModifiers();
  try {
    send();
  } catch (...) {
    try {
      FSender->ReturnKeys();
      RestoreModifiers();
    } catch (...) {
      // The first failure is the one to report.
    }
    throw;
  }
  FSender->ReturnKeys();
  RestoreModifiers();
}

void TSimulatedKeys::SendShortCut(TShortCut shortCut) {
  WithModifiersRestored([&] {
    SetModifiers(shortCut & kShortCutShift, shortCut & kShortCutAlt, shortCut & kShortCutCtrl);
    TapKey(ShortCutKey(shortCut));
  });
}

namespace {

// Caps Lock would turn every letter into the other case: switched off for the text, on again afterwards;
// the destructor switches it on when typing failed half-way.
class TCapsLockOff {
 public:
  TCapsLockOff(TSimulatedKeys& keys, bool on) : FKeys(&keys), FActive(on) {
    if (FActive)
      FKeys->TapKey(vk::Capital);
  }
  ~TCapsLockOff() {
    try {
      if (FActive)
        FKeys->TapKey(vk::Capital);
    } catch (...) {
      // Only reached when typing failed: that failure is the one to report.
    }
  }
  TCapsLockOff(const TCapsLockOff&) = delete;
  TCapsLockOff& operator=(const TCapsLockOff&) = delete;

  void SwitchOnAgain() {
    if (std::exchange(FActive, false))
      FKeys->TapKey(vk::Capital);
  }

 private:
  TSimulatedKeys* FKeys;
  bool FActive;
};

}  // namespace

void TSimulatedKeys::LendKeys(const std::vector<TKeysym>& keysyms, size_t from, const TKeyPlaces& keymap,
                              std::map<TKeysym, TKeyLocation>& lent) {
  // The spare keys go to the next missing characters, as many as fit, so the keymap changes once per
  // batch rather than once per character.
  FSender->ReturnKeys();
  lent.clear();
  const size_t spare = FSender->SpareKeyCount();
  std::vector<TKeysym> batch;
  for (size_t i = from; i < keysyms.size() && batch.size() < spare; ++i)
    if (!keymap.at(keysyms[i]) && std::find(batch.begin(), batch.end(), keysyms[i]) == batch.end())
      batch.push_back(keysyms[i]);
  const std::vector<TKeyLocation> keys = FSender->BorrowKeys(batch);
  for (size_t i = 0; i < batch.size() && i < keys.size(); ++i)
    lent.emplace(batch[i], keys[i]);
  if (!lent.count(keysyms[from]))
    throw EVelmoraError("No key could be lent for a character the keyboard lacks");
}

size_t TSimulatedKeys::TypeText(std::string_view text) {
  const std::vector<TKeysym> keysyms = KeysymsForText(text);
  // Where the keymap has each character, asked once, before any key is lent.
  TKeyPlaces keymap;
  for (const TKeysym keysym : keysyms)
    if (!keymap.count(keysym))
      keymap.emplace(keysym, FSender->FindKey(keysym));

  size_t skipped = 0;
  const bool capsLock = FSender->CapsLockOn();
  WithModifiersRestored([&] {
    TCapsLockOff capsLockOff(*this, capsLock);
    const bool canLend = FSender->SpareKeyCount() > 0;
    std::map<TKeysym, TKeyLocation> lent;
    for (size_t i = 0; i < keysyms.size(); ++i) {
      std::optional<TKeyLocation> key = keymap.at(keysyms[i]);
      if (!key && !canLend) {
        ++skipped;
        continue;
      }
      if (!key) {
        if (!lent.count(keysyms[i]))
          LendKeys(keysyms, i, keymap, lent);
        key = lent.at(keysyms[i]);
      }
      SetModifiers(key->Shift, false, false);
      FSender->SendKey(key->KeyCode, true);
      FSender->SendKey(key->KeyCode, false);
    }
    capsLockOff.SwitchOnAgain();
  });
  return skipped;
}

}  // namespace velmora::platform

#include "platform/x11/XcbGlobalHotkeys.h"

#include <xcb/xcb.h>

#include <algorithm>

namespace velmora::platform {

namespace {

constexpr TKeysym kNumLockKeysym = 0xFF7F;
constexpr uint8_t kBadAccess = 10;

}  // namespace

TXcbGlobalHotkeys::TXcbGlobalHotkeys() {
  if (!FConnection.Connected())
    return;
  FKeymap.Load(FConnection.Raw());
  FConnection.SetEventHandler([this](const xcb_generic_event_t& event) { OnEvent(event); });
}

TXcbGlobalHotkeys::~TXcbGlobalHotkeys() {
  UnregisterAll();
  if (FConnection.Connected())
    FConnection.Sync();
}

uint16_t TXcbGlobalHotkeys::ModifierMask(TShortCut modifiers) const {
  uint16_t mask = 0;
  if (modifiers & kShortCutShift)
    mask |= XCB_MOD_MASK_SHIFT;
  if (modifiers & kShortCutCtrl)
    mask |= XCB_MOD_MASK_CONTROL;
  if (modifiers & kShortCutAlt) {
    const uint16_t alt = FKeymap.ModifierMaskOf(keysym::AltL);
    mask |= alt ? alt : uint16_t{XCB_MOD_MASK_1};
  }
  return mask;
}

std::vector<uint16_t> TXcbGlobalHotkeys::LockVariants() const {
  const uint16_t numLock = FKeymap.ModifierMaskOf(kNumLockKeysym);
  std::vector<uint16_t> variants = {0, XCB_MOD_MASK_LOCK};
  if (numLock) {
    variants.push_back(numLock);
    variants.push_back(static_cast<uint16_t>(numLock | XCB_MOD_MASK_LOCK));
  }
  return variants;
}

std::string TXcbGlobalHotkeys::Grab(const THotkeyChord& chord) {
  if (!FConnection.Connected())
    return "there is no connection to the X display";
  // The keys that have the keysym unshifted; a shifted place only when no key has it unshifted ('<' is
  // the extra key of ISO keyboards, not Shift+comma).
  std::vector<uint8_t> keyCodes = FKeymap.KeyCodesOf(chord.Keysym);
  if (keyCodes.empty())
    if (const std::optional<TKeyLocation> shifted = FKeymap.Find(chord.Keysym))
      keyCodes.push_back(static_cast<uint8_t>(shifted->KeyCode));
  if (keyCodes.empty())
    return "the keyboard has no such key";

  const uint16_t modifiers = ModifierMask(chord.Modifiers);
  std::vector<xcb_void_cookie_t> cookies;
  for (const uint8_t keyCode : keyCodes)
    for (const uint16_t locks : LockVariants())
      cookies.push_back(xcb_grab_key_checked(FConnection.Raw(), 0, FConnection.Root(),
                                             static_cast<uint16_t>(modifiers | locks), keyCode,
                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  std::string problem;
  for (const xcb_void_cookie_t cookie : cookies) {
    xcb_generic_error_t* error = xcb_request_check(FConnection.Raw(), cookie);
    TXcbFree freeError{error};
    if (error && problem.empty())
      problem = error->error_code == kBadAccess ? "another program already uses it"
                                                : "the X server refused the key grab";
  }
  FConnection.ScheduleDelivery();
  if (!problem.empty()) {
    // Some variants may have been grabbed before one failed; a half hotkey would fire only sometimes.
    UngrabKeys(keyCodes, modifiers);
    return problem;
  }
  FGrabs.push_back({chord, keyCodes, modifiers});
  return {};
}

void TXcbGlobalHotkeys::UngrabKeys(const std::vector<uint8_t>& keyCodes, uint16_t modifiers) {
  for (const uint8_t keyCode : keyCodes)
    for (const uint16_t locks : LockVariants())
      xcb_ungrab_key(FConnection.Raw(), keyCode, FConnection.Root(),
                     static_cast<uint16_t>(modifiers | locks));
  xcb_flush(FConnection.Raw());
}

void TXcbGlobalHotkeys::Ungrab(const THotkeyChord& chord) {
  const auto it =
      std::find_if(FGrabs.begin(), FGrabs.end(), [&](const TGrab& grab) { return grab.Chord == chord; });
  if (it == FGrabs.end())
    return;
  UngrabKeys(it->KeyCodes, it->Modifiers);
  FGrabs.erase(it);
}

void TXcbGlobalHotkeys::OnEvent(const xcb_generic_event_t& event) {
  const uint8_t type = event.response_type & 0x7F;
  if (type == XCB_MAPPING_NOTIFY) {
    // Grabs stay on their keys; later grabs and the lock masks use the new keymap.
    FKeymap.Load(FConnection.Raw());
    return;
  }
  if (type != XCB_KEY_PRESS)
    return;
  const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(event);
  const uint16_t numLock = FKeymap.ModifierMaskOf(kNumLockKeysym);
  const uint16_t state = press.state & 0xFF & ~(XCB_MOD_MASK_LOCK | numLock);
  for (const TGrab& grab : FGrabs) {
    if (grab.Modifiers == state &&
        std::find(grab.KeyCodes.begin(), grab.KeyCodes.end(), press.detail) != grab.KeyCodes.end()) {
      // The press made our grab of the key an active grab of the whole keyboard until the key is released:
      // keys sent meanwhile (a SequencePaste delivery right from the handler) would come back to us
      // instead of reaching the window with the focus. Released and confirmed before the handler runs.
      free(xcb_request_check(FConnection.Raw(), xcb_ungrab_keyboard_checked(FConnection.Raw(), press.time)));
      ChordPressed(grab.Chord);
      return;
    }
  }
}

}  // namespace velmora::platform

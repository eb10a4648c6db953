#include "platform/x11/XcbKeySender.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <thread>

#include "model/Errors.h"

namespace velmora::platform {

namespace {

// Enough for any text: keys are lent again in batches when it needs more.
constexpr size_t kMostLentKeys = 32;

}  // namespace

TXcbKeySender::TXcbKeySender(std::chrono::milliseconds settleTime) : FSettleTime(settleTime) {
  if (!FConnection.Connected()) {
    FProblem = "Cannot connect to the X display";
    return;
  }
  xcb_test_get_version_reply_t* version =
      xcb_test_get_version_reply(FConnection.Raw(), xcb_test_get_version(FConnection.Raw(), 2, 2), nullptr);
  TXcbFree freeVersion{version};
  if (!version) {
    FProblem = "The X server cannot simulate keys (no XTEST extension)";
    return;
  }
  LoadKeymap();
}

TXcbKeySender::~TXcbKeySender() {
  if (Connected()) {
    try {
      ReturnKeys();
    } catch (...) {
      // The connection is gone; the server forgets nothing of ours but the keymap change.
    }
  }
}

void TXcbKeySender::Require() const {
  if (!FProblem.empty())
    throw EVelmoraError(FProblem);
  if (xcb_connection_has_error(FConnection.Raw()))
    throw EVelmoraError("The connection to the X display was lost");
}

void TXcbKeySender::LoadKeymap() {
  if (!FKeymap.Load(FConnection.Raw()))
    throw EVelmoraError("Cannot read the keyboard mapping of the X display");
}

TModifierSet TXcbKeySender::HeldModifiers() {
  Require();
  xcb_query_keymap_reply_t* reply =
      xcb_query_keymap_reply(FConnection.Raw(), xcb_query_keymap(FConnection.Raw()), nullptr);
  TXcbFree freeReply{reply};
  if (!reply)
    throw EVelmoraError("Cannot read the keyboard state of the X display");
  TModifierSet held = 0;
  for (const TModifierSet bit : {modifier::LeftShift, modifier::RightShift, modifier::LeftCtrl,
                                 modifier::RightCtrl, modifier::LeftAlt, modifier::RightAlt})
    for (const uint8_t keyCode : FKeymap.KeyCodesOf(ModifierKeysym(bit)))
      if (reply->keys[keyCode / 8] & (1u << (keyCode % 8)))
        held |= bit;
  return held;
}

bool TXcbKeySender::CapsLockOn() {
  Require();
  xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(
      FConnection.Raw(), xcb_query_pointer(FConnection.Raw(), FConnection.Root()), nullptr);
  TXcbFree freeReply{reply};
  if (!reply)
    throw EVelmoraError("Cannot read the keyboard state of the X display");
  return (reply->mask & XCB_KEY_BUT_MASK_LOCK) != 0;
}

std::optional<TKeyLocation> TXcbKeySender::FindKey(TKeysym keysym) {
  Require();
  return FKeymap.Find(keysym);
}

void TXcbKeySender::SendKey(uint32_t keyCode, bool down) {
  Require();
  xcb_test_fake_input(FConnection.Raw(), down ? XCB_KEY_PRESS : XCB_KEY_RELEASE,
                      static_cast<uint8_t>(keyCode), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(FConnection.Raw());
}

void TXcbKeySender::Flush() {
  Require();
  if (!FConnection.Sync())
    throw EVelmoraError("The connection to the X display was lost");
}

size_t TXcbKeySender::SpareKeyCount() {
  Require();
  return std::min(FKeymap.SpareKeyCodes().size(), kMostLentKeys);
}

void TXcbKeySender::SetKeysyms(uint8_t keyCode, TKeysym keysym) {
  std::vector<xcb_keysym_t> keysyms(FKeymap.KeysymsPerKeyCode(), 0);
  if (keysyms.size() >= 2 && keysym != 0)
    keysyms[0] = keysyms[1] = keysym;  // both levels: a Shift the user holds changes nothing
  xcb_change_keyboard_mapping(FConnection.Raw(), 1, keyCode, FKeymap.KeysymsPerKeyCode(), keysyms.data());
}

std::vector<TKeyLocation> TXcbKeySender::BorrowKeys(const std::vector<TKeysym>& keysyms) {
  Require();
  ReturnKeys();
  const std::vector<uint8_t> spare = FKeymap.SpareKeyCodes();
  if (keysyms.size() > spare.size() || keysyms.size() > kMostLentKeys)
    throw EVelmoraError("The keyboard has too few unused keys for the characters to type");
  std::vector<TKeyLocation> keys;
  for (size_t i = 0; i < keysyms.size(); ++i) {
    SetKeysyms(spare[i], keysyms[i]);
    FLent.push_back(spare[i]);
    keys.push_back({spare[i], false});
  }
  // The server has applied the change once it answers a request sent after it; reading the keymap back
  // is that request and keeps ours current.
  LoadKeymap();
  return keys;
}

void TXcbKeySender::ReturnKeys() {
  if (FLent.empty())
    return;
  Flush();
  // The receiver translates the keys sent on lent keys with the keymap it fetches once it has seen the
  // change; giving the keys back before that would turn those characters into nothing.
  std::this_thread::sleep_for(FSettleTime);
  for (const uint8_t keyCode : FLent)
    SetKeysyms(keyCode, 0);
  FLent.clear();
  LoadKeymap();
}

}  // namespace velmora::platform

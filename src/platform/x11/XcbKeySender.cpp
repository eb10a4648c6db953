#include "platform/x11/XcbKeySender.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <iterator>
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
  if (!Connected() || FLent.empty())
    return;
  try {
    if (!FReturnDue)
      ReturnKeys();  // typing ended by an error
    WaitUntilSettled();
    RestoreLentKeys();
  } catch (...) {
    // The connection is gone, and with it nothing to restore.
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

std::array<uint8_t, 32> TXcbKeySender::KeysDown() {
  Require();
  xcb_query_keymap_reply_t* reply =
      xcb_query_keymap_reply(FConnection.Raw(), xcb_query_keymap(FConnection.Raw()), nullptr);
  TXcbFree freeReply{reply};
  if (!reply)
    throw EVelmoraError("Cannot read the keyboard state of the X display");
  std::array<uint8_t, 32> down{};
  std::copy(std::begin(reply->keys), std::end(reply->keys), down.begin());
  return down;
}

bool TXcbKeySender::AnyDown(const std::array<uint8_t, 32>& down, TKeysym keysym) const {
  for (const uint8_t keyCode : FKeymap.KeyCodesOf(keysym))
    if (down[keyCode / 8] & (1u << (keyCode % 8)))
      return true;
  return false;
}

TModifierSet TXcbKeySender::HeldModifiers() {
  const std::array<uint8_t, 32> down = KeysDown();
  TModifierSet held = 0;
  for (const TModifierSet bit : {modifier::LeftShift, modifier::RightShift, modifier::LeftCtrl,
                                 modifier::RightCtrl, modifier::LeftAlt, modifier::RightAlt})
    if (AnyDown(down, ModifierKeysym(bit)))
      held |= bit;
  return held;
}

bool TXcbKeySender::KeyHeld(TKeysym keysym) {
  return AnyDown(KeysDown(), keysym);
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
  // A lent key is no key of the keymap: the caller borrows it again, which keeps it.
  std::optional<TKeyLocation> key = FKeymap.Find(keysym);
  return key && IsLent(key->KeyCode) ? std::nullopt : key;
}

bool TXcbKeySender::IsLent(uint32_t keyCode) const {
  return std::find(FLent.begin(), FLent.end(), keyCode) != FLent.end();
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
  return std::min(FKeymap.SpareKeyCodes().size() + FLent.size(), kMostLentKeys);
}

void TXcbKeySender::SetKeysyms(uint8_t keyCode, TKeysym keysym) {
  std::vector<xcb_keysym_t> keysyms(FKeymap.KeysymsPerKeyCode(), 0);
  if (keysyms.size() >= 2 && keysym != 0)
    keysyms[0] = keysyms[1] = keysym;  // both levels: a Shift the user holds changes nothing
  xcb_change_keyboard_mapping(FConnection.Raw(), 1, keyCode, FKeymap.KeysymsPerKeyCode(), keysyms.data());
}

std::vector<TKeyLocation> TXcbKeySender::BorrowKeys(const std::vector<TKeysym>& keysyms) {
  Require();
  if (keysyms.size() > kMostLentKeys)
    throw EVelmoraError("The keyboard has too few unused keys for the characters to type");
  std::vector<std::optional<uint8_t>> assigned(keysyms.size());
  std::vector<uint8_t> keptKeys;
  for (size_t i = 0; i < keysyms.size(); ++i) {
    for (const uint8_t keyCode : FLent) {
      if (FKeymap.Keysym(keyCode, 0) == keysyms[i]) {
        assigned[i] = keyCode;
        keptKeys.push_back(keyCode);
      }
    }
  }
  // Free keys: lent keys no character of this batch holds, then keys without keysyms.
  std::vector<uint8_t> reassigned;
  std::vector<uint8_t> free;
  for (const uint8_t keyCode : FLent)
    if (std::find(keptKeys.begin(), keptKeys.end(), keyCode) == keptKeys.end())
      free.push_back(keyCode);
  const size_t reusable = free.size();
  for (const uint8_t keyCode : FKeymap.SpareKeyCodes())
    free.push_back(keyCode);

  size_t next = 0;
  for (size_t i = 0; i < keysyms.size(); ++i) {
    if (assigned[i])
      continue;
    if (next >= free.size())
      throw EVelmoraError("The keyboard has too few unused keys for the characters to type");
    if (next < reusable && reassigned.empty())
      WaitUntilSettled();  // a key that carried another character: its last keys must have arrived
    assigned[i] = free[next];
    if (next < reusable)
      reassigned.push_back(free[next]);
    else
      FLent.push_back(free[next]);
    SetKeysyms(free[next], keysyms[i]);
    ++next;
  }
  FReturnDue.reset();  // in use again
  std::vector<TKeyLocation> keys;
  for (const std::optional<uint8_t>& keyCode : assigned)
    keys.push_back({*keyCode, false});
  if (next > 0) {
    // The server has applied the change once it answers a request sent after it; reading the keymap
    // back is that request and keeps ours current.
    LoadKeymap();
  }
  return keys;
}

void TXcbKeySender::ReturnKeys() {
  if (FLent.empty())
    return;
  FReturnDue = std::chrono::steady_clock::now() + FSettleTime;
  ReturnWhenDue();
}

void TXcbKeySender::ReturnWhenDue() {
  if (!FReturnDue || !QCoreApplication::instance())
    return;  // without an event loop the keys go back when lent anew or at the end
  if (!FTimerContext)
    FTimerContext = std::make_unique<QObject>();
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*FReturnDue - std::chrono::steady_clock::now());
  QTimer::singleShot(std::max(left, std::chrono::milliseconds(0)), FTimerContext.get(), [this] {
    if (!FReturnDue)
      return;  // lent again meanwhile
    if (std::chrono::steady_clock::now() < *FReturnDue)
      return ReturnWhenDue();  // postponed by a later text
    try {
      RestoreLentKeys();
    } catch (const EVelmoraError&) {
      // The connection is gone; there is no keymap left to restore.
    }
  });
}

void TXcbKeySender::WaitUntilSettled() {
  if (!FReturnDue)
    return;
  Flush();
  std::this_thread::sleep_until(*FReturnDue);
}

void TXcbKeySender::RestoreLentKeys() {
  Require();
  for (const uint8_t keyCode : FLent)
    SetKeysyms(keyCode, 0);
  FLent.clear();
  FReturnDue.reset();
  LoadKeymap();
}

}  // namespace velmora::platform

// Key events into the X server's input queue through the XTest extension, over a connection of their own.
#pragma once

#include <QObject>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/KeySender.h"
#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbKeymap.h"

namespace velmora::platform {

// Characters the keymap lacks are typed on keys that have no keysym: they get the character's keysym on
// both levels. Every client translates keys with the keymap it fetches after the change was announced, so
// a lent key keeps its keysym until SettleTime after the last text typed on it: the keymap changes back
// from the Qt event loop when there is one, before the keys are lent to other characters, and at the
// latest when this object is destroyed. Until then a later text with the same characters uses the same
// keys without changing the keymap again.
class TXcbKeySender final : public TKeySender {
 public:
  explicit TXcbKeySender(std::chrono::milliseconds settleTime = std::chrono::milliseconds(1000));
  ~TXcbKeySender() override;

  // False without a display or without the XTest extension; Problem says which.
  bool Connected() const { return FProblem.empty(); }
  const std::string& Problem() const { return FProblem; }

  TModifierSet HeldModifiers() override;
  bool KeyHeld(TKeysym keysym) override;
  bool CapsLockOn() override;
  std::optional<TKeyLocation> FindKey(TKeysym keysym) override;
  void SendKey(uint32_t keyCode, bool down) override;
  void Flush() override;
  size_t SpareKeyCount() override;
  std::vector<TKeyLocation> BorrowKeys(const std::vector<TKeysym>& keysyms) override;
  void ReturnKeys() override;

 private:
  void Require() const;  // throws EVelmoraError when not connected
  // The keys down now, one bit per key code.
  std::array<uint8_t, 32> KeysDown();
  bool AnyDown(const std::array<uint8_t, 32>& down, TKeysym keysym) const;
  void SetKeysyms(uint8_t keyCode, TKeysym keysym);
  void LoadKeymap();
  bool IsLent(uint32_t keyCode) const;
  // Waits until the keys typed on lent keys had their settling time.
  void WaitUntilSettled();
  void ReturnWhenDue();
  void RestoreLentKeys();

  TXcbConnection FConnection;
  TXcbKeymap FKeymap;
  std::string FProblem;
  std::chrono::milliseconds FSettleTime;
  std::vector<uint8_t> FLent;  // keys that carry a lent keysym now
  // When the lent keys may change back; none while they are in use.
  std::optional<std::chrono::steady_clock::time_point> FReturnDue;
  std::unique_ptr<QObject> FTimerContext;  // for the timer that gives the keys back
};

}  // namespace velmora::platform

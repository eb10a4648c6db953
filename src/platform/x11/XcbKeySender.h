// Key events into the X server's input queue through the XTest extension, over a connection of their own.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/KeySender.h"
#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbKeymap.h"

namespace velmora::platform {

// Characters the keymap lacks are typed on keys that have no keysym: they get the character's keysym on
// both levels for as long as it is typed. Every client translates keys with the keymap it fetched after
// the change was announced, so the lent keys are given back only after a settling time in which the
// receiving application takes the new keymap. Needs no event loop.
class TXcbKeySender final : public TKeySender {
 public:
  explicit TXcbKeySender(std::chrono::milliseconds settleTime = std::chrono::milliseconds(150));
  ~TXcbKeySender() override;

  // False without a display or without the XTest extension; Problem says which.
  bool Connected() const { return FProblem.empty(); }
  const std::string& Problem() const { return FProblem; }

  TModifierSet HeldModifiers() override;
  bool CapsLockOn() override;
  std::optional<TKeyLocation> FindKey(TKeysym keysym) override;
  void SendKey(uint32_t keyCode, bool down) override;
  void Flush() override;
  size_t SpareKeyCount() override;
  std::vector<TKeyLocation> BorrowKeys(const std::vector<TKeysym>& keysyms) override;
  void ReturnKeys() override;

 private:
  void Require() const;  // throws EVelmoraError when not connected
  void SetKeysyms(uint8_t keyCode, TKeysym keysym);
  void LoadKeymap();

  TXcbConnection FConnection;
  TXcbKeymap FKeymap;
  std::string FProblem;
  std::chrono::milliseconds FSettleTime;
  std::vector<uint8_t> FLent;  // keys that carry a lent keysym now
};

}  // namespace velmora::platform

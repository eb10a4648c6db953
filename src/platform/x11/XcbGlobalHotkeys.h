// System-wide hotkeys on X11: key grabs on the root window over a connection of their own, with presses
// delivered through the Qt event loop (a QCoreApplication is enough).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/GlobalHotkeys.h"
#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbKeymap.h"

namespace velmora::platform {

// A chord is grabbed on every key that has its keysym, once for each state of Caps Lock and Num Lock, so
// those locks do not matter. A grab another client holds makes the whole chord fail and leaves nothing
// grabbed.
class TXcbGlobalHotkeys final : public TGlobalHotkeys {
 public:
  TXcbGlobalHotkeys();
  ~TXcbGlobalHotkeys() override;

  bool Connected() const { return FConnection.Connected(); }

 protected:
  std::string Grab(const THotkeyChord& chord) override;
  void Ungrab(const THotkeyChord& chord) override;

 private:
  struct TGrab {
    THotkeyChord Chord;
    std::vector<uint8_t> KeyCodes;
    uint16_t Modifiers = 0;  // X modifier mask without the locks
  };
  void OnEvent(const xcb_generic_event_t& event);
  uint16_t ModifierMask(TShortCut modifiers) const;
  std::vector<uint16_t> LockVariants() const;
  void UngrabKeys(const std::vector<uint8_t>& keyCodes, uint16_t modifiers);

  TXcbConnection FConnection;
  TXcbKeymap FKeymap;
  std::vector<TGrab> FGrabs;
};

}  // namespace velmora::platform

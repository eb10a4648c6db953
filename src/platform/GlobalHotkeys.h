// System-wide hotkeys: a shortcut code registered under an id reports each press with that id, whichever
// application has the keyboard focus.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ShortCut.h"
#include "platform/VirtualKeys.h"

namespace velmora::platform {

// A hotkey as the keyboard sees it: the key by its keysym and the modifiers (kShortCutShift, kShortCutCtrl,
// kShortCutAlt) held with it.
struct THotkeyChord {
  TKeysym Keysym = 0;
  TShortCut Modifiers = 0;
  bool operator==(const THotkeyChord&) const = default;
};

// The chord of a shortcut code; none when the code names no key or a key without a keysym.
std::optional<THotkeyChord> HotkeyChordFromShortCut(TShortCut shortCut);

struct THotkeyRegistration {
  bool Registered = false;
  std::string Problem;  // why not, for the user: "Cannot register the hotkey Ctrl+Alt+V: ..."
};

// Keeps the registrations and turns a backend's report of a pressed chord into the id. A backend grabs and
// releases chords; its destructor must call UnregisterAll, as the grabs are its own.
class TGlobalHotkeys {
 public:
  TGlobalHotkeys() = default;
  virtual ~TGlobalHotkeys() = default;
  TGlobalHotkeys(const TGlobalHotkeys&) = delete;  // owns grabs on the desktop
  TGlobalHotkeys& operator=(const TGlobalHotkeys&) = delete;

  // Registers ShortCut under Id, first releasing what Id held, so a failed registration leaves Id
  // unregistered. Fails for 0, for a key without a keysym, for a chord another id of ours holds, and for a
  // chord another application holds (or any the backend cannot grab).
  THotkeyRegistration Register(int id, TShortCut shortCut);
  // Releases Id's grab; an unknown id is ignored.
  void Unregister(int id);
  void UnregisterAll();
  std::optional<TShortCut> Registered(int id) const;

  // Called with the id for every press of a registered hotkey; an empty handler removes it.
  void SetPressHandler(std::function<void(int id)> handler) { FPressHandler = std::move(handler); }

 protected:
  // Grabs the chord for this program; the problem in words when it cannot ("another program uses it"),
  // empty on success.
  virtual std::string Grab(const THotkeyChord& chord) = 0;
  virtual void Ungrab(const THotkeyChord& chord) = 0;
  // Backends report presses of their grabs here; a chord no id holds is ignored.
  void ChordPressed(const THotkeyChord& chord) const;

 private:
  struct TEntry {
    TShortCut ShortCut;
    THotkeyChord Chord;
  };
  std::map<int, TEntry> FEntries;
  std::function<void(int)> FPressHandler;
};

}  // namespace velmora::platform

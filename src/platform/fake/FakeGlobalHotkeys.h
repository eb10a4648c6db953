// Global hotkeys for tests: the grabs are kept in a set, chords can be marked as held by another program,
// and the test presses keys.
#pragma once

#include <set>
#include <utility>

#include "platform/GlobalHotkeys.h"

namespace velmora::platform {

class TFakeGlobalHotkeys final : public TGlobalHotkeys {
 public:
  ~TFakeGlobalHotkeys() override { UnregisterAll(); }

  // For testing.
  void SetTakenByOthers(const THotkeyChord& chord) { FTakenByOthers.insert(Key(chord)); }
  bool IsGrabbed(const THotkeyChord& chord) const { return FGrabbed.count(Key(chord)) > 0; }
  size_t GrabCount() const { return FGrabbed.size(); }
  // A key press as the desktop reports it: fires when the chord is grabbed.
  void Press(const THotkeyChord& chord) const {
    if (IsGrabbed(chord))
      ChordPressed(chord);
  }

 protected:
  std::string Grab(const THotkeyChord& chord) override;
  void Ungrab(const THotkeyChord& chord) override { FGrabbed.erase(Key(chord)); }

 private:
  static std::pair<TKeysym, TShortCut> Key(const THotkeyChord& chord) {
    return {chord.Keysym, chord.Modifiers};
  }
  std::set<std::pair<TKeysym, TShortCut>> FGrabbed;
  std::set<std::pair<TKeysym, TShortCut>> FTakenByOthers;
};

}  // namespace velmora::platform

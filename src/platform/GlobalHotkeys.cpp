/*
 * Keeps hotkey registrations by id and maps them to keyboard chords. Register turns a shortcut
 * into a chord, refuses a chord another id holds, asks the backend's Grab, and only then stores
 * the entry. ChordPressed maps a backend's report back to the id.
 */
#include "platform/GlobalHotkeys.h"

#include <algorithm>

namespace velmora::platform {

std::optional<THotkeyChord> HotkeyChordFromShortCut(TShortCut shortCut) {
  const uint8_t key = ShortCutKey(shortCut);
  if (key == 0)
    return std::nullopt;
  const std::optional<TKeysym> keysym = KeysymFromVirtualKey(key);
  if (!keysym)
    return std::nullopt;
  return THotkeyChord{*keysym, ShortCutModifiers(shortCut)};
}

THotkeyRegistration TGlobalHotkeys::Register(int id, TShortCut shortCut) {
  // Releasing first means every failure below leaves the id unregistered, and this id's old chord
  // no longer counts as taken in the duplicate check.
  Unregister(id);
  const std::string prefix = "Cannot register the hotkey " + ShortCutToText(shortCut) + ": ";
  if (shortCut == 0)
    return {false, "Cannot register a hotkey without a key"};
  const std::optional<THotkeyChord> chord = HotkeyChordFromShortCut(shortCut);
  if (!chord)
    return {false, prefix + "the key cannot be used on this desktop"};
  const bool ours = std::any_of(FEntries.begin(), FEntries.end(),
                                [&](const auto& entry) { return entry.second.Chord == *chord; });
  if (ours)
    return {false, prefix + "Velmora uses it for another hotkey"};
  if (std::string problem = Grab(*chord); !problem.empty())
    return {false, prefix + problem};
  FEntries.emplace(id, TEntry{shortCut, *chord});
  return {true, {}};
}

void TGlobalHotkeys::Unregister(int id) {
  const auto it = FEntries.find(id);
  if (it == FEntries.end())
    return;
  const THotkeyChord chord = it->second.Chord;
  FEntries.erase(it);
  Ungrab(chord);
}

void TGlobalHotkeys::UnregisterAll() {
  // Each pass removes the first entry through Unregister, so every chord is ungrabbed once and the
  // loop ends when the map is empty.
  while (!FEntries.empty())
    Unregister(FEntries.begin()->first);
}

std::optional<TShortCut> TGlobalHotkeys::Registered(int id) const {
  const auto it = FEntries.find(id);
  return it == FEntries.end() ? std::nullopt : std::optional<TShortCut>(it->second.ShortCut);
}

void TGlobalHotkeys::ChordPressed(const THotkeyChord& chord) const {
  // Only the first id holding the chord is reported; Register never lets two ids hold the same
  // chord.
  for (const auto& [id, entry] : FEntries) {
    if (entry.Chord == chord) {
      // A copy: the handler may replace itself or change the registrations.
      if (const auto handler = FPressHandler)
        handler(id);
      return;
    }
  }
}

}  // namespace velmora::platform

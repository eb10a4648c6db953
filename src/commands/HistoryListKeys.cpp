/*
 * Maps the ClipHistory list's keys to commands. FindHistoryListKey searches the fixed table by
 * shortcut. RunHistoryListKey runs the entry's first command through the caller's run function. It
 * runs the second command only when the first reported Ran, and then moves focus to the editor if
 * the entry asks for it.
 */
#include "commands/HistoryListKeys.h"

#include <array>

#include "platform/VirtualKeys.h"

namespace velmora::commands {

namespace {

using platform::kShortCutCtrl;

// Ctrl+X runs ClipCopy and then ClipDelete, so a refused copy deletes nothing. Insert has no
// second command; it creates a clip and then focuses the editor, and its Second field only fills
// the slot before FocusEditorAfter.
constexpr std::array kKeys{
    // Copy, paste as a new clip, and cut as copy followed by delete.
    THistoryListKey{static_cast<platform::TShortCut>(kShortCutCtrl | 'C'), TActionId::ClipCopy},
    THistoryListKey{static_cast<platform::TShortCut>(kShortCutCtrl | 'V'), TActionId::ClipPaste},
    THistoryListKey{static_cast<platform::TShortCut>(kShortCutCtrl | 'X'), TActionId::ClipCopy, true,
                    TActionId::ClipDelete},
    THistoryListKey{platform::vk::Delete, TActionId::ClipDelete},
    THistoryListKey{platform::vk::Insert, TActionId::ClipNew, false, TActionId::ClipDelete, true},
};

}  // namespace

// Linear search in which the first entry with an equal shortcut wins. The returned pointer points
// into the static table, and null means the key is not the list's.
const THistoryListKey* FindHistoryListKey(platform::TShortCut key) {
  for (const THistoryListKey& each : kKeys) {
    if (each.Key == key)
      return &each;
  }
  return nullptr;
}

std::span<const THistoryListKey> HistoryListKeys() {
  return kKeys;
}

bool RunHistoryListKey(platform::TShortCut key, const std::function<TRunResult(TActionId)>& run,
                       const std::function<void()>& focusEditor) {
  const THistoryListKey* found = FindHistoryListKey(key);
  if (found == nullptr)
    return false;
  // A refused first command ends here but still reports the key as consumed, so neither the second
  // command nor the focus change follows it.
  if (run(found->First) != TRunResult::Ran)
    return true;
  if (found->HasSecond)
    run(found->Second);
  if (found->FocusEditorAfter)
    focusEditor();
  return true;
}

}  // namespace velmora::commands

// The ClipHistory list's own keys: each runs commands through the dispatcher and is consumed by the list,
// whether or not the commands can run now.
#pragma once

#include <functional>
#include <span>

#include "commands/ActionId.h"
#include "commands/CommandDispatcher.h"
#include "platform/ShortCut.h"

namespace velmora::commands {

struct THistoryListKey {
  platform::TShortCut Key;
  TActionId First;
  bool HasSecond = false;  // the second command runs only when the first one ran
  TActionId Second = TActionId::ClipDelete;
  bool FocusEditorAfter = false;  // the new clip's text is typed next
};

// The key's commands; none when the list keeps the key for itself.
const THistoryListKey* FindHistoryListKey(platform::TShortCut key);
std::span<const THistoryListKey> HistoryListKeys();

// Runs the commands of a list key through Run; FocusEditor follows a new clip. True when the key belongs
// to the list (it is consumed even when its commands are refused), false for any other key.
bool RunHistoryListKey(platform::TShortCut key, const std::function<TRunResult(TActionId)>& run,
                       const std::function<void()>& focusEditor);

}  // namespace velmora::commands

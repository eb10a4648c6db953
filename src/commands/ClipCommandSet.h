// The clip and folder commands together, over one context: what the main window makes and registers.
#pragma once

#include <functional>

#include "commands/ClipCommands.h"
#include "commands/ClipTransferCommands.h"
#include "commands/RecycleCommands.h"
#include "commands/TextCommands.h"

namespace velmora::commands {

struct TClipCommandSet {
  explicit TClipCommandSet(TClipCommandContext context)
      : Context(context), Clips(Context), Recycle(Context), Transfer(Context), Text(Context) {}
  TClipCommandSet(const TClipCommandSet&) = delete;  // the commands hold the context's address
  TClipCommandSet& operator=(const TClipCommandSet&) = delete;

  // Registers every command of the set; Duplicate and Move open the menu of target collections, which
  // the window shows (Move: true for the Move menu).
  void RegisterWith(TCommandDispatcher& dispatcher, std::function<void(bool move)> openTargetMenu) {
    dispatcher.Register(TActionId::ClipDup, [openTargetMenu] { openTargetMenu(false); });
    dispatcher.Register(TActionId::ClipMove, [openTargetMenu] { openTargetMenu(true); });
    Clips.RegisterWith(dispatcher);
    Recycle.RegisterWith(dispatcher);
    Transfer.RegisterWith(dispatcher);
    Text.RegisterWith(dispatcher);
  }

  TClipCommandContext Context;
  TClipCommands Clips;
  TRecycleCommands Recycle;
  TClipTransferCommands Transfer;
  TTextCommands Text;
};

}  // namespace velmora::commands

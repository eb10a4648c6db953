// The enabling and checking rules of every command, computed in one pass from a state snapshot. They say
// when a command makes sense; whether the program can run it yet is the dispatcher's business.
#pragma once

#include <span>

#include "commands/CommandState.h"

namespace velmora::model {
class TClip;
class TClipItem;
}  // namespace velmora::model

namespace velmora::commands {

TActionStates ComputeActionStates(const TCommandState& state);

// What a tree selection holds for the rules: the clips of the selected nodes (a folder counting every clip
// of its subtree), and whether Current is one of them.
struct TSelectionFacts {
  size_t ClipCount = 0;
  bool CurrentSelected = false;
};
TSelectionFacts TreeSelectionFacts(std::span<const model::TClipItem* const> selected,
                                   const model::TClip* current);

}  // namespace velmora::commands

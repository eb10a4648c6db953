#include "commands/CommandDispatcher.h"

#include <exception>

#include "model/Errors.h"

namespace velmora::commands {

TActionStates TCommandDispatcher::States() const {
  return Available(ComputeActionStates(FStateSource ? FStateSource() : TCommandState{}));
}

TActionStates TCommandDispatcher::Available(const TActionStates& rules) const {
  TActionStates states = rules;
  // A command that cannot run yet neither runs nor shows a mark: a checked Live Spell Check that checks
  // nothing would tell the user something untrue.
  for (size_t index = 0; index < kActionCount; ++index) {
    const bool built = static_cast<bool>(FHandlers[index]);
    states.Enabled[index] = states.Enabled[index] && built;
    states.Checked[index] = states.Checked[index] && built;
  }
  return states;
}

TRunResult TCommandDispatcher::Execute(TActionId id) {
  // A copy: the handler may register or replace handlers while it runs.
  const THandler handler = FHandlers[Index(id)];
  return Execute(id, handler);
}

TRunResult TCommandDispatcher::Execute(TActionId id, const THandler& handler) {
  if (!IsRegistered(id) || !handler)
    return TRunResult::NotBuilt;
  // The state may have changed since the last update pass (a key arrives before the queued pass runs).
  if (!States().IsEnabled(id))
    return TRunResult::Disabled;
  TRunResult result = TRunResult::Ran;
  try {
    handler();
  } catch (const EAbort&) {
    result = TRunResult::Aborted;
  } catch (const std::exception& error) {
    // Any failure ends here, not in the event loop, which would end the program with unsaved work.
    if (FOnError)
      FOnError(error.what());
    result = TRunResult::Failed;
  }
  // Told also after a failure or a cancel: the command may have changed things before it stopped.
  if (FOnRan)
    FOnRan(id);
  return result;
}

}  // namespace velmora::commands

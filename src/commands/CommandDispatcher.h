// Runs a command by its id. Menus, toolbar buttons, shortcuts and the tray all come here, so a command
// behaves the same wherever it is invoked from: a command without a handler, or one its rule disables now,
// is refused; errors stop at this boundary and reach the user through the error handler.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "commands/ActionRules.h"

namespace velmora::commands {

enum class TRunResult : uint8_t {
  Ran,
  NotBuilt,  // no handler is registered for the command
  Disabled,  // its rule disables it in the present state
  Aborted,   // the user cancelled on the way; nothing to tell
  Failed,    // the handler raised an error, which went to the error handler
};

class TCommandDispatcher {
 public:
  using THandler = std::function<void()>;

  // The snapshot the rules are computed from, asked afresh for every run and every update pass.
  void SetStateSource(std::function<TCommandState()> source) { FStateSource = std::move(source); }
  // Told the message of every failed command.
  void SetOnError(std::function<void(const std::string&)> handler) { FOnError = std::move(handler); }
  // Told after every command that ran, however it ended.
  void SetOnRan(std::function<void(TActionId)> handler) { FOnRan = std::move(handler); }

  // Registers (or replaces) the handler of a command; from then on the command is built.
  void Register(TActionId id, THandler handler) { FHandlers[Index(id)] = std::move(handler); }
  bool IsRegistered(TActionId id) const { return static_cast<bool>(FHandlers[Index(id)]); }

  // The rules for the present state, with every command that has no handler disabled and unchecked.
  TActionStates States() const;
  // Rules combined with the registrations, for a snapshot already taken.
  TActionStates Available(const TActionStates& rules) const;

  TRunResult Execute(TActionId id);
  // Runs Handler in the place of the command's own handler, under the command's rule and error handling:
  // for menu items that run a command with a choice of their own (a delimiter).
  TRunResult Execute(TActionId id, const THandler& handler);

 private:
  std::function<TCommandState()> FStateSource;
  std::function<void(const std::string&)> FOnError;
  std::function<void(TActionId)> FOnRan;
  std::array<THandler, kActionCount> FHandlers;
};

}  // namespace velmora::commands

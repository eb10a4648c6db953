// The commands the program offers but cannot run yet, each with the reason. They keep their captions,
// pictures and places in the menus and stay disabled whatever their rule says; a command leaves this list
// in the change that registers its handler.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "commands/ActionId.h"

namespace velmora::commands {

struct TUnbuiltAction {
  TActionId Id;
  std::string_view Reason;
};

std::span<const TUnbuiltAction> UnbuiltActions();
// The reason when the command is not built yet; none when it is.
std::optional<std::string_view> UnbuiltReason(TActionId id);

}  // namespace velmora::commands

/*
 * Holds a constant table pairing the commands that cannot run yet with a reason text; both
 * functions read that one array, so an entry added or removed there changes both answers.
 */
#include "commands/UnbuiltActions.h"

#include <array>

namespace velmora::commands {

namespace {

using A = TActionId;

constexpr std::string_view kPrint = "printing and print preview";
constexpr std::string_view kSpell = "live spell checking";
constexpr std::string_view kPrefs = "the Preferences dialog";

constexpr std::array kUnbuilt{
    TUnbuiltAction{A::FilePrint, kPrint},
    TUnbuiltAction{A::LiveSpell, kSpell},
    TUnbuiltAction{A::Prefs, kPrefs},
};

}  // namespace

std::span<const TUnbuiltAction> UnbuiltActions() {
  return kUnbuilt;
}

std::optional<std::string_view> UnbuiltReason(TActionId id) {
  // Linear scan of the table; an id that is not in it yields no reason.
  for (const TUnbuiltAction& unbuilt : kUnbuilt) {
    if (unbuilt.Id == id)
      return unbuilt.Reason;
  }
  return std::nullopt;
}

}  // namespace velmora::commands

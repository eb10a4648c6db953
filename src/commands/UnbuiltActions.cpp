#include "commands/UnbuiltActions.h"

#include <array>

namespace velmora::commands {

namespace {

using A = TActionId;

constexpr std::string_view kPrint = "printing and print preview";
constexpr std::string_view kPaste = "VelPaste, VelType and SequencePaste";
constexpr std::string_view kTower = "the Tower window";
constexpr std::string_view kSpell = "live spell checking";
constexpr std::string_view kPrefs = "the Preferences dialog";
constexpr std::string_view kHelp = "help, web site, version check, support and About";

constexpr std::array kUnbuilt{
    TUnbuiltAction{A::FilePrint, kPrint},
    TUnbuiltAction{A::SequencePasteUp, kPaste},
    TUnbuiltAction{A::SequencePasteDown, kPaste},
    TUnbuiltAction{A::Tower, kTower},
    TUnbuiltAction{A::TrayTower, kTower},
    TUnbuiltAction{A::LiveSpell, kSpell},
    TUnbuiltAction{A::Prefs, kPrefs},
    TUnbuiltAction{A::HelpContents, kHelp},
    TUnbuiltAction{A::HelpStart, kHelp},
    TUnbuiltAction{A::HelpKeyboard, kHelp},
    TUnbuiltAction{A::HelpWeb, kHelp},
    TUnbuiltAction{A::HelpVersion, kHelp},
    TUnbuiltAction{A::HelpSupport, kHelp},
    TUnbuiltAction{A::HelpAbout, kHelp},
};

}  // namespace

std::span<const TUnbuiltAction> UnbuiltActions() {
  return kUnbuilt;
}

std::optional<std::string_view> UnbuiltReason(TActionId id) {
  for (const TUnbuiltAction& unbuilt : kUnbuilt) {
    if (unbuilt.Id == id)
      return unbuilt.Reason;
  }
  return std::nullopt;
}

}  // namespace velmora::commands

#include "commands/UnbuiltActions.h"

#include <array>

namespace velmora::commands {

namespace {

using A = TActionId;

constexpr std::string_view kPrint = "printing and print preview";
constexpr std::string_view kPaste = "VelPaste, VelType and SequencePaste";
constexpr std::string_view kClips = "clip and folder commands";
constexpr std::string_view kText = "text commands on the clip's editor";
constexpr std::string_view kTransform = "case conversion and reformatting";
constexpr std::string_view kTower = "the Tower window";
constexpr std::string_view kSpell = "live spell checking";
constexpr std::string_view kPrefs = "the Preferences dialog";
constexpr std::string_view kHelp = "help, web site, version check, support and About";

constexpr std::array kUnbuilt{
    TUnbuiltAction{A::FilePrint, kPrint},
    TUnbuiltAction{A::SequencePasteUp, kPaste},
    TUnbuiltAction{A::SequencePasteDown, kPaste},
    TUnbuiltAction{A::VelPaste, kPaste},
    TUnbuiltAction{A::FolderNew, kClips},
    TUnbuiltAction{A::ClipNew, kClips},
    TUnbuiltAction{A::ClipDup, kClips},
    TUnbuiltAction{A::ClipMove, kClips},
    TUnbuiltAction{A::ClipMoveUp, kClips},
    TUnbuiltAction{A::ClipMoveDown, kClips},
    TUnbuiltAction{A::ClipSort, kClips},
    TUnbuiltAction{A::ClipDelete, kClips},
    TUnbuiltAction{A::ClipCopy, kClips},
    TUnbuiltAction{A::ClipPaste, kClips},
    TUnbuiltAction{A::ClipOpen, kClips},
    TUnbuiltAction{A::TextDup, kText},
    TUnbuiltAction{A::TextMove, kText},
    TUnbuiltAction{A::TextCut, kText},
    TUnbuiltAction{A::TextCopy, kText},
    TUnbuiltAction{A::TextPaste, kText},
    TUnbuiltAction{A::TextOpen, kText},
    TUnbuiltAction{A::TextSave, kText},
    TUnbuiltAction{A::CaseUpper, kTransform},
    TUnbuiltAction{A::CaseLower, kTransform},
    TUnbuiltAction{A::CaseInitial, kTransform},
    TUnbuiltAction{A::CaseInvert, kTransform},
    TUnbuiltAction{A::FormatReflow, kTransform},
    TUnbuiltAction{A::FormatLimitLine, kTransform},
    TUnbuiltAction{A::FormatUnquote, kTransform},
    TUnbuiltAction{A::FormatTrim, kTransform},
    TUnbuiltAction{A::FormatTrimParas, kTransform},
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
    TUnbuiltAction{A::TrayVelPaste, kPaste},
    TUnbuiltAction{A::TrayVelType, kPaste},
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

// Which help page explains what: every help context the program asks for (the commands, their menu items,
// the message boxes and the dialogs) names a page of the shipped help and an anchor on it. The two
// commands whose help goes by keyword are looked up by their name instead of their number.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "commands/ActionId.h"

namespace velmora::commands {

inline constexpr int kHelpContents = 10;
inline constexpr int kHelpKeyboard = 100;
inline constexpr int kHelpGettingStarted = 200;
// The tips about the global hotkeys pressed inside the program, and the VelPaste box.
inline constexpr int kHelpVelPasteTip = 4000;
// The tip about automatic saving explains it where Save Collection does.
inline constexpr int kHelpAutoSave = 10040;

struct THelpTopic {
  int Context = 0;           // 0 for a topic found by keyword
  std::string_view Keyword;  // the action's name for a keyword topic
  std::string_view Page;     // file name in the help folder: "clips.html"
  std::string_view Anchor;   // id of the section; empty for the top of the page
};

std::span<const THelpTopic> HelpTopics();
std::span<const THelpTopic> HelpKeywordTopics();
std::optional<THelpTopic> FindHelpTopic(int context);
std::optional<THelpTopic> FindHelpKeyword(std::string_view keyword);
// The topic F1 shows for a command: by its keyword or its context; none when it has neither.
std::optional<THelpTopic> HelpTopicOfAction(TActionId id);

}  // namespace velmora::commands

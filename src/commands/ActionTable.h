// What each command shows wherever it is offered: its name, category, caption, shortcut, help context,
// picture, tooltip and status text. The tooltip and the status text are two fields, so a text set at run
// time (a window title, say) can never be split into the two by a character it happens to hold.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "commands/ActionId.h"
#include "platform/ShortCut.h"

namespace velmora::commands {

// The product web site, named by the Help menu's web site command and its tooltip.
inline constexpr char kProductWebSite[] = "https://velmora.morvex.example";

inline constexpr int kNoImage = -1;

struct TActionInfo {
  TActionId Id;
  std::string_view Name;      // "ActionFileNew"
  std::string_view Category;  // "General", "Help", "Tray" or empty
  std::string_view Caption;   // "&" marks the access key
  platform::TShortCut ShortCut = 0;
  bool ShortCutFromPrefs = false;  // shows a global hotkey of the preferences; never a key of the program
  int HelpContext = 0;             // 0: none
  bool HelpKeyword = false;        // help is looked up by keyword, not by the context number
  int ImageIndex = kNoImage;
  std::string_view ToolTip;
  std::string_view StatusText;  // empty: the tooltip serves as both
};

// The action list, in the order of TActionId.
const std::array<TActionInfo, kActionCount>& ActionTable();
const TActionInfo& ActionInfo(TActionId id);
std::optional<TActionId> FindAction(std::string_view name);

// The long text for the status bar: the status text, or the tooltip when there is none.
std::string_view StatusTextOf(const TActionInfo& info);

// The caption without its access-key marks ("&&" stays one "&").
std::string PlainCaption(std::string_view caption);

}  // namespace velmora::commands

/*
 * Holds the table mapping help contexts to a page and an optional anchor, and a second table for
 * commands whose help is found by keyword. Each lookup scans its table in order and returns the
 * first match. HelpTopicOfAction chooses the table from the command's ActionInfo: by keyword when
 * it is flagged, else by context.
 */
#include "commands/HelpTopics.h"

#include <array>

#include "commands/ActionTable.h"

namespace velmora::commands {

namespace {

// Context entries leave the keyword empty; an empty anchor means the top of the page.
constexpr THelpTopic Topic(int context, std::string_view page, std::string_view anchor = {}) {
  return {context, {}, page, anchor};
}

// Pages: index (contents), getting-started, keyboard, collections, clips, text, merge, pasting, windows,
// search, preferences.
constexpr std::array kTopics{
    Topic(kHelpContents, "index.html"),
    Topic(kHelpKeyboard, "keyboard.html"),
    Topic(kHelpGettingStarted, "getting-started.html"),
    Topic(kHelpVelPasteTip, "pasting.html", "hotkeys"),
    // Collection files.
    Topic(10010, "collections.html", "new"),
    Topic(10020, "collections.html", "close"),
    Topic(10030, "collections.html", "open"),
    Topic(10040, "collections.html", "save"),
    Topic(10050, "collections.html", "print"),
    Topic(10400, "collections.html", "delete"),
    // Pasting into other applications.
    Topic(10060, "pasting.html", "sequence-up"),
    Topic(10100, "pasting.html", "sequencepaste"),
    Topic(10110, "pasting.html", "velpaste-now"),
    Topic(10120, "pasting.html", "velpaste"),
    Topic(13020, "pasting.html", "tray-velpaste"),
    Topic(13030, "pasting.html", "tray-veltype"),
    // Clips and folders, and text between clips and files.
    Topic(11010, "clips.html", "new-folder"),
    Topic(11020, "clips.html", "new-clip"),
    Topic(11030, "clips.html", "duplicate"),
    Topic(11040, "clips.html", "move"),
    Topic(11050, "clips.html", "move-up-down"),
    Topic(11060, "clips.html", "move-up-down"),
    Topic(11070, "clips.html", "sort"),
    Topic(11090, "clips.html", "delete"),
    Topic(11100, "clips.html", "copy"),
    Topic(11110, "clips.html", "paste"),
    Topic(11120, "clips.html", "from-file"),
    Topic(11200, "clips.html", "text-into-clip"),
    Topic(11210, "clips.html", "text-into-clip"),
    Topic(11220, "clips.html", "text-clipboard"),
    Topic(11230, "clips.html", "text-clipboard"),
    Topic(11240, "clips.html", "text-clipboard"),
    Topic(11250, "clips.html", "text-files"),
    Topic(11260, "clips.html", "text-files"),
    // Merge Clips and Auto Append, with their delimiter dialogs.
    Topic(11005, "merge.html", "auto-append"),
    Topic(11080, "merge.html", "merge"),
    // Case conversion and reformatting.
    Topic(11300, "text.html", "case"),
    Topic(11310, "text.html", "reflow"),
    Topic(11320, "text.html", "limit-line"),
    Topic(11330, "text.html", "unquote"),
    Topic(11340, "text.html", "trim"),
    Topic(11350, "text.html", "trim-paragraphs"),
    // Windows, focus and the tray.
    Topic(10200, "windows.html", "editor"),
    Topic(10210, "windows.html", "tower"),
    Topic(10220, "windows.html", "tray-editor"),
    Topic(10230, "windows.html", "tower-spell"),
    Topic(10240, "windows.html", "always-visible"),
    Topic(12220, "windows.html", "focus"),
    Topic(12230, "windows.html", "focus"),
    Topic(12250, "windows.html", "shut-down"),
    Topic(13040, "windows.html", "restore"),
    // The Preferences dialog and its pages.
    Topic(20000, "preferences.html"),
    Topic(20100, "preferences.html", "appearance"),
    Topic(20200, "preferences.html", "files"),
    Topic(20300, "preferences.html", "hotkeys"),
    Topic(20400, "preferences.html", "operation"),
    Topic(2130, "preferences.html", "show-spaces"),
    Topic(2140, "preferences.html", "show-paragraphs"),
};

// Keyword entries carry context 0 and are reached only through FindHelpKeyword, never by context.
constexpr std::array kKeywordTopics{
    THelpTopic{0, "ActionWordWrap", "windows.html", "word-wrap"},
    THelpTopic{0, "ActionReconnectClipboard", "windows.html", "reconnect"},
};

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const THelpTopic> HelpTopics() {
  return kTopics;
}

// Views the keyword table, with the same lifetime as HelpTopics.
std::span<const THelpTopic> HelpKeywordTopics() {
  return kKeywordTopics;
}

// Several contexts share a page and anchor, such as 11050 and 11060; a context listed twice would
// always return its first entry.
std::optional<THelpTopic> FindHelpTopic(int context) {
  for (const THelpTopic& topic : kTopics) {
    if (topic.Context == context)
      return topic;
  }
  return std::nullopt;
}

// Compared exactly against the keyword field; the context table is not searched.
std::optional<THelpTopic> FindHelpKeyword(std::string_view keyword) {
  for (const THelpTopic& topic : kKeywordTopics) {
    if (topic.Keyword == keyword)
      return topic;
  }
  return std::nullopt;
}

std::optional<THelpTopic> HelpTopicOfAction(TActionId id) {
  const TActionInfo& info = ActionInfo(id);
  // A command flagged for keyword help is looked up by its Name only; a miss gives none even when
  // it also has a context.
  if (info.HelpKeyword)
    return FindHelpKeyword(info.Name);
  // Context 0 means the command has no help page.
  if (info.HelpContext == 0)
    return std::nullopt;
  return FindHelpTopic(info.HelpContext);
}

}  // namespace velmora::commands

/*
 * Keeps one compile-time table that holds each command's display data, one row per TActionId in id
 * order, together with the lookups over it. Two static_asserts tie the row order to TActionId and
 * the help tooltip to kProductWebSite, so a mismatch fails the build instead of showing wrong
 * data. ActionInfo indexes the table directly, FindAction scans it by name, StatusTextOf picks the
 * long text for the status bar, and PlainCaption removes access-key marks wherever a caption is
 * shown without them.
 */
#include "commands/ActionTable.h"

#include "platform/VirtualKeys.h"

namespace velmora::commands {

namespace {

// Turns a function-key number into a virtual key by its offset from F1: Fn(1) is F1 and Fn(5) is
// F1 + 4. This lets the table rows read as F-key numbers. The table passes only 3, 4, 5, 8, 9, 11
// and 12.
constexpr uint8_t Fn(int number) {
  // The result is narrowed to uint8_t because the table ORs it with modifier flags to build a
  // TShortCut.
  return static_cast<uint8_t>(platform::vk::F1 + number - 1);
}

// The web site command's tooltip spells out the address, so the address has to agree with
// kProductWebSite.
constexpr std::string_view kHelpWebToolTip =
    "Get the latest news about Velmora on https://velmora.morvex.example";
// If kProductWebSite and this text drift apart, the build fails. Because the check uses ends_with,
// the address must also stay the last thing in the tooltip.
static_assert(kHelpWebToolTip.ends_with(kProductWebSite));

// clang-format off
constexpr std::array<TActionInfo, kActionCount> kActions{{
    {TActionId::FileNew, "ActionFileNew", "General", "&New Collection", static_cast<platform::TShortCut>(platform::kShortCutCtrl | 'N'), false, 10010, false, 1, "New Collection", "Start with a blank Velmora Collection"},
    {TActionId::FileClose, "ActionFileClose", "General", "&Close Collection", static_cast<platform::TShortCut>(platform::kShortCutCtrl | 'W'), false, 10020, false, 2, "Close Collection", "Close this Velmora Collection"},
    {TActionId::FileOpen, "ActionFileOpen", "General", "&Open Collection...", static_cast<platform::TShortCut>(platform::kShortCutCtrl | 'O'), false, 10030, false, 3, "Open Collection", "Open an Velmora Collection"},
    {TActionId::FileSave, "ActionFileSave", "General", "&Save Collection As...", static_cast<platform::TShortCut>(platform::kShortCutCtrl | 'S'), false, 10040, false, 4, "Save Collection", "Save this Velmora Collection"},
    {TActionId::FileRename, "ActionFileRename", "General", "&Rename / Move Collection...", static_cast<platform::TShortCut>(0), false, 0, false, kNoImage, "Rename or Move Collection", "Rename this collection or move it into another drive or folder"},
    {TActionId::FilePrint, "ActionFilePrint", "General", "&Print Collection...", static_cast<platform::TShortCut>(platform::kShortCutCtrl | 'P'), false, 10050, false, 5, "Print Collection", "Print this Velmora Collection"},
    {TActionId::FileDelete, "ActionFileDelete", "", "&Delete Collection", static_cast<platform::TShortCut>(0), false, 0, false, kNoImage, "Delete Collection", "Permanently delete this collection"},
    {TActionId::SequencePasteUp, "ActionSequencePasteUp", "General", "SequencePaste &Up", static_cast<platform::TShortCut>(platform::kShortCutShift | Fn(5)), false, 10100, false, 6, "SequencePaste Up", "Use VelPaste to paste the selected clips one after another, from bottom to top"},
    {TActionId::SequencePasteDown, "ActionSequencePasteDown", "General", "SequencePaste &Down", static_cast<platform::TShortCut>(Fn(5)), false, 10100, false, 7, "SequencePaste Down", "Use VelPaste to paste the selected clips one after another, from top to bottom"},
    {TActionId::VelPaste, "ActionVelPaste", "General", "&VelPaste Now", static_cast<platform::TShortCut>(0), true, 10110, false, 8, "VelPaste Now", "Paste the selected clip into the application that was active when you pressed the VelPaste or VelType hotkey"},
    {TActionId::AutoAppend, "ActionAutoAppend", "", "Auto Append", static_cast<platform::TShortCut>(0), false, 11005, false, 20, "Auto Append", "Merge text copied to the clipboard with the topmost clip in the ClipHistory"},
    {TActionId::SearchForward, "ActionSearchForward", "", "Search Forward", static_cast<platform::TShortCut>(Fn(3)), false, 0, false, 21, "Search Forward", "Find the next clip that contains the search text"},
    {TActionId::SearchBackward, "ActionSearchBackward", "", "Search Backward", static_cast<platform::TShortCut>(platform::kShortCutShift | Fn(3)), false, 0, false, 22, "Search Backward", "Find the previous clip that contains the search text"},
    {TActionId::Filter, "ActionFilter", "", "Filter", static_cast<platform::TShortCut>(platform::kShortCutCtrl | Fn(3)), false, 0, false, 23, "Filter", "Show only clips that contain the search text"},
    {TActionId::FolderNew, "ActionFolderNew", "", "New Folder", static_cast<platform::TShortCut>(platform::kShortCutShift | Fn(4)), false, 11010, false, 24, "New Folder", "Create a new folder.  If you selected more than one clip, those clips will be placed in the new folder"},
    {TActionId::ClipNew, "ActionClipNew", "", "New Clip", static_cast<platform::TShortCut>(Fn(4)), false, 11020, false, 25, "New Clip", "Create a new blank clip"},
    {TActionId::ClipDup, "ActionClipDup", "", "Duplicate Clips", static_cast<platform::TShortCut>(platform::kShortCutCtrl | 'D'), false, 11030, false, 26, "Duplicate Clips", "Duplicate the selected clips or folders into another collection"},
    {TActionId::ClipMove, "ActionClipMove", "", "Move Clips", static_cast<platform::TShortCut>(platform::kShortCutCtrl | 'M'), false, 11040, false, 27, "Move Clips", "Move the selected clips or folders into another collection"},
    {TActionId::ClipMoveUp, "ActionClipMoveUp", "", "Move Up", static_cast<platform::TShortCut>(platform::kShortCutCtrl | platform::kShortCutShift | platform::vk::Up), false, 11050, false, 28, "Move Up", "Move the selected clips or folders upward in the collection"},
    {TActionId::ClipMoveDown, "ActionClipMoveDown", "", "Move Down", static_cast<platform::TShortCut>(platform::kShortCutCtrl | platform::kShortCutShift | platform::vk::Down), false, 11060, false, 29, "Move Down", "Move the selected clips or folders downward in the collection"},
    {TActionId::ClipSort, "ActionClipSort", "", "Sort &Alphabetically", static_cast<platform::TShortCut>(0), false, 11070, false, 38, "Sort Alphabetically", "Sort the clips and folders in this collection alphabetically, and maintain the alphabetic order"},
    {TActionId::ClipMerge, "ActionClipMerge", "", "Merge Clips", static_cast<platform::TShortCut>(platform::kShortCutCtrl | 'G'), false, 11080, false, 30, "Merge Clips", "Merge the selected Clips into a single clip"},
    {TActionId::ClipDelete, "ActionClipDelete", "", "Delete Clips", static_cast<platform::TShortCut>(0), false, 11090, false, 31, "Delete", "Delete the selected clips or folders"},
    {TActionId::ClipCopy, "ActionClipCopy", "", "Copy to Clipboard", static_cast<platform::TShortCut>(platform::kShortCutCtrl | platform::kShortCutShift | 'C'), false, 11100, false, 32, "Copy to Clipboard", "Place the select clips or folders on the clipboard"},
    {TActionId::ClipPaste, "ActionClipPaste", "", "Paste as New Clip", static_cast<platform::TShortCut>(platform::kShortCutCtrl | platform::kShortCutShift | 'V'), false, 11110, false, 33, "Paste as New Clip", "Create a new clip from the text on the clipboard, or paste the clips and folders you copied to the clipboard"},
    {TActionId::ClipOpen, "ActionClipOpen", "", "Create Clip from Text File...", static_cast<platform::TShortCut>(platform::kShortCutCtrl | platform::kShortCutShift | 'O'), false, 11120, false, 34, "Create Clip from Text File", "Use the contents of a text file to create a new clip"},
    {TActionId::TextDup, "ActionTextDup", "", "&Duplicate Text into New Clip", static_cast<platform::TShortCut>(platform::kShortCutCtrl | platform::kShortCutShift | 'D'), false, 11200, false, kNoImage, "Duplicate the selected text into a new clip", ""},
    {TActionId::TextMove, "ActionTextMove", "", "&Move Text into New Clip", static_cast<platform::TShortCut>(platform::kShortCutCtrl | platform::kShortCutShift | 'M'), false, 11210, false, kNoImage, "Remove the selected text and place it into a new clip", ""},
    {TActionId::TextCut, "ActionTextCut", "", "Cut &Text", static_cast<platform::TShortCut>(0), false, 11220, false, kNoImage, "Cut the selected text onto the clipboard", ""},
    {TActionId::TextCopy, "ActionTextCopy", "", "&Copy Text", static_cast<platform::TShortCut>(0), false, 11230, false, kNoImage, "Copy the selected text onto the clipboard", ""},
    {TActionId::TextPaste, "ActionTextPaste", "", "&Paste Text into Clip", static_cast<platform::TShortCut>(0), false, 11240, false, kNoImage, "Paste the text on the clipboard into the Clip", ""},
    {TActionId::TextOpen, "ActionTextOpen", "", "&Insert Text File into Clip...", static_cast<platform::TShortCut>(0), false, 11250, false, kNoImage, "Insert the contents of a text file into the text of the clip", ""},
    {TActionId::TextSave, "ActionTextSave", "", "&Save Text...", static_cast<platform::TShortCut>(platform::kShortCutCtrl | platform::kShortCutShift | 'S'), false, 11260, false, kNoImage, "Save the selected part of the clip's text into a text file", ""},
    {TActionId::CaseUpper, "ActionCaseUpper", "", "&Upper Case", static_cast<platform::TShortCut>(platform::kShortCutCtrl | platform::kShortCutShift | 'U'), false, 11300, false, kNoImage, "Convert the text to upper case", ""},
    {TActionId::CaseLower, "ActionCaseLower", "", "&Lower Case", static_cast<platform::TShortCut>(platform::kShortCutCtrl | platform::kShortCutShift | 'L'), false, 11300, false, kNoImage, "Convert the text to lower case", ""},
    {TActionId::CaseInitial, "ActionCaseInitial", "", "&Initial Caps", static_cast<platform::TShortCut>(0), false, 11300, false, kNoImage, "Convert the text to lower case and capitalize the first letter of each word", ""},
    {TActionId::CaseInvert, "ActionCaseInvert", "", "In&vert Case", static_cast<platform::TShortCut>(0), false, 11300, false, kNoImage, "Change upper case into lower case and vice versa", ""},
    {TActionId::FormatReflow, "ActionFormatReflow", "", "&Reflow Paragraphs", static_cast<platform::TShortCut>(0), false, 11310, false, kNoImage, "Reflow paragraphs by removing all single line breaks", ""},
    {TActionId::FormatLimitLine, "ActionFormatLimitLine", "", "&Limit Line Length...", static_cast<platform::TShortCut>(0), false, 11320, false, kNoImage, "Insert line breaks to limit the length of each line", ""},
    {TActionId::FormatUnquote, "ActionFormatUnquote", "", "Remove &Quote Characters", static_cast<platform::TShortCut>(0), false, 11330, false, kNoImage, "Remove characters from the start of each line used to quote previous messages in email", ""},
    {TActionId::FormatTrim, "ActionFormatTrim", "", "&Trim Whitespace", static_cast<platform::TShortCut>(platform::kShortCutCtrl | 'T'), false, 11340, false, kNoImage, "Remove whitespace from the start and the end of the clip", ""},
    {TActionId::FormatTrimParas, "ActionFormatTrimParas", "", "Trim Whitespace from &Paragraphs", static_cast<platform::TShortCut>(platform::kShortCutCtrl | platform::kShortCutShift | 'T'), false, 11350, false, kNoImage, "Remove whitespace from the start and the end of each paragraph in the clip", ""},
    {TActionId::Main, "ActionMain", "General", "Velmora &Editor", static_cast<platform::TShortCut>(Fn(8)), false, 10200, false, 10, "Velmora Editor", "Show or hide Velmora's main window where you can edit clips and Velmora Collections"},
    {TActionId::Tower, "ActionTower", "General", "Velmora &Tower", static_cast<platform::TShortCut>(platform::kShortCutCtrl | Fn(8)), false, 10210, false, 11, "Velmora Tower", "Show or hide the Velmora Tower, a separate window showing the list of clips in the active Velmora Collection"},
    {TActionId::FocusEditor, "ActionFocusEditor", "General", "&Focus Editor", static_cast<platform::TShortCut>(Fn(9)), false, 12220, false, kNoImage, "Focus Editor", "Move keyboard focus to the editor to edit the clip's contents"},
    {TActionId::FocusTree, "ActionFocusTree", "General", "Focus &Clip Tree", static_cast<platform::TShortCut>(platform::kShortCutCtrl | Fn(9)), false, 12230, false, kNoImage, "Focus Clip Tree", "Move keyword focus to the tree with clips and folders"},
    {TActionId::AlwaysVisible, "ActionAlwaysVisible", "General", "&Always Visible", static_cast<platform::TShortCut>(0), false, 10240, false, 12, "Always Visible", "Keep Velmora visible after pasting, and on top of all other applications"},
    {TActionId::LiveSpell, "ActionLiveSpell", "General", "&Live Spell Check", static_cast<platform::TShortCut>(Fn(12)), false, 10230, false, 13, "Live Spell Check", "Mark misspelled words as you type"},
    {TActionId::WordWrap, "ActionWordWrap", "General", "&Word wrap", static_cast<platform::TShortCut>(Fn(11)), false, 10260, true, 39, "Word wrap", "Toggle word wrap on or off."},
    {TActionId::Prefs, "ActionPrefs", "General", "Preferences...", static_cast<platform::TShortCut>(0), false, 10240, false, 14, "Preferences", "Change your Velmora preferences"},
    {TActionId::HelpContents, "ActionHelpContents", "Help", "Table of Contents", static_cast<platform::TShortCut>(0), false, 0, false, 17, "Show the table of contents of the Velmora help file", ""},
    {TActionId::HelpStart, "ActionHelpStart", "Help", "Getting Started", static_cast<platform::TShortCut>(0), false, 0, false, 17, "Open the Velmora help file to learn how to get started with Velmora", ""},
    {TActionId::HelpKeyboard, "ActionHelpKeyboard", "Help", "Keyboard Shortcuts", static_cast<platform::TShortCut>(0), false, 0, false, 17, "List of keywords shortcuts that will speed up your work with Velmora", ""},
    {TActionId::HelpWeb, "ActionHelpWeb", "Help", "Velmora Web Site", static_cast<platform::TShortCut>(0), false, 0, false, 18, kHelpWebToolTip, ""},
    {TActionId::HelpVersion, "ActionHelpVersion", "Help", "Check for New Version", static_cast<platform::TShortCut>(0), false, 0, false, 18, "See if the version of Velmora that you are using is the latest one", ""},
    {TActionId::HelpSupport, "ActionHelpSupport", "Help", "Support and Feedback", static_cast<platform::TShortCut>(0), false, 0, false, 19, "Contact the developers of Velmora to get support or share your opinion", ""},
    {TActionId::HelpAbout, "ActionHelpAbout", "Help", "About Velmora...", static_cast<platform::TShortCut>(0), false, 0, false, 0, "Show version number, copyright information, etc.", ""},
    {TActionId::TrayExit, "ActionTrayExit", "Tray", "Shut Down Velmora", static_cast<platform::TShortCut>(0), false, 12250, false, 15, "Shut Down Velmora", "Completely shut down Velmora"},
    {TActionId::TrayVelPaste, "ActionTrayVelPaste", "Tray", "&VelPaste", static_cast<platform::TShortCut>(0), true, 13020, false, 8, "", ""},
    {TActionId::TrayVelType, "ActionTrayVelType", "Tray", "VelT&ype", static_cast<platform::TShortCut>(0), true, 13030, false, 9, "", ""},
    {TActionId::TrayMain, "ActionTrayMain", "Tray", "Velmora &Editor", static_cast<platform::TShortCut>(0), false, 10220, false, 10, "Velmora Editor", "Show Velmora's main window where you can edit Clips and Velmora Collections"},
    {TActionId::TrayTower, "ActionTrayTower", "Tray", "Velmora &Tower", static_cast<platform::TShortCut>(0), false, 10230, false, 11, "Velmora Tower", "Show the Velmora Tower, a separate window showing the list of Clips in the active Velmora Collection"},
    {TActionId::TrayRestore, "ActionTrayRestore", "Tray", "Restore &Velmora", static_cast<platform::TShortCut>(0), true, 13040, false, 16, "Make Velmora visible", ""},
    {TActionId::ReconnectClipboard, "ActionReconnectClipboard", "General", "Reconnect to The &Windows Clipboard", static_cast<platform::TShortCut>(0), false, 12025, true, kNoImage, "Reconnect to The Windows Clipboard", "Reconnect the ClipHistory to the Windows clipboard after another application has broken the clipboard chain"},
}};
// clang-format on

constexpr bool InListOrder() {
  // This runs at compile time, checking every row of the table against its position.
  for (size_t index = 0; index < kActions.size(); ++index) {
    // Each row must carry the id whose Index equals the row's position. For example, swapping the
    // FileClose and FileOpen rows puts FileOpen at position 1, where its Index is not 1, so the
    // check yields false.
    if (Index(kActions[index].Id) != index)
      return false;
  }
  // Reached only when every row sits at its own id's index.
  return true;
}
// This proof is what lets ActionInfo index the table without searching it.
static_assert(InListOrder(), "the table is indexed by TActionId");

}  // namespace

// Returns the table itself, not a copy. It has static storage, so the reference stays valid for
// the whole run.
const std::array<TActionInfo, kActionCount>& ActionTable() {
  return kActions;
}

// This is a constant-time lookup with no bounds check, so id must be a real action whose Index is
// below kActionCount.
const TActionInfo& ActionInfo(TActionId id) {
  return kActions[Index(id)];
}

// Scans every row in table order and compares Name exactly, with case mattering, so the first
// matching row wins.
std::optional<TActionId> FindAction(std::string_view name) {
  for (const TActionInfo& info : kActions) {
    // For example, "ActionFileSave" returns TActionId::FileSave, while "actionfilesave" matches no
    // row.
    if (info.Name == name)
      return info.Id;
  }
  // An unknown name gives no id, and the caller decides what that means.
  return std::nullopt;
}

// Rows with an empty StatusText use a single text for both purposes. For example, TextCut returns
// its ToolTip "Cut the selected text onto the clipboard", FileNew returns its own StatusText, and
// TrayVelPaste returns an empty text because both of its fields are empty.
std::string_view StatusTextOf(const TActionInfo& info) {
  return info.StatusText.empty() ? info.ToolTip : info.StatusText;
}

// Each step appends at most one character, so the result is never longer than the caption, and one
// reserve covers it.
std::string PlainCaption(std::string_view caption) {
  std::string plain;
  plain.reserve(caption.size());
  for (size_t index = 0; index < caption.size(); ++index) {
    // An '&' that has a character after it is dropped, and that next character is kept as it is,
    // even when it is another '&'. This is why "&&" yields one "&". A lone '&' at the very end has
    // nothing after it, so it is kept: "Save&" stays "Save&".
    if (caption[index] == '&' && index + 1 < caption.size())
      ++index;
    // For example, "Sort &Alphabetically" becomes "Sort Alphabetically", and "In&vert Case"
    // becomes "Invert Case".
    plain += caption[index];
  }
  // A caption without any '&' comes back unchanged.
  return plain;
}

}  // namespace velmora::commands

/*
 * Holds the constant tables behind the menu and toolbar lookups: one array of entries per popup
 * menu and one array of buttons per toolbar, built with small constexpr helpers. kMenus pairs each
 * menu's entries with the entry that describes it as a submenu, and kToolBars lists the button
 * arrays. Both are indexed by the numeric value of TMenuId or TToolBarId, so their rows must
 * follow the enum declarations exactly. The lookup functions only index these arrays and return
 * views of static data.
 */
#include "commands/MenuLayout.h"

#include <array>

namespace velmora::commands {

namespace {

using A = TActionId;
using K = TMenuEntry::TKind;

// The helpers fill the fields by position in TMenuEntry's declaration order: kind, action,
// submenu, caption, image, hint, default, help context. An empty caption and kNoImage leave the
// action's own caption and picture in use.
constexpr TMenuEntry Act(A action) {
  return {K::Action, action, {}, {}, kNoImage, {}, false, 0};
}
// Overrides only the caption, as the ClipHistory tab menu does for Save and Print.
constexpr TMenuEntry Act(A action, std::string_view caption) {
  return {K::Action, action, {}, caption, kNoImage, {}, false, 0};
}
// Separator and submenu entries carry no action; the empty braces value-initialize the fields they
// do not use.
constexpr TMenuEntry Sep() {
  return {K::Separator, {}, {}, {}, kNoImage, {}, false, 0};
}
// The submenu's caption, picture and hint are not set here; SubmenuEntry supplies them from the
// menu's row in kMenus.
constexpr TMenuEntry Sub(TMenuId menu) {
  return {K::Submenu, {}, menu, {}, kNoImage, {}, false, 0};
}

// The tables read one group (between separators) per line.
// clang-format off
constexpr TMenuEntry kPopupMain[] = {
    Act(A::FileNew), Act(A::FileClose), Sep(),
    Act(A::FileOpen), Act(A::FileSave), Act(A::FileRename), Act(A::FilePrint), Sep(),
    // The main menu's paste items have help contexts of their own.
    {K::Action, A::SequencePasteUp, {}, {}, kNoImage, {}, false, 10060}, Act(A::SequencePasteDown),
    {K::Action, A::VelPaste, {}, {}, kNoImage, {}, false, 10120}, Sep(),
    Act(A::Main), Act(A::Tower), Act(A::FocusEditor), Act(A::FocusTree), Act(A::AlwaysVisible), Act(A::WordWrap), Act(A::LiveSpell), Act(A::Prefs), Sep(),
    Act(A::TrayExit),
};

// Only TrayRestore has Default set, which marks it as the item a click on the tray icon runs.
// Reopen is a submenu whose entries are filled at run time.
constexpr TMenuEntry kPopupTray[] = {
    Act(A::TrayExit), Sep(),
    Act(A::FileNew), Act(A::FileOpen), Sub(TMenuId::PopupReopen), Sep(),
    Act(A::TrayVelPaste), Act(A::TrayVelType), Sep(),
    Act(A::TrayMain), Act(A::TrayTower), {K::Action, A::TrayRestore, {}, {}, kNoImage, {}, true, 0},
};

constexpr TMenuEntry kPopupTab[] = {
    Act(A::FileClose), Act(A::FileSave), Act(A::FileRename), Act(A::FilePrint), Sep(),
    Act(A::FileDelete),
};

constexpr TMenuEntry kPopupTabHistory[] = {
    Act(A::FileSave, "&Save ClipHistory as a Collection..."), Act(A::FilePrint, "&Print ClipHistory..."), Sep(),
    Act(A::ReconnectClipboard),
};

// TextSave shows image index 4 here instead of its own picture, an override for this entry only.
constexpr TMenuEntry kPopupTabClipboard[] = {
    {K::Action, A::TextSave, {}, {}, 4, {}, false, 0},
};

constexpr TMenuEntry kPopupHistory[] = {
    Act(A::AutoAppend), Sep(),
    Act(A::ClipNew), Act(A::ClipDup), Act(A::ClipMove), Act(A::ClipMoveUp), Act(A::ClipMoveDown), Act(A::ClipMerge), Act(A::ClipDelete), Sep(),
    Act(A::ClipCopy), Act(A::ClipPaste), Act(A::ClipOpen), Sep(),
    Sub(TMenuId::PopupText), Sub(TMenuId::PopupCase), Sub(TMenuId::PopupFormat), Sep(),
    Act(A::SearchForward), Act(A::SearchBackward), Act(A::Filter),
};

constexpr TMenuEntry kPopupCollection[] = {
    Act(A::FolderNew), Act(A::ClipNew), Act(A::ClipDup), Act(A::ClipMove), Act(A::ClipMoveUp), Act(A::ClipMoveDown), Act(A::ClipMerge), Act(A::ClipDelete), Sep(),
    Act(A::ClipCopy), Act(A::ClipPaste), Act(A::ClipOpen), Sep(),
    Sub(TMenuId::PopupText), Sub(TMenuId::PopupCase), Sub(TMenuId::PopupFormat), Sep(),
    Act(A::SearchForward), Act(A::SearchBackward), Act(A::Filter),
};

constexpr TMenuEntry kPopupAll[] = {
    Act(A::ClipDup), Act(A::ClipMove), Act(A::ClipMerge), Act(A::ClipDelete), Sep(),
    Act(A::ClipCopy), Sep(),
    Sub(TMenuId::PopupTextAll), Sub(TMenuId::PopupCase), Sub(TMenuId::PopupFormat), Sep(),
    Act(A::SearchForward), Act(A::SearchBackward), Act(A::Filter),
};

constexpr TMenuEntry kPopupRecycle[] = {
    Act(A::ClipMove), Sep(),
    Act(A::ClipDelete), Sep(),
    Act(A::ClipCopy), Sep(),
    Act(A::SearchForward), Act(A::SearchBackward), Act(A::Filter),
};

constexpr TMenuEntry kPopupClipboard[] = {
    Sub(TMenuId::PopupTextClipboard), Sub(TMenuId::PopupCase), Sub(TMenuId::PopupFormat),
};

constexpr TMenuEntry kPopupTowerCollection[] = {
    Act(A::ClipDup), Act(A::ClipMove), Act(A::ClipMoveUp), Act(A::ClipMoveDown), Act(A::ClipDelete), Sep(),
    Act(A::ClipCopy), Act(A::ClipPaste), Act(A::ClipOpen), Sep(),
    Act(A::SearchForward), Act(A::SearchBackward), Act(A::Filter),
};

constexpr TMenuEntry kPopupText[] = {
    Act(A::TextDup), Act(A::TextMove), Sep(),
    Act(A::TextCut), Act(A::TextCopy), Act(A::TextPaste), Sep(),
    Act(A::TextOpen), Act(A::TextSave),
};

constexpr TMenuEntry kPopupTextAll[] = {
    Act(A::TextCut), Act(A::TextCopy), Act(A::TextPaste), Sep(),
    Act(A::TextOpen), Act(A::TextSave),
};

constexpr TMenuEntry kPopupTextClipboard[] = {
    Act(A::TextOpen), Act(A::TextSave),
};

constexpr TMenuEntry kPopupCase[] = {
    Act(A::CaseUpper), Act(A::CaseLower), Act(A::CaseInitial), Act(A::CaseInvert),
};

constexpr TMenuEntry kPopupFormat[] = {
    Act(A::FormatReflow), Act(A::FormatLimitLine), Act(A::FormatUnquote), Act(A::FormatTrim), Act(A::FormatTrimParas),
};

constexpr TMenuEntry kPopupHelp[] = {
    Act(A::HelpContents), Act(A::HelpStart), Act(A::HelpKeyboard), Sep(),
    Act(A::HelpWeb), Sep(),
    Act(A::HelpVersion), Act(A::HelpSupport), Act(A::HelpAbout),
};

// clang-format on

struct TMenuTable {
  // Empty for PopupOpen and PopupReopen, whose items are filled at run time.
  std::span<const TMenuEntry> Entries;
  // Describes the menu when it is nested or dropped down. The top-level popups get an empty
  // caption and hint.
  TMenuEntry AsSubmenu;
};

// Builds a Submenu entry pointing back at Menu itself, with no action, not marked default and with
// no help context of its own.
constexpr TMenuEntry Described(TMenuId menu, std::string_view caption, int image, std::string_view hint) {
  return {K::Submenu, {}, menu, caption, image, hint, false, 0};
}

// One row per TMenuId, in enum order, because MenuEntries indexes by the enum's value. For
// example, PopupText is the twelfth enumerator (index 11), so its tables must be the twelfth row.
const std::array<TMenuTable, kMenuCount> kMenus{{
    {kPopupMain, Described(TMenuId::PopupMain, "", kNoImage, "")},
    {kPopupTray, Described(TMenuId::PopupTray, "", kNoImage, "")},
    {kPopupTab, Described(TMenuId::PopupTab, "", kNoImage, "")},
    {kPopupTabHistory, Described(TMenuId::PopupTabHistory, "", kNoImage, "")},
    {kPopupTabClipboard, Described(TMenuId::PopupTabClipboard, "", kNoImage, "")},
    {kPopupHistory, Described(TMenuId::PopupHistory, "", kNoImage, "")},
    {kPopupCollection, Described(TMenuId::PopupCollection, "", kNoImage, "")},
    {kPopupAll, Described(TMenuId::PopupAll, "", kNoImage, "")},
    {kPopupRecycle, Described(TMenuId::PopupRecycle, "", kNoImage, "")},
    {kPopupClipboard, Described(TMenuId::PopupClipboard, "", kNoImage, "")},
    {kPopupTowerCollection, Described(TMenuId::PopupTowerCollection, "", kNoImage, "")},
    {kPopupText, Described(TMenuId::PopupText, "&Insert and Extract Text", 35, "Insert and extract text")},
    {kPopupTextAll,
     Described(TMenuId::PopupTextAll, "&Insert and Extract Text", 35, "Insert and extract text")},
    {kPopupTextClipboard,
     Described(TMenuId::PopupTextClipboard, "&Insert and Extract Text", 35, "Insert and extract text")},
    {kPopupCase, Described(TMenuId::PopupCase, "&Case Conversion", 36, "Case conversion")},
    {kPopupFormat, Described(TMenuId::PopupFormat, "&Reformat Text", 37, "Reformat text")},
    {kPopupHelp, Described(TMenuId::PopupHelp, "&Help", 17, "Help")},
    {{}, Described(TMenuId::PopupOpen, "Reopen", kNoImage, "Open a recently opened Velmora Collection")},
    {{},
     Described(TMenuId::PopupReopen, "&Reopen Velmora Collection", kNoImage,
               "Open a recently opened Velmora Collection")},
}};

using B = TToolButton::TKind;

// Btn makes a plain action button, BtnMenu adds a drop-down arrow opening Menu, Gap is a separator
// and MenuBtn only opens a menu. The fields follow TToolButton's order: kind, action, has-menu,
// menu.
constexpr TToolButton Btn(A action) {
  return {B::Action, action, false, {}};
}
constexpr TToolButton BtnMenu(A action, TMenuId menu) {
  return {B::Action, action, true, menu};
}
constexpr TToolButton Gap() {
  return {B::Separator, {}, false, {}};
}
constexpr TToolButton MenuBtn(TMenuId menu) {
  return {B::MenuButton, {}, true, menu};
}

// clang-format off
constexpr TToolButton kToolMain[] = {
    Btn(A::FileNew), Btn(A::FileClose), Gap(),
    BtnMenu(A::FileOpen, TMenuId::PopupOpen), Btn(A::FileSave), Btn(A::FilePrint), Gap(),
    Btn(A::SequencePasteUp), Btn(A::SequencePasteDown), Btn(A::VelPaste), Gap(),
    Btn(A::Main), Btn(A::Tower), Btn(A::AlwaysVisible), Btn(A::LiveSpell), Btn(A::WordWrap), Btn(A::Prefs), MenuBtn(TMenuId::PopupHelp),
};

// The Merge and Auto Append buttons get their drop-downs with the commands that fill them.
constexpr TToolButton kToolHistory[] = {
    Btn(A::AutoAppend), Gap(),
    Btn(A::ClipNew), Btn(A::ClipDup), Btn(A::ClipMove), Btn(A::ClipMoveUp), Btn(A::ClipMoveDown), Btn(A::ClipMerge), Btn(A::ClipDelete), Gap(),
    Btn(A::ClipCopy), Btn(A::ClipPaste), Btn(A::ClipOpen), Gap(),
    MenuBtn(TMenuId::PopupText), MenuBtn(TMenuId::PopupCase), MenuBtn(TMenuId::PopupFormat),
};

// Unlike the ClipHistory toolbar, the collection toolbar starts with FolderNew and also offers
// ClipSort.
constexpr TToolButton kToolCollection[] = {
    Btn(A::FolderNew), Btn(A::ClipNew), Btn(A::ClipDup), Btn(A::ClipMove), Btn(A::ClipMoveUp), Btn(A::ClipMoveDown), Btn(A::ClipSort), Btn(A::ClipMerge), Btn(A::ClipDelete), Gap(),
    Btn(A::ClipCopy), Btn(A::ClipPaste), Btn(A::ClipOpen), Gap(),
    MenuBtn(TMenuId::PopupText), MenuBtn(TMenuId::PopupCase), MenuBtn(TMenuId::PopupFormat),
};

constexpr TToolButton kToolAll[] = {
    Btn(A::ClipDup), Btn(A::ClipMove), Btn(A::ClipMerge), Btn(A::ClipDelete), Gap(),
    Btn(A::ClipCopy), Gap(),
    MenuBtn(TMenuId::PopupTextAll), MenuBtn(TMenuId::PopupCase), MenuBtn(TMenuId::PopupFormat),
};

constexpr TToolButton kToolRecycle[] = {
    Btn(A::ClipMove), Btn(A::ClipDelete), Gap(),
    Btn(A::ClipCopy),
};

constexpr TToolButton kToolClipboard[] = {
    MenuBtn(TMenuId::PopupTextClipboard), MenuBtn(TMenuId::PopupCase), MenuBtn(TMenuId::PopupFormat),
};

// Reuses the main toolbar's Open button with the same PopupOpen reopen list as its drop-down.
constexpr TToolButton kToolTower[] = {
    Btn(A::FileNew), Btn(A::FileClose), Gap(),
    BtnMenu(A::FileOpen, TMenuId::PopupOpen), Gap(),
    Btn(A::SequencePasteUp), Btn(A::SequencePasteDown), Gap(),
    Btn(A::Main), Btn(A::Tower), Btn(A::AlwaysVisible),
};

// Duplicate and Move drop their menus of collections down, as on the pages.
constexpr TToolButton kToolTowerCollection[] = {
    Btn(A::ClipDup), Btn(A::ClipMove), Btn(A::ClipMoveUp), Btn(A::ClipMoveDown), Btn(A::ClipDelete), Gap(),
    Btn(A::ClipCopy), Btn(A::ClipPaste), Btn(A::ClipOpen),
};

// Backward comes before Forward here, the reverse of the order in the popup menus.
constexpr TToolButton kToolSearch[] = {
    Btn(A::SearchBackward), Btn(A::SearchForward), Btn(A::Filter),
};

// clang-format on

constexpr std::array<std::span<const TToolButton>, kToolBarCount> kToolBars{
    kToolMain,      kToolHistory, kToolCollection,      kToolAll,   kToolRecycle,
    kToolClipboard, kToolTower,   kToolTowerCollection, kToolSearch};

}  // namespace

// Precondition: Menu must be one of TMenuId's enumerators, since its value indexes kMenus directly
// with no range check.
std::span<const TMenuEntry> MenuEntries(TMenuId menu) {
  return kMenus[static_cast<size_t>(menu)].Entries;
}

// The reference points into static storage, so it stays valid for the whole run.
const TMenuEntry& SubmenuEntry(TMenuId menu) {
  return kMenus[static_cast<size_t>(menu)].AsSubmenu;
}

// Indexes kToolBars by the enum value in the same way; the returned span views a static array, so
// callers may keep it.
std::span<const TToolButton> ToolBarButtons(TToolBarId toolBar) {
  return kToolBars[static_cast<size_t>(toolBar)];
}

}  // namespace velmora::commands

// Which commands each popup menu and toolbar offers, in order, with their separators and submenus. The Qt
// layer builds its menus and toolbars from these tables, and the tray menu is built from the same one, so
// a command appears the same wherever it is offered.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "commands/ActionId.h"
#include "commands/ActionTable.h"

namespace velmora::commands {

enum class TMenuId : uint8_t {
  PopupMain,             // the main window's context menu
  PopupTray,             // the tray icon's menu
  PopupTab,              // tab menu of collection pages
  PopupTabHistory,       // tab menu of the ClipHistory page
  PopupTabClipboard,     // tab menu of the Clipboard page
  PopupHistory,          // ClipHistory list
  PopupCollection,       // tree of a collection page
  PopupAll,              // All Collections tree
  PopupRecycle,          // Recycle Bin tree
  PopupClipboard,        // Clipboard page editor
  PopupTowerCollection,  // the Tower's list
  PopupText,             // "Insert and Extract Text" of the ClipHistory and collection pages
  PopupTextAll,          // the same for the All Collections page
  PopupTextClipboard,    // the same for the Clipboard page
  PopupCase,
  PopupFormat,
  PopupHelp,
  PopupOpen,    // the reopen list under the Open button; filled at run time
  PopupReopen,  // "Reopen Velmora Collection" of the tray menu; filled at run time
};
inline constexpr size_t kMenuCount = static_cast<size_t>(TMenuId::PopupReopen) + 1;

struct TMenuEntry {
  enum class TKind : uint8_t { Action, Separator, Submenu };
  TKind Kind = TKind::Action;
  TActionId Action = TActionId::FileNew;  // Action entries
  TMenuId Submenu = TMenuId::PopupText;   // Submenu entries
  std::string_view Caption;               // Action: replaces the action's caption here; Submenu: its caption
  int ImageIndex = kNoImage;              // Action: replaces the action's picture here; Submenu: its picture
  std::string_view Hint;                  // Submenu: its hint
  bool Default = false;                   // the item a click on the tray icon runs, shown in bold
  int HelpContext = 0;                    // the item's own help context, when it differs from the action's
};

// The entries of a menu; empty for the menus filled at run time.
std::span<const TMenuEntry> MenuEntries(TMenuId menu);
// The caption, picture and hint of a menu when it is offered as a submenu or toolbar drop-down.
const TMenuEntry& SubmenuEntry(TMenuId menu);

// Tower: the Tower window's own toolbar; TowerCollection: the one above the list or tree it hosts.
enum class TToolBarId : uint8_t {
  Main,
  History,
  Collection,
  All,
  Recycle,
  Clipboard,
  Tower,
  TowerCollection,
  SearchButtons
};
inline constexpr size_t kToolBarCount = static_cast<size_t>(TToolBarId::SearchButtons) + 1;

struct TToolButton {
  enum class TKind : uint8_t {
    Action,  // a button of the action; with HasMenu also a drop-down arrow opening Menu
    Separator,
    MenuButton  // a button that only opens Menu (its picture and hint are the menu's)
  };
  TKind Kind = TKind::Action;
  TActionId Action = TActionId::FileNew;
  bool HasMenu = false;
  TMenuId Menu = TMenuId::PopupOpen;
};

std::span<const TToolButton> ToolBarButtons(TToolBarId toolBar);

}  // namespace velmora::commands

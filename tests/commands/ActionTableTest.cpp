// The action table, the menus built from it, and the list of commands not built yet.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "commands/ActionTable.h"
#include "commands/MenuLayout.h"
#include "commands/UnbuiltActions.h"
#include "platform/ShortCut.h"

namespace velmora::commands {
namespace {

// Every name starts with "Action" and is unique, and FindAction maps it back to the same ID. The
// set therefore holds one entry per action, 64 in all.
TEST(ActionTable, NamesAreUniqueAndFoundAgain) {
  std::set<std::string_view> names;
  for (const TActionInfo& info : ActionTable()) {
    EXPECT_TRUE(info.Name.starts_with("Action")) << info.Name;
    EXPECT_TRUE(names.insert(info.Name).second) << info.Name;
    EXPECT_EQ(FindAction(info.Name), info.Id);
  }
  EXPECT_EQ(names.size(), 64u);
  // An unknown name gives no ID rather than a default action.
  EXPECT_EQ(FindAction("ActionNothing"), std::nullopt);
}

// The stored shortcut codes the table must give.
TEST(ActionTable, ShortcutsHaveTheirStoredCodes) {
  // Each code is checked both as stored and as the text ShortCutToText makes of it. ClipDelete,
  // with 0 and empty text, is the case of an action that has no key.
  const struct {
    TActionId Id;
    platform::TShortCut Code;
    const char* Text;
  } cases[] = {
      {TActionId::FileNew, 16462, "Ctrl+N"},
      {TActionId::FileClose, 16471, "Ctrl+W"},
      {TActionId::FilePrint, 16464, "Ctrl+P"},
      {TActionId::SequencePasteUp, 8308, "Shift+F5"},
      {TActionId::SequencePasteDown, 116, "F5"},
      {TActionId::SearchBackward, 8306, "Shift+F3"},
      {TActionId::Filter, 16498, "Ctrl+F3"},
      {TActionId::FolderNew, 8307, "Shift+F4"},
      {TActionId::ClipMoveUp, 24614, "Shift+Ctrl+Up"},
      {TActionId::ClipMoveDown, 24616, "Shift+Ctrl+Down"},
      {TActionId::ClipCopy, 24643, "Shift+Ctrl+C"},
      {TActionId::TextSave, 24659, "Shift+Ctrl+S"},
      {TActionId::FormatTrim, 16468, "Ctrl+T"},
      {TActionId::FormatTrimParas, 24660, "Shift+Ctrl+T"},
      {TActionId::Tower, 16503, "Ctrl+F8"},
      {TActionId::FocusTree, 16504, "Ctrl+F9"},
      {TActionId::LiveSpell, 123, "F12"},
      {TActionId::WordWrap, 122, "F11"},
      {TActionId::ClipDelete, 0, ""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(ActionInfo(each.Id).Name);
    EXPECT_EQ(ActionInfo(each.Id).ShortCut, each.Code);
    EXPECT_EQ(platform::ShortCutToText(ActionInfo(each.Id).ShortCut), each.Text);
  }
  // No two commands share a key.
  std::set<platform::TShortCut> keys;
  for (const TActionInfo& info : ActionTable()) {
    // Actions without a key all share 0, so they are left out of the duplicate check.
    if (info.ShortCut != 0) {
      EXPECT_TRUE(keys.insert(info.ShortCut).second) << info.Name;
    }
  }
}

TEST(ActionTable, HintsKeepTooltipAndStatusTextApart) {
  const TActionInfo& merge = ActionInfo(TActionId::ClipMerge);
  EXPECT_EQ(merge.ToolTip, "Merge Clips");
  // StatusTextOf gives the longer status text. The tooltip stays short.
  EXPECT_EQ(StatusTextOf(merge), "Merge the selected Clips into a single clip");
  // Without a status text the tooltip serves as both.
  const TActionInfo& upper = ActionInfo(TActionId::CaseUpper);
  EXPECT_EQ(StatusTextOf(upper), "Convert the text to upper case");
  // The web-site hint is built from kProductWebSite, not written out in the table.
  EXPECT_EQ(ActionInfo(TActionId::HelpWeb).ToolTip,
            std::string("Get the latest news about Velmora on ") + kProductWebSite);
  for (const TActionInfo& info : ActionTable())
    EXPECT_EQ(info.ToolTip.find('|'), std::string_view::npos) << info.Name;
}

TEST(ActionTable, PlainCaptionDropsAccessKeys) {
  // A single & is dropped and && becomes one &. A & at the very end is left as it is.
  EXPECT_EQ(PlainCaption("&New Collection"), "New Collection");
  EXPECT_EQ(PlainCaption("In&vert Case"), "Invert Case");
  EXPECT_EQ(PlainCaption("Cut && Paste"), "Cut & Paste");
  EXPECT_EQ(PlainCaption("Trailing&"), "Trailing&");
}

TEST(MenuLayout, SubmenusAndDropDownsNameMenusThatExist) {
  // SubmenuEntry must name the menu it was asked for. A submenu entry must lead to a menu with a
  // caption and must not point straight back at its own menu.
  for (size_t menu = 0; menu < kMenuCount; ++menu) {
    const TMenuId id = static_cast<TMenuId>(menu);
    EXPECT_EQ(SubmenuEntry(id).Submenu, id);
    for (const TMenuEntry& entry : MenuEntries(id)) {
      if (entry.Kind == TMenuEntry::TKind::Submenu) {
        EXPECT_FALSE(SubmenuEntry(entry.Submenu).Caption.empty());
        EXPECT_NE(entry.Submenu, id);
      }
    }
  }
  for (size_t bar = 0; bar < kToolBarCount; ++bar) {
    for (const TToolButton& button : ToolBarButtons(static_cast<TToolBarId>(bar))) {
      // A drop-down button on a tool bar must take its image from its menu's entry.
      if (button.Kind == TToolButton::TKind::MenuButton) {
        EXPECT_NE(SubmenuEntry(button.Menu).ImageIndex, kNoImage);
      }
    }
  }
}

TEST(MenuLayout, TrayMenuRestoresByDefaultAndOffersTheReopenList) {
  int defaults = 0;
  bool reopen = false;
  // Exactly one default entry is allowed, and it must be TrayRestore. The reopen list must appear
  // as a submenu entry somewhere in the tray menu.
  for (const TMenuEntry& entry : MenuEntries(TMenuId::PopupTray)) {
    if (entry.Default) {
      ++defaults;
      EXPECT_EQ(entry.Action, TActionId::TrayRestore);
    }
    reopen = reopen || (entry.Kind == TMenuEntry::TKind::Submenu && entry.Submenu == TMenuId::PopupReopen);
  }
  EXPECT_EQ(defaults, 1);
  EXPECT_TRUE(reopen);
  EXPECT_EQ(SubmenuEntry(TMenuId::PopupReopen).Caption, "&Reopen Velmora Collection");
}

TEST(UnbuiltActions, EachHasAReasonAndAppearsOnce) {
  std::set<TActionId> seen;
  // Every unbuilt action needs a non-empty reason and may appear only once.
  for (const TUnbuiltAction& unbuilt : UnbuiltActions()) {
    EXPECT_FALSE(unbuilt.Reason.empty());
    EXPECT_TRUE(seen.insert(unbuilt.Id).second) << ActionInfo(unbuilt.Id).Name;
  }
  // Built actions give no reason. FilePrint is one of the actions listed as not built.
  EXPECT_EQ(UnbuiltReason(TActionId::WordWrap), std::nullopt);
  EXPECT_EQ(UnbuiltReason(TActionId::FileNew), std::nullopt);
  EXPECT_NE(UnbuiltReason(TActionId::FilePrint), std::nullopt);
}

}  // namespace
}  // namespace velmora::commands

// TDMVelmora: the commands on screen. Holds one QAction per command, made from the action table, and the
// popup menus and toolbars as views of those actions; runs every command through the dispatcher; and
// applies the enabling rules in one pass queued after the state changed (a page switch, a selection, a
// clip, a mode), never on a polling timer.
#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "commands/CommandDispatcher.h"
#include "commands/MenuLayout.h"
#include "platform/TrayIcon.h"

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace velmora::shell {
class TVelmoraPrefs;
}

namespace velmora::commands::qt {

class TDMVelmora : public QObject {
  Q_OBJECT

 public:
  // The dispatcher must outlive the object.
  explicit TDMVelmora(TCommandDispatcher& dispatcher, QObject* parent = nullptr);
  ~TDMVelmora() override;

  TCommandDispatcher& Dispatcher() { return FDispatcher; }
  QAction* Action(TActionId id) const { return FActions[Index(id)]; }
  // The actions whose keys work window-wide: add them to the window. The four that only show a global
  // hotkey are not among them.
  QList<QAction*> ShortcutActions() const;

  // The popup menu, made on first use and kept. The reopen menus start with one disabled line and are
  // filled by the collection file commands.
  QMenu* Menu(TMenuId menu);
  // A toolbar showing the actions of the table, owned by Parent; it follows the toolbar icon size.
  QToolBar* MakeToolBar(TToolBarId toolBar, QWidget* parent);
  // 24 or 16 pixel toolbar pictures.
  void SetLargeToolbarIcons(bool large);
  int ToolbarIconSize() const { return FLargeIcons ? 24 : 16; }

  // Pushes the preferences into the commands: the global hotkeys the menus show.
  void ApplyPrefs(const shell::TVelmoraPrefs& prefs);
  // Sets a hint at run time; the two parts stay apart whatever they hold.
  void SetHint(TActionId id, const QString& toolTip, const QString& statusText);

  // Asks for an update pass on the event loop; several requests before it runs make one pass.
  void QueueUpdate();
  // Applies the rules now.
  void UpdateNow();
  int UpdatePasses() const { return FUpdatePasses; }

  // Runs a command through the dispatcher and shows the states that follow.
  TRunResult Run(TActionId id);
  // The same with a handler of its own in the place of the command's (a drop-down item's choice).
  TRunResult Run(TActionId id, const std::function<void()>& handler);
  // Gives the toolbar buttons of the command, made already or later, a drop-down arrow opening Menu.
  void SetDropDown(TActionId id, QMenu* menu);

  // The tray icon's menu as items, and the item the user chose there.
  std::vector<platform::TTrayMenuItem> TrayMenuItems();
  void TrayMenuItemChosen(int id);

 signals:
  // An update pass has applied new states (the tray menu follows).
  void updated();

 private:
  // An item that shows an action under another caption or picture; it follows the action's state.
  struct TAlias {
    TActionId Id;
    QAction* Item;
  };

  void MakeActions();
  QMenu* BuildMenu(TMenuId menu);
  QAction* MenuItem(const TMenuEntry& entry);
  void SetCaption(TActionId id, platform::TShortCut displayedHotkey);
  void AttachDropDown(QToolBar& bar, TActionId id, QMenu* menu);

  TCommandDispatcher& FDispatcher;
  std::array<QAction*, kActionCount> FActions{};
  std::array<std::unique_ptr<QMenu>, kMenuCount> FMenus;
  std::vector<TAlias> FAliases;
  std::vector<std::pair<TActionId, QPointer<QMenu>>> FDropDowns;
  std::vector<QPointer<QToolBar>> FToolBars;
  bool FLargeIcons = false;
  bool FUpdateQueued = false;
  int FUpdatePasses = 0;
};

}  // namespace velmora::commands::qt

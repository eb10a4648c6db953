/*
 * Makes one QAction for each row of the action table and sends every trigger through the command
 * dispatcher. After each run, or on a queued pass, it refreshes the enabled and checked states
 * from the dispatcher's snapshot. Menus are built on first request and cached by menu id. Menu
 * entries with their own caption or picture get alias actions, which each refresh keeps in step.
 * Toolbars are remembered, so icon sizes and drop-downs set later still reach them. The tray menu
 * is rendered from the tray popup's entries, using index + 1 for commands and kTrayReopenBase +
 * position for reopen items; TrayMenuItemChosen decodes both.
 */
#include "commands/qt/DMVelmora.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "commands/ActionTable.h"
#include "commands/DisplayedHotkeys.h"
#include "commands/qt/ActionIcons.h"
#include "components/qt/HelpRequest.h"
#include "shell/VelmoraPrefs.h"

namespace velmora::commands::qt {

namespace {

// Tray menu ids: the commands by index + 1, the reopen entries after them.
constexpr int kTrayReopenBase = 1000;

// Only these actions become checkable, and UpdateNow copies the checked flag only into checkable
// actions, so a toggle command missing from this list never shows its state.
constexpr TActionId kCheckable[] = {TActionId::SequencePasteUp, TActionId::SequencePasteDown,
                                    TActionId::AutoAppend,      TActionId::Filter,
                                    TActionId::ClipSort,        TActionId::Main,
                                    TActionId::Tower,           TActionId::AlwaysVisible,
                                    TActionId::LiveSpell,       TActionId::WordWrap};

// Text of the disabled placeholder item in a menu that has no table entries.
constexpr char kNoRecentCollections[] = "No recently opened Velmora Collections";

// Builds from the view's pointer and size, so the view need not be null-terminated.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ShortCutText(platform::TShortCut shortCut) {
  return QString::fromStdString(platform::ShortCutToText(shortCut));
}

}  // namespace

TDMVelmora::TDMVelmora(TCommandDispatcher& dispatcher, QObject* parent)
    : QObject(parent), FDispatcher(dispatcher) {
  // The icon theme paths must be in place before MakeActions asks for the first themed icon.
  InstallIconThemeFallback();
  MakeActions();
}

TDMVelmora::~TDMVelmora() = default;

void TDMVelmora::MakeActions() {
  // FActions is indexed by Index(id), so each table row fills its own slot; the trigger lambda
  // captures the id, not the action.
  for (const TActionInfo& info : ActionTable()) {
    auto* action = new QAction(FromView(info.Caption), this);
    action->setObjectName(FromView(info.Name));
    action->setToolTip(FromView(info.ToolTip));
    action->setStatusTip(FromView(StatusTextOf(info)));
    action->setIcon(PictureIcon(info.ImageIndex));
    // A zero shortcut means none; any other goes through its text form in PortableText and works
    // only within the action's window.
    if (info.ShortCut != 0) {
      action->setShortcut(QKeySequence::fromString(ShortCutText(info.ShortCut), QKeySequence::PortableText));
      action->setShortcutContext(Qt::WindowShortcut);
    }
    const TActionId id = info.Id;
    connect(action, &QAction::triggered, this, [this, id] { Run(id); });
    components::qt::SetHelpAction(action, static_cast<int>(Index(id)));
    FActions[Index(id)] = action;
  }
  for (TActionId id : kCheckable)
    Action(id)->setCheckable(true);
  // Nothing is enabled before the first pass has looked at the state.
  for (QAction* action : FActions)
    action->setEnabled(false);
}

// Only actions that MakeActions gave a nonzero shortcut qualify; the tab text added by SetCaption
// is not a shortcut.
QList<QAction*> TDMVelmora::ShortcutActions() const {
  QList<QAction*> actions;
  for (QAction* action : FActions) {
    if (!action->shortcut().isEmpty())
      actions.append(action);
  }
  return actions;
}

void TDMVelmora::SetCaption(TActionId id, platform::TShortCut displayedHotkey) {
  // The hotkey is text after a tab, which menus show in their shortcut column: it is never a key of the
  // program's own, which would take the key away from the desktop's grab.
  QString caption = FromView(ActionInfo(id).Caption);
  // A zero hotkey leaves the plain caption; otherwise the caption, a tab and the key's text form
  // the menu text.
  if (displayedHotkey != 0)
    caption += '\t' + ShortCutText(displayedHotkey);
  Action(id)->setText(caption);
}

void TDMVelmora::ApplyPrefs(const shell::TVelmoraPrefs& prefs) {
  // DisplayedHotkeys gives one hotkey for each entry of kHotkeyDisplayActions, matched by
  // position.
  const auto hotkeys = DisplayedHotkeys(prefs);
  for (size_t index = 0; index < kHotkeyDisplayActions.size(); ++index)
    SetCaption(kHotkeyDisplayActions[index], hotkeys[index]);
  SetLargeToolbarIcons(prefs.LargeToolbarIcons);
  // Emitted even though no enabled state changed, because captions and icon sizes did.
  emit updated();
}

void TDMVelmora::SetHint(TActionId id, const QString& toolTip, const QString& statusText) {
  Action(id)->setToolTip(toolTip);
  // An empty status text falls back to the tooltip.
  Action(id)->setStatusTip(statusText.isEmpty() ? toolTip : statusText);
}

QMenu* TDMVelmora::Menu(TMenuId menu) {
  // A reference into the cache, so the built menu is stored in place and every later call returns
  // the same QMenu.
  std::unique_ptr<QMenu>& slot = FMenus[static_cast<size_t>(menu)];
  if (!slot)
    slot.reset(BuildMenu(menu));
  return slot.get();
}

QMenu* TDMVelmora::BuildMenu(TMenuId menu) {
  const TMenuEntry& described = SubmenuEntry(menu);
  // The menu has no parent; FMenus owns it through the unique_ptr.
  auto* result = new QMenu(FromView(described.Caption));
  result->setObjectName(QString("Popup%1").arg(static_cast<int>(menu)));
  result->setIcon(PictureIcon(described.ImageIndex));
  result->menuAction()->setStatusTip(FromView(described.Hint));
  result->menuAction()->setToolTip(FromView(described.Hint));
  // Hints go to the status bar and to the submenu's own action, not to tooltips inside the menu.
  result->setToolTipsVisible(false);
  const std::span<const TMenuEntry> entries = MenuEntries(menu);
  if (entries.empty()) {
    // Filled at run time from the reopen list; until then it says why it is empty.
    QAction* none = result->addAction(tr(kNoRecentCollections));
    none->setEnabled(false);
    return result;
  }
  for (const TMenuEntry& entry : entries) {
    switch (entry.Kind) {
      case TMenuEntry::TKind::Separator:
        result->addSeparator();
        break;
      case TMenuEntry::TKind::Submenu:
        // Recursion goes through Menu, so a submenu shared by several menus is built once and the
        // same QMenu is added to each of them.
        result->addMenu(Menu(entry.Submenu));
        break;
      case TMenuEntry::TKind::Action: {
        QAction* item = MenuItem(entry);
        result->addAction(item);
        // An item with a help context of its own (the action is shared with other menus) keeps it on
        // the menu, where F1 over the item looks first.
        if (entry.HelpContext != 0)
          components::qt::SetMenuItemHelpContext(result, item, entry.HelpContext);
        if (entry.Default)
          result->setDefaultAction(item);
        break;
      }
    }
  }
  return result;
}

QAction* TDMVelmora::MenuItem(const TMenuEntry& entry) {
  QAction* action = Action(entry.Action);
  // An entry with neither a caption nor a picture shares the main action, whose state UpdateNow
  // already sets.
  if (entry.Caption.empty() && entry.ImageIndex == kNoImage)
    return action;
  // Another caption or picture for this menu: an item of its own that runs the same command.
  auto* alias = new QAction(entry.Caption.empty() ? action->text() : FromView(entry.Caption), this);
  // Fields the entry leaves empty are copied from the main action as it is now; a later SetCaption
  // changes only the main action.
  alias->setIcon(entry.ImageIndex == kNoImage ? action->icon() : PictureIcon(entry.ImageIndex));
  alias->setToolTip(action->toolTip());
  alias->setStatusTip(action->statusTip());
  // Starts from the action's current state; from then on UpdateNow refreshes it through FAliases.
  alias->setEnabled(action->isEnabled());
  const TActionId id = entry.Action;
  connect(alias, &QAction::triggered, this, [this, id] { Run(id); });
  components::qt::SetHelpAction(alias, static_cast<int>(Index(id)));
  FAliases.push_back({id, alias});
  return alias;
}

QToolBar* TDMVelmora::MakeToolBar(TToolBarId toolBar, QWidget* parent) {
  auto* bar = new QToolBar(parent);
  bar->setObjectName(QString("ToolBar%1").arg(static_cast<int>(toolBar)));
  bar->setIconSize(QSize(ToolbarIconSize(), ToolbarIconSize()));
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  for (const TToolButton& button : ToolBarButtons(toolBar)) {
    switch (button.Kind) {
      case TToolButton::TKind::Separator:
        bar->addSeparator();
        break;
      case TToolButton::TKind::Action: {
        bar->addAction(Action(button.Action));
        // The table's drop-down is attached first, then any menus given earlier to SetDropDown, so
        // toolbars made after SetDropDown get them too; a later menu for the same id replaces the
        // earlier one.
        if (button.HasMenu)
          AttachDropDown(*bar, button.Action, Menu(button.Menu));
        for (const auto& [id, menu] : FDropDowns) {
          if (id == button.Action && menu)
            AttachDropDown(*bar, id, menu);
        }
        break;
      }
      case TToolButton::TKind::MenuButton: {
        QMenu* menu = Menu(button.Menu);
        bar->addAction(menu->menuAction());
        auto* widget = qobject_cast<QToolButton*>(bar->widgetForAction(menu->menuAction()));
        // InstantPopup opens the menu on any press, because the button runs no command of its own.
        widget->setPopupMode(QToolButton::InstantPopup);
        break;
      }
    }
  }
  // Kept as a QPointer so that toolbars deleted by their parent are skipped by later passes.
  FToolBars.emplace_back(bar);
  return bar;
}

void TDMVelmora::AttachDropDown(QToolBar& bar, TActionId id, QMenu* menu) {
  auto* widget = qobject_cast<QToolButton*>(bar.widgetForAction(Action(id)));
  // The action may not be on this toolbar, in which case there is no button to attach to.
  if (widget == nullptr)
    return;
  widget->setMenu(menu);
  widget->setPopupMode(QToolButton::MenuButtonPopup);
}

void TDMVelmora::SetDropDown(TActionId id, QMenu* menu) {
  // Remembered for toolbars made later, where MakeToolBar attaches it again.
  FDropDowns.emplace_back(id, menu);
  for (const QPointer<QToolBar>& bar : FToolBars) {
    if (bar)
      AttachDropDown(*bar, id, menu);
  }
}

void TDMVelmora::SetLargeToolbarIcons(bool large) {
  FLargeIcons = large;
  const QSize size(ToolbarIconSize(), ToolbarIconSize());
  for (const QPointer<QToolBar>& bar : FToolBars) {
    // Only toolbars whose size differs are resized.
    if (bar && bar->iconSize() != size)
      bar->setIconSize(size);
  }
}

void TDMVelmora::QueueUpdate() {
  // Merges requests: any number of calls before the event loop runs give a single pass.
  if (FUpdateQueued)
    return;
  FUpdateQueued = true;
  QTimer::singleShot(0, this, [this] {
    // UpdateNow clears the flag, so if a run refreshes the states directly before the timer fires,
    // the queued pass does nothing.
    if (FUpdateQueued)
      UpdateNow();
  });
}

void TDMVelmora::UpdateNow() {
  FUpdateQueued = false;
  ++FUpdatePasses;
  const TActionStates states = FDispatcher.States();
  for (size_t index = 0; index < kActionCount; ++index) {
    QAction* action = FActions[index];
    action->setEnabled(states.Enabled[index]);
    if (action->isCheckable())
      action->setChecked(states.Checked[index]);
  }
  // Aliases take the state of the command they run.
  for (const TAlias& alias : FAliases)
    alias.Item->setEnabled(states.IsEnabled(alias.Id));
  // A drop-down of commands is open only when one of them is.
  for (TMenuId menu : {TMenuId::PopupText, TMenuId::PopupTextAll, TMenuId::PopupTextClipboard,
                       TMenuId::PopupCase, TMenuId::PopupFormat}) {
    const std::unique_ptr<QMenu>& built = FMenus[static_cast<size_t>(menu)];
    if (!built)
      continue;
    // If every action entry of PopupCase is disabled, the menu's own action is disabled and the
    // submenu cannot open; separators and submenus never count as enabled.
    bool any = false;
    for (const TMenuEntry& entry : MenuEntries(menu))
      any = any || (entry.Kind == TMenuEntry::TKind::Action && states.IsEnabled(entry.Action));
    built->menuAction()->setEnabled(any);
  }
  emit updated();
}

TRunResult TDMVelmora::Run(TActionId id) {
  // Every run is followed at once by a full refresh, so the states never lag one command behind.
  const TRunResult result = FDispatcher.Execute(id);
  UpdateNow();
  return result;
}

TRunResult TDMVelmora::Run(TActionId id, const std::function<void()>& handler) {
  // Same as above, but the dispatcher is given the handler to run.
  const TRunResult result = FDispatcher.Execute(id, handler);
  UpdateNow();
  return result;
}

std::vector<platform::TTrayMenuItem> TDMVelmora::TrayMenuItems() {
  std::vector<platform::TTrayMenuItem> items;
  for (const TMenuEntry& entry : MenuEntries(TMenuId::PopupTray)) {
    switch (entry.Kind) {
      case TMenuEntry::TKind::Separator:
        items.push_back(platform::TTrayMenuItem::MakeSeparator());
        break;
      case TMenuEntry::TKind::Action: {
        const QAction* action = Action(entry.Action);
        // The id is the action's index + 1, which keeps 0 free; the caption carries any hotkey
        // text that SetCaption added.
        items.push_back({static_cast<int>(Index(entry.Action)) + 1,
                         action->text().toStdString(),
                         action->isEnabled(),
                         action->isChecked(),
                         entry.Default,
                         false,
                         {}});
        break;
      }
      case TMenuEntry::TKind::Submenu: {
        QMenu* menu = Menu(entry.Submenu);
        platform::TTrayMenuItem submenu;
        submenu.Caption = menu->title().toStdString();
        // Open even when the list is empty, so the user reads why there is nothing to reopen.
        submenu.Enabled = true;
        // The position counts separators too, so it matches the index into the menu's actions()
        // that TrayMenuItemChosen uses.
        int position = 0;
        for (const QAction* each : menu->actions()) {
          if (each->isSeparator()) {
            submenu.Children.push_back(platform::TTrayMenuItem::MakeSeparator());
          } else {
            // Reopen items get kTrayReopenBase + position and are never checked or default.
            submenu.Children.push_back({kTrayReopenBase + position,
                                        each->text().toStdString(),
                                        each->isEnabled(),
                                        false,
                                        false,
                                        false,
                                        {}});
          }
          ++position;
        }
        items.push_back(std::move(submenu));
        break;
      }
    }
  }
  return items;
}

void TDMVelmora::TrayMenuItemChosen(int id) {
  // Ids 1 to kActionCount are the command ids made by TrayMenuItems.
  if (id >= 1 && id <= static_cast<int>(kActionCount)) {
    Run(static_cast<TActionId>(id - 1));
    return;
  }
  // Any other id is taken as a position in the reopen menu; out-of-range ids and disabled items,
  // such as the empty-list placeholder, do nothing.
  const QList<QAction*> reopen = Menu(TMenuId::PopupReopen)->actions();
  const int position = id - kTrayReopenBase;
  if (position >= 0 && position < reopen.size() && reopen[position]->isEnabled())
    reopen[position]->trigger();
}

}  // namespace velmora::commands::qt

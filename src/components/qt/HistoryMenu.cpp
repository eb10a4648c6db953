/*
 * Keeps any number of QMenus showing the entries of one THistoryList. The list's change callback
 * rebuilds every menu, and each menu is also rebuilt just before it shows. A rebuild keeps the
 * first FMinMenuCount actions, which are the owner's own, and replaces the rest with items from
 * BuildHistoryMenuItems. Menus are held through QPointer, so menus deleted elsewhere are dropped
 * instead of used. The destructor clears the list's callback, so the list does not call back into
 * a destroyed menu object.
 */
#include "components/qt/HistoryMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "components/qt/FormHistoryMenu.h"

namespace velmora::components::qt {

THistoryMenu::THistoryMenu(THistoryList& list, THistoryMenuTexts texts, QObject* parent)
    : QObject(parent), FList(list), FTexts(std::move(texts)) {
  FList.SetOnChange([this] { RebuildAll(); });
}

THistoryMenu::~THistoryMenu() {
  FList.SetOnChange(nullptr);
}

void THistoryMenu::SetTexts(THistoryMenuTexts texts) {
  FTexts = std::move(texts);
  RebuildAll();
}

void THistoryMenu::SetLimits(THistoryMenuLimits limits) {
  FLimits = limits;
  RebuildAll();
}

void THistoryMenu::SetMinMenuCount(int count) {
  // A negative count is treated as zero, which keeps none of the menu's own actions.
  FMinMenuCount = std::max(count, 0);
  RebuildAll();
}

void THistoryMenu::AddMenu(QMenu* menu) {
  FMenus.emplace_back(menu);
  // Rebuilding before every show catches list changes the callback did not report.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { RebuildMenu(menu); });
  RebuildMenu(menu);
}

void THistoryMenu::RemoveMenu(QMenu* menu) {
  // Also drops any menus that were deleted in the meantime.
  std::erase_if(FMenus, [menu](const QPointer<QMenu>& held) { return held == menu || held.isNull(); });
  disconnect(menu, nullptr, this, nullptr);
}

void THistoryMenu::RebuildMenu(QMenu* menu) {
  // The actions go later, not at once: the one being triggered may be what changed the list.
  const QList<QAction*> actions = menu->actions();
  for (int i = FMinMenuCount; i < actions.size(); ++i) {
    menu->removeAction(actions[i]);
    // Only actions owned by the menu are deleted; actions owned by others are just removed from
    // it.
    if (actions[i]->parent() == menu)
      actions[i]->deleteLater();
  }
  for (const THistoryMenuItem& item : BuildHistoryMenuItems(FList, FTexts, FLimits)) {
    if (item.Kind == THistoryMenuItemKind::Separator) {
      menu->addSeparator();
      continue;
    }
    auto* action = new QAction(QString::fromStdString(item.Caption), menu);
    action->setStatusTip(QString::fromStdString(item.Hint));
    action->setEnabled(item.Enabled);
    switch (item.Kind) {
      case THistoryMenuItemKind::Entry:
        // The whole entry as the tooltip: the caption may be shortened.
        action->setToolTip(QString::fromStdString(FList.Item(item.Index)));
        if (OnGetIcon)
          action->setIcon(OnGetIcon(item.Index));
        // The index is captured by value, so each action opens the entry it was built for.
        connect(action, &QAction::triggered, this, [this, index = item.Index] {
          if (OnHistory)
            OnHistory(index);
        });
        break;
      case THistoryMenuItemKind::Maintain:
        connect(action, &QAction::triggered, this, [this, menu] {
          if (OnMaintain)
            OnMaintain();
          else
            Maintain(menu->parentWidget() != nullptr ? menu->parentWidget()->window() : nullptr);
        });
        break;
      case THistoryMenuItemKind::Freshen:
        connect(action, &QAction::triggered, this, [this] { FList.Freshen(); });
        break;
      case THistoryMenuItemKind::Clear:
        connect(action, &QAction::triggered, this, [this] { FList.Clear(); });
        break;
      case THistoryMenuItemKind::Empty:
      case THistoryMenuItemKind::Separator:
        break;
    }
    menu->addAction(action);
  }
  menu->setToolTipsVisible(true);
}

void THistoryMenu::Maintain(QWidget* parent) {
  // Modal, on the stack: accept writes the reordered list back, and the list's callback then
  // rebuilds the menus.
  TFormHistoryMenu form(*this, parent);
  form.exec();
}

void THistoryMenu::RebuildAll() {
  std::erase_if(FMenus, [](const QPointer<QMenu>& menu) { return menu.isNull(); });
  for (const QPointer<QMenu>& menu : FMenus)
    RebuildMenu(menu);
}

}  // namespace velmora::components::qt

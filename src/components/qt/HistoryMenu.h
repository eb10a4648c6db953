// THistoryMenu: shows a history list in one or more menus (a toolbar button's drop-down, a submenu of the
// tray menu): one item per entry, newest first, with the accelerators 0 to F, then Maintain List, Remove
// Obsolete and Remove All when their texts are set. The menus are rebuilt whenever the list changes and
// each time one opens. Without an OnMaintain handler, Maintain List opens the "Maintain History List"
// dialog on the list.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "components/HistoryList.h"
#include "components/HistoryMenuItems.h"

class QMenu;
class QWidget;

namespace velmora::components::qt {

class THistoryMenu final : public QObject {
  Q_OBJECT

 public:
  // The list must outlive this object.
  THistoryMenu(THistoryList& list, THistoryMenuTexts texts, QObject* parent = nullptr);
  ~THistoryMenu() override;

  THistoryList& List() { return FList; }
  const THistoryMenuTexts& Texts() const { return FTexts; }
  void SetTexts(THistoryMenuTexts texts);
  void SetLimits(THistoryMenuLimits limits);
  // The first Count actions of every menu are the owner's own and stay.
  void SetMinMenuCount(int count);
  int MinMenuCount() const { return FMinMenuCount; }

  // Shows the list in Menu too (the menu must outlive this object or be removed first).
  void AddMenu(QMenu* menu);
  void RemoveMenu(QMenu* menu);
  void RebuildMenu(QMenu* menu);

  // Events: an entry was chosen (its index); Maintain List; the entries chosen in the maintain dialog to be
  // opened (with the dialog as parent for messages); an entry's icon.
  std::function<void(int index)> OnHistory;
  std::function<void()> OnMaintain;
  std::function<void(const std::vector<THistoryEntry>& entries, QWidget* dialog)> OnMaintainOpen;
  std::function<QIcon(int index)> OnGetIcon;
  // Whether the maintain dialog may open several entries at once (it may by default).
  bool MaintainOpensSeveral() const { return FMaintainOpensSeveral; }
  void SetMaintainOpensSeveral(bool several) { FMaintainOpensSeveral = several; }
  // The caption of the maintain dialog's one column, e.g. "Velmora Collection".
  const QString& MaintainColumnCaption() const { return FMaintainColumnCaption; }
  void SetMaintainColumnCaption(const QString& caption) { FMaintainColumnCaption = caption; }

  // Runs the maintain dialog on the list, with Parent as its parent window.
  void Maintain(QWidget* parent);

 private:
  void RebuildAll();

  THistoryList& FList;
  THistoryMenuTexts FTexts;
  THistoryMenuLimits FLimits;
  int FMinMenuCount = 0;
  bool FMaintainOpensSeveral = true;
  QString FMaintainColumnCaption;
  std::vector<QPointer<QMenu>> FMenus;
};

}  // namespace velmora::components::qt

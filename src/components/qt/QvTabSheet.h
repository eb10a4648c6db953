// The sheet of one page: a borderless panel over the page control's client area that holds the page's
// content, shown only while its tab is active, and that remembers which of its controls had the focus.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "components/QvPage.h"

namespace velmora::components::qt {

class TQvTabSheetWidget final : public QWidget, public TQvTabSheet {
  Q_OBJECT

 public:
  // Content (may be null) fills the sheet and becomes its child.
  TQvTabSheetWidget(QWidget* content, QWidget* parent);
  ~TQvTabSheetWidget() override;

  QWidget* Content() const { return FContent; }
  // The control that gets the focus when the page is shown.
  QWidget* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(QWidget* control) { FActiveControl = control; }
  // The page's own popup menu for a right click on its tab; not owned.
  QMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }

  // Called from the destructor, while the sheet is still whole, so the page control can drop the page.
  void SetOnDestroyed(std::function<void(TQvTabSheetWidget*)> handler) { FOnDestroyed = std::move(handler); }

  void ShowSheet() override { show(); }
  void HideSheet() override { hide(); }
  void StoreActiveControl() override;
  void FocusActiveControl() override;

 private:
  QPointer<QWidget> FContent;
  QPointer<QWidget> FActiveControl;
  QPointer<QMenu> FPopupMenu;
  std::function<void(TQvTabSheetWidget*)> FOnDestroyed;
};

}  // namespace velmora::components::qt

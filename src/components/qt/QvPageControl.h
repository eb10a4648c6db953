// The page control as a widget: a strip of tabs drawn by the control itself (scroll buttons, a tab list,
// colours per tab) above (or below) the sheets of its pages. It paints what its model lays out and forwards
// the mouse and keys to it; the model decides.
//
// Keys: Ctrl+Tab and Ctrl+Shift+Tab select the next and previous page, Alt+1 ... Alt+9 and Alt+0 pages 1 to
// 10, anywhere in the window. With the focus on the strip, Left and Right, Home and End move through the
// tabs, Down opens the tab list and the menu key (or Shift+F10) the tab's menu.
#pragma once

#include <QList>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "components/QvPage.h"
#include "components/qt/QtRepeatTimer.h"
#include "components/qt/QtSystemColors.h"
#include "components/qt/QtTabMeasurer.h"
#include "components/qt/QvTabSheet.h"

namespace velmora::components::qt {

class TQvPageControl : public QWidget, private TQvTabControlHost {
  Q_OBJECT

 public:
  // A Timer for the auto-repeat may be handed in (tests drive a fake one); by default a QTimer.
  explicit TQvPageControl(QWidget* parent = nullptr, std::unique_ptr<platform::TRepeatTimer> timer = nullptr);
  ~TQvPageControl() override;

  // Every property and operation of the strip: colours, hints, shortcuts, captions, scrolling.
  components::TQvPageControl& Model() { return *FModel; }
  const components::TQvPageControl& Model() const { return *FModel; }

  // ---- Pages ----
  // Adds a page with Content (which becomes the sheet's child; may be null) at Index (the end for -1).
  TQvTabPage* AddPage(const QString& caption, QWidget* content = nullptr, int index = -1);
  // The same for a page object of the caller's own kind.
  TQvTabPage* InsertPage(std::unique_ptr<TQvTabPage> page, QWidget* content = nullptr, int index = -1);
  // Removes the page and destroys its sheet with the content.
  void RemovePage(TQvTabPage* page);
  void MovePage(TQvTabPage* page, int index) { FModel->MoveTab(page, index); }
  int PageCount() const { return FModel->TabCount(); }
  TQvTabPage* Page(int index) const { return FModel->Pages(index); }
  int IndexOf(const TQvTabPage* page) const { return FModel->IndexOf(page); }
  // The page whose sheet holds Widget; none for a widget outside the pages.
  TQvTabPage* PageOf(const QWidget* widget) const;

  TQvTabPage* ActivePage() const { return FModel->ActivePage(); }
  int ActiveIndex() const { return FModel->ActiveIndex(); }
  // Selects a page with the change signals; a disabled page is refused.
  bool SetActivePage(TQvTabPage* page) { return FModel->SelectIndex(IndexOf(page)) || page == ActivePage(); }
  bool SetActiveIndex(int index) { return FModel->SelectIndex(index) || index == ActiveIndex(); }

  // Caption and hint as Qt strings; the hint's short part is the tooltip, its long part the status text.
  void SetCaption(TQvTabPage* page, const QString& caption) { page->SetCaption(caption.toStdString()); }
  void SetHint(TQvTabPage* page, const QString& hint) { page->SetHint(hint.toStdString()); }
  // One colour of the page's tab (the rest follow the strip's colours until set).
  void SetPageColor(TQvTabPage* page, TTabColorRole role, const QColor& color);

  TQvTabSheetWidget* Sheet(const TQvTabPage* page) const;
  // The control that gets the focus when the page is shown again.
  void SetActiveControl(TQvTabPage* page, QWidget* control);
  // Popup menus (not owned): the page's own for a right click on its tab, the default one for tabs without
  // their own, and the strip's for a right click beside the tabs.
  void SetPagePopupMenu(TQvTabPage* page, QMenu* menu);
  void SetDefaultPopupMenu(QMenu* menu) { FDefaultPopupMenu = menu; }
  void SetStripPopupMenu(QMenu* menu) { FStripPopupMenu = menu; }

  // Images the tabs show by their ImageIndex, all of one size.
  void SetImages(const QList<QPixmap>& images);
  // Draws over the strip's background before the tabs.
  void SetPaintBackground(std::function<void(QPainter&, const QRect&)> paint) {
    FPaintBackground = std::move(paint);
  }

  // What lies at Point: a tab index, or one of the hit codes of the model.
  int TabAt(const QPoint& point) const { return FModel->TabAtPos(point.x(), point.y()); }
  // A key the window sees before its controls; the control also sees the keys of its window itself.
  bool HandleShortCut(const QKeyEvent& event);
  void ShowTabList() { FModel->ShowTabList(); }
  // The window menu: when it opens, up to 10 pages around the visible ones are listed after its own items
  // (with their images when UseImages). Not owned.
  void SetWindowMenu(QMenu* menu, bool useImages = false);
  // The open tab list, for tests and automation; none while it is closed.
  QMenu* TabListMenu() const {
    return FTabListMenu && FTabListMenu->isVisible() ? FTabListMenu.data() : nullptr;
  }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // Before the active page changes; clearing *allowChange keeps the active page.
  void Changing(velmora::components::TQvTabPage* newPage, bool* allowChange);
  void Changed(int oldIndex);
  void TabListChanged();
  // The long part of the hint under the mouse, for the status bar.
  void StatusHintChanged(const QString& longHint);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // TQvTabControlHost
  void Repaint() override { update(); }
  void StripChanged() override {
    PlaceSheets();
    updateGeometry();
  }
  void ShowTabPopupMenu(int tabIndex, int x, int y) override;
  void ShowControlPopupMenu(int x, int y) override;
  void ShowTabList(const TTabList& list) override;
  void HintChanged(const std::string& hint) override;

  void PlaceSheets();
  // Adds an action per entry of List to Menu; choosing one calls OnChoose with the entry's index once the
  // menu has closed.
  void AddTabListActions(QMenu& menu, const TTabList& list, bool withImages,
                         std::function<void(int)> onChoose);
  void FillWindowMenu();
  void PaletteChanged();
  void SheetDestroyed(TQvTabSheetWidget* sheet);
  void PaintTab(QPainter& painter, int index);
  void PaintButtons(QPainter& painter);

  TQtSystemColors FSystemColors;
  TQtTabMeasurer FMeasurer{*this};
  std::unique_ptr<platform::TRepeatTimer> FTimer;
  std::unique_ptr<components::TQvPageControl> FModel;
  QList<QPixmap> FImages;
  QPointer<QMenu> FDefaultPopupMenu;
  QPointer<QMenu> FStripPopupMenu;
  QPointer<QMenu> FTabListMenu;
  QPointer<QMenu> FWindowMenu;
  QList<QPointer<QAction>> FWindowMenuActions;
  bool FWindowMenuUseImages = false;
  int FWindowMenuFirst = -1;  // the first page of the window menu while paging; -1 to centre it
  std::function<void(QPainter&, const QRect&)> FPaintBackground;
  bool FDestroying = false;
};

}  // namespace velmora::components::qt

// The page control widget: its pages and sheets, and the mouse, keys, focus, palette and popups it forwards
// to the model.
#include "components/qt/QvPageControl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>
#include <memory>

#include "components/HintText.h"
#include "components/QvTabList.h"
#include "editor/qt/QtKeys.h"

namespace velmora::components::qt {

namespace {

// Back, forward and any other button give nullopt. Presses with those buttons go to QWidget's
// default handling, and their releases are ignored.
std::optional<TMouseButton> ModelButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return TMouseButton::Left;
    case Qt::RightButton:
      return TMouseButton::Right;
    case Qt::MiddleButton:
      return TMouseButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The model keeps references to FMeasurer and the timer, so both must outlive it; the destructor
// therefore resets FModel explicitly. A null timer argument gets a TQtRepeatTimer.
TQvPageControl::TQvPageControl(QWidget* parent, std::unique_ptr<platform::TRepeatTimer> timer)
    : QWidget(parent),
      FSystemColors(palette()),
      FTimer(timer ? std::move(timer) : std::make_unique<TQtRepeatTimer>()) {
  FModel = std::make_unique<components::TQvPageControl>(FMeasurer, *FTimer);
  FModel->SetHost(this);
  FModel->SetSystemColors(FSystemColors);
  // A tab as wide as about 30 average characters at most; longer captions are shortened.
  FModel->SetMaximalTabWidth(30 * fontMetrics().averageCharWidth());
  // dynamic_cast gives null for a tab that is not a TQvTabPage. allowChange is passed by pointer
  // so a connected slot can veto the change.
  FModel->OnChanging = [this](TQvTab* newTab, bool& allowChange) {
    emit Changing(dynamic_cast<TQvTabPage*>(newTab), &allowChange);
  };
  FModel->OnChange = [this](int oldIndex) { emit Changed(oldIndex); };
  // updateGeometry is needed because sizeHint depends on the tabs' total width.
  FModel->OnTabListChanged = [this] {
    updateGeometry();
    emit TabListChanged();
  };
  setMouseTracking(true);
  // TabFocus lets the strip get focus only through the Tab key, not through a click.
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover, false);
  // This filter on the whole application sees key presses for every widget before they arrive;
  // eventFilter limits it to this window.
  qApp->installEventFilter(this);
}

// FDestroying makes SheetDestroyed do nothing, and the filter is removed first, so no event
// reaches a model that is being torn down.
TQvPageControl::~TQvPageControl() {
  FDestroying = true;
  qApp->removeEventFilter(this);
  // The sheets die with this widget's children, after the model: they must not call back.
  for (int i = 0; i < PageCount(); ++i)
    if (TQvTabSheetWidget* sheet = Sheet(Page(i)))
      sheet->SetOnDestroyed(nullptr);
  // The model goes before QWidget's destructor deletes the child sheets.
  FModel.reset();
}

TQvTabPage* TQvPageControl::AddPage(const QString& caption, QWidget* content, int index) {
  auto page = std::make_unique<TQvTabPage>();
  page->SetCaption(caption.toStdString());
  return InsertPage(std::move(page), content, index);
}

// The sheet is a child of this control and is sized to the current client area. The model takes
// ownership of the page and returns the pointer it stores.
TQvTabPage* TQvPageControl::InsertPage(std::unique_ptr<TQvTabPage> page, QWidget* content, int index) {
  auto* sheet = new TQvTabSheetWidget(content, this);
  sheet->SetOnDestroyed([this](TQvTabSheetWidget* destroyed) { SheetDestroyed(destroyed); });
  const TTabRect area = FModel->ClientAreaRect();
  sheet->setGeometry(area.Left, area.Top, area.Width(), area.Height());
  page->SetSheet(sheet);
  return static_cast<TQvTabPage*>(FModel->InsertTab(std::move(page), index));
}

// A page this control does not hold is ignored. The sheet's callback is cleared before deleting
// it, so the tab is not deleted a second time through SheetDestroyed.
void TQvPageControl::RemovePage(TQvTabPage* page) {
  if (IndexOf(page) < 0)
    return;
  TQvTabSheetWidget* sheet = Sheet(page);
  if (sheet)
    sheet->SetOnDestroyed(nullptr);
  FModel->DeleteTab(page);
  delete sheet;
}

// A sheet deleted from outside removes its tab. The page's sheet pointer is cleared first because
// it already dangles.
void TQvPageControl::SheetDestroyed(TQvTabSheetWidget* sheet) {
  if (FDestroying)
    return;
  for (int i = 0; i < PageCount(); ++i) {
    if (Page(i)->Sheet() == sheet) {
      Page(i)->SetSheet(nullptr);
      FModel->DeleteTab(Page(i));
      return;
    }
  }
}

// Finds the page whose sheet is the widget itself or contains it. Returns nullptr if no sheet
// does.
TQvTabPage* TQvPageControl::PageOf(const QWidget* widget) const {
  for (int i = 0; i < PageCount(); ++i) {
    const TQvTabSheetWidget* sheet = Sheet(Page(i));
    if (sheet && (sheet == widget || sheet->isAncestorOf(widget)))
      return Page(i);
  }
  return nullptr;
}

// Gives nullptr for a null page and for a sheet that is not a TQvTabSheetWidget.
TQvTabSheetWidget* TQvPageControl::Sheet(const TQvTabPage* page) const {
  return page ? dynamic_cast<TQvTabSheetWidget*>(page->Sheet()) : nullptr;
}

void TQvPageControl::SetPageColor(TQvTabPage* page, TTabColorRole role, const QColor& color) {
  page->Colors().SetValue(role, FromQColor(color));
}

void TQvPageControl::SetActiveControl(TQvTabPage* page, QWidget* control) {
  if (TQvTabSheetWidget* sheet = Sheet(page))
    sheet->SetActiveControl(control);
}

void TQvPageControl::SetPagePopupMenu(TQvTabPage* page, QMenu* menu) {
  if (TQvTabSheetWidget* sheet = Sheet(page))
    sheet->SetPopupMenu(menu);
}

// The image size comes from the first pixmap in device-independent pixels. An empty list gives
// QSize(), so the model gets -1 by -1 with a count of 0.
void TQvPageControl::SetImages(const QList<QPixmap>& images) {
  FImages = images;
  const QSize size = images.isEmpty() ? QSize() : images.front().deviceIndependentSize().toSize();
  FModel->SetImages({size.width(), size.height(), static_cast<int>(images.size())});
}

// A key with no shortcut form converts to 0 and is never offered to the model.
bool TQvPageControl::HandleShortCut(const QKeyEvent& event) {
  const platform::TShortCut key = editor::qt::ShortCutOfKeyEvent(event);
  return key != 0 && FModel->HandleShortCut(key);
}

// Width is the widest of the largest sheet hint, the tabs' total width and 200. For example,
// sheets of 150×100 with tabs 260 wide give width 260 and height of strip plus 100.
QSize TQvPageControl::sizeHint() const {
  QSize content(0, 0);
  for (int i = 0; i < PageCount(); ++i)
    if (const TQvTabSheetWidget* sheet = Sheet(Page(i)))
      content = content.expandedTo(sheet->sizeHint());
  return QSize(std::max({content.width(), FModel->TotalWidth(), 200}),
               FModel->StripHeight() + content.height());
}

QSize TQvPageControl::minimumSizeHint() const {
  QSize content(0, 0);
  for (int i = 0; i < PageCount(); ++i)
    if (const TQvTabSheetWidget* sheet = Sheet(Page(i)))
      content = content.expandedTo(sheet->minimumSizeHint());
  return QSize(std::max(content.width(), kButtonsWidth + 60), FModel->StripHeight() + content.height());
}

// Both branches return true so QWidget does not also show its own toolTip property. An empty tip
// hides any tooltip that is still showing.
bool TQvPageControl::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::string tip = FModel->ToolTipAt(help->pos().x(), help->pos().y());
    if (tip.empty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), QString::fromStdString(tip), this);
    }
    return true;
  }
  return QWidget::event(event);
}

// Only key presses for widgets in this control's own top-level window are checked, and only while
// it is visible and enabled. Returning true swallows a key the model handled.
bool TQvPageControl::eventFilter(QObject* watched, QEvent* event) {
  // The window's keys reach the control before the focused control sees them, as the Part of a form.
  if (event->type() == QEvent::KeyPress && isVisible() && isEnabled()) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == window() && HandleShortCut(*static_cast<QKeyEvent*>(event)))
      return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The model learns the new size first, so PlaceSheets reads the new client area.
void TQvPageControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FModel->SetClientSize(width(), height());
  PlaceSheets();
}

void TQvPageControl::PlaceSheets() {
  const TTabRect area = FModel->ClientAreaRect();
  for (int i = 0; i < PageCount(); ++i)
    if (TQvTabSheetWidget* sheet = Sheet(Page(i)))
      sheet->setGeometry(area.Left, area.Top, area.Width(), area.Height());
}

void TQvPageControl::mousePressEvent(QMouseEvent* event) {
  if (const std::optional<TMouseButton> button = ModelButton(event->button())) {
    const QPoint point = event->position().toPoint();
    FModel->MouseDown(*button, point.x(), point.y());
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

// With mouse tracking on, this also runs when no button is held, which the model can use for
// hover.
void TQvPageControl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  FModel->MouseMove(point.x(), point.y());
}

void TQvPageControl::mouseReleaseEvent(QMouseEvent* event) {
  if (const std::optional<TMouseButton> button = ModelButton(event->button())) {
    const QPoint point = event->position().toPoint();
    FModel->MouseUp(*button, point.x(), point.y());
  }
}

void TQvPageControl::leaveEvent(QEvent* event) {
  FModel->MouseLeave();
  QWidget::leaveEvent(event);
}

// Keys the model handles for the focused strip are consumed. Others go on to QWidget.
void TQvPageControl::keyPressEvent(QKeyEvent* event) {
  const platform::TShortCut key = editor::qt::ShortCutOfKeyEvent(*event);
  if (key != 0 && FModel->HandleStripKey(key)) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// update repaints the strip so its focus indication follows the focus change.
void TQvPageControl::focusInEvent(QFocusEvent* event) {
  FModel->SetStripFocused(true);
  update();
  QWidget::focusInEvent(event);
}

void TQvPageControl::focusOutEvent(QFocusEvent* event) {
  FModel->SetStripFocused(false);
  update();
  QWidget::focusOutEvent(event);
}

// On a palette change, the new palette is copied into FSystemColors and handed to the model again.
// On a font change, the model remeasures and the layout is asked for a new size.
void TQvPageControl::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) {
    FSystemColors.SetPalette(palette());
    FModel->SetSystemColors(FSystemColors);
  } else if (event->type() == QEvent::FontChange) {
    FModel->FontChanged();
    updateGeometry();
  }
  QWidget::changeEvent(event);
}

// This is checked again at every show, so moving to another screen takes effect the next time the
// control is shown.
void TQvPageControl::showEvent(QShowEvent* event) {
  // Fewer than 15 bits a pixel: the tabs use plain colours.
  if (const QScreen* shown = screen())
    FModel->Colors().SetLowColorSystem(shown->depth() < 15);
  QWidget::showEvent(event);
}

void TQvPageControl::contextMenuEvent(QContextMenuEvent* event) {
  // A right click was handled when it was pressed; the menu key opens the active tab's menu.
  if (event->reason() == QContextMenuEvent::Keyboard)
    FModel->ShowActiveTabPopupMenu();
  // The event is always accepted, so it never goes on to the parent's context menu.
  event->accept();
}

// The sheet's own menu is preferred over the default one. Coordinates are in this widget and are
// mapped to global; exec blocks until the menu closes.
void TQvPageControl::ShowTabPopupMenu(int tabIndex, int x, int y) {
  const TQvTabSheetWidget* sheet = Sheet(Page(tabIndex));
  QMenu* menu = sheet && sheet->PopupMenu() ? sheet->PopupMenu() : FDefaultPopupMenu.data();
  if (menu)
    menu->exec(mapToGlobal(QPoint(x, y)));
}

void TQvPageControl::ShowControlPopupMenu(int x, int y) {
  if (FStripPopupMenu)
    FStripPopupMenu->exec(mapToGlobal(QPoint(x, y)));
}

// A Next entry gets a separator before it, and a Previous entry one after it. The shortcut text
// follows a tab character, which Qt aligns to the right. An entry is made checkable only when it
// is checked. An icon is set only for an image index inside FImages.
void TQvPageControl::AddTabListActions(QMenu& menu, const TTabList& list, bool withImages,
                                       std::function<void(int)> onChoose) {
  for (int i = 0; i < static_cast<int>(list.Entries.size()); ++i) {
    const TTabListEntry& entry = list.Entries[static_cast<size_t>(i)];
    if (entry.Kind == TTabListEntry::TKind::Next)
      menu.addSeparator();
    QString text = QString::fromStdString(entry.Caption);
    if (!entry.ShortCutText.empty())
      text += QLatin1Char('\t') + QString::fromStdString(entry.ShortCutText);
    QAction* action = menu.addAction(text);
    action->setEnabled(entry.Enabled);
    action->setCheckable(entry.Checked);
    action->setChecked(entry.Checked);
    action->setStatusTip(QString::fromStdString(LongHint(entry.Hint)));
    if (withImages && entry.ImageIndex >= 0 && entry.ImageIndex < FImages.size())
      action->setIcon(QIcon(FImages[entry.ImageIndex]));
    // Chosen after the menu has closed, so that a paging entry can open the next list.
    connect(action, &QAction::triggered, this, [this, onChoose, i] {
      QMetaObject::invokeMethod(
          this, [onChoose, i] { onChoose(i); }, Qt::QueuedConnection);
    });
    if (entry.Kind == TTabListEntry::TKind::Previous)
      menu.addSeparator();
  }
}

// The previous list menu is freed with deleteLater, not deleted at once, so it is never destroyed
// while it may still be handling its own events.
void TQvPageControl::ShowTabList(const TTabList& list) {
  if (FTabListMenu)
    FTabListMenu->deleteLater();
  FTabListMenu = new QMenu(this);
  // The lambda owns a copy of the list, because the choice arrives queued, after this call's list
  // reference may be gone.
  auto shared = std::make_shared<TTabList>(list);
  AddTabListActions(*FTabListMenu, list, true,
                    [this, shared](int entry) { FModel->ChooseTabListEntry(*shared, entry); });
  // The menu opens below the tab list button when the tabs overflow, otherwise below the active
  // tab, and with no active tab at the strip's bottom-left.
  QPoint at(0, FModel->StripRect().Bottom);
  if (FModel->Overflow()) {
    const TTabRect button = FModel->ButtonRect(kHitTabList);
    at = QPoint(button.Left, button.Bottom);
  } else if (FModel->ActiveIndex() >= 0) {
    const TTabRect tab = FModel->TabRect(FModel->ActiveIndex());
    at = QPoint(tab.Left, tab.Bottom);
  }
  FTabListMenu->popup(mapToGlobal(at));
}

// The previous menu's connections to this control are cut. The new menu is refilled each time it
// is about to show.
void TQvPageControl::SetWindowMenu(QMenu* menu, bool useImages) {
  if (FWindowMenu)
    disconnect(FWindowMenu, nullptr, this, nullptr);
  FWindowMenu = menu;
  FWindowMenuUseImages = useImages;
  if (menu)
    connect(menu, &QMenu::aboutToShow, this, &TQvPageControl::FillWindowMenu);
}

// Actions added last time are deleted; a QPointer that is already null makes delete do nothing.
// The owner's own actions stay.
void TQvPageControl::FillWindowMenu() {
  for (const QPointer<QAction>& action : FWindowMenuActions)
    delete action.data();
  FWindowMenuActions.clear();
  if (!FWindowMenu || PageCount() == 0)
    return;
  const QList<QAction*> own = FWindowMenu->actions();
  auto shared = std::make_shared<TTabList>(BuildTabList(*FModel, kWindowMenuPageSize, FWindowMenuFirst));
  // The start is reset after one use, so only the reopening that a paging entry triggers starts
  // further on.
  FWindowMenuFirst = -1;
  // The separator is added only after the owner's actions. It is a new action, so the loop at the
  // end collects it for deletion next time.
  if (!own.isEmpty())
    FWindowMenu->addSeparator();
  AddTabListActions(*FWindowMenu, *shared, FWindowMenuUseImages, [this, shared](int index) {
    const TTabListEntry& entry = shared->Entries[static_cast<size_t>(index)];
    if (entry.Kind == TTabListEntry::TKind::Tab) {
      FModel->ChooseTabListEntry(*shared, index);
    } else if (FWindowMenu) {
      // A paging entry opens the menu again, one page on.
      FWindowMenuFirst = entry.TabIndex;
      // The menu reopens at its own current position.
      FWindowMenu->popup(FWindowMenu->pos());
    }
  });
  for (QAction* action : FWindowMenu->actions())
    if (!own.contains(action))
      FWindowMenuActions << action;
}

// The model's hint is turned into its long form before the signal is emitted.
void TQvPageControl::HintChanged(const std::string& hint) {
  emit StatusHintChanged(QString::fromStdString(LongHint(hint)));
}

}  // namespace velmora::components::qt

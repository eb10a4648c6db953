/*
 * Builds the Tower window as one margin-free column: the Tower toolbar, a vertical splitter and
 * the search row. The splitter holds the page list above a panel with the collection toolbar and
 * FPanelLent, the empty column that takes whatever list or tree is lent to it. FFilling is raised
 * while the code itself fills or selects rows, so pageChosen fires only for rows the user picks.
 * Closing, minimising and dropping collection files become signals for the owner to handle. The
 * placement is stored and restored through the Tower's hive key.
 */
#include "shell/qt/FormTower.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

#include "commands/qt/DMVelmora.h"
#include "components/qt/HistoryComboBox.h"
#include "shell/qt/FormDragDrop.h"
#include "shell/qt/FrameClipHistory.h"
#include "shell/qt/SearchRow.h"
#include "shell/qt/WindowPlacementQt.h"

namespace velmora::shell::qt {

namespace {

constexpr int kMinimumWidth = 200;
constexpr int kMinimumHeight = 300;
constexpr int kSplitterMinimum = 50;

// The menu's commands are updated just before it pops up, so its items show the current state
// rather than the last queued update. The connection's context is the widget itself, so it ends
// when the widget is destroyed.
void ShowPopup(QWidget* widget, commands::qt::TDMVelmora& dm, commands::TMenuId menu) {
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(widget, &QWidget::customContextMenuRequested, widget,
                   [widget, &dm, menu](const QPoint& at) {
                     dm.UpdateNow();
                     dm.Menu(menu)->popup(widget->mapToGlobal(at));
                   });
}

// A column of widgets without margins or gaps.
QVBoxLayout* MakeColumn(QWidget* owner) {
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

}  // namespace

TFormTower::TFormTower(commands::qt::TDMVelmora& dm) : QWidget(nullptr, Qt::Window) {
  setObjectName("FormTower");
  setWindowTitle(tr("Velmora Tower"));
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  // Starts above the 200 by 300 minimum; a stored placement may replace it later.
  resize(260, 520);
  setAcceptDrops(true);
  // The keys of the commands work here as in the main window.
  addActions(dm.ShortcutActions());
  ShowPopup(this, dm, commands::TMenuId::PopupMain);

  QVBoxLayout* layout = MakeColumn(this);
  QToolBar* toolBar = dm.MakeToolBar(commands::TToolBarId::Tower, this);
  toolBar->setObjectName("ToolBar");
  layout->addWidget(toolBar);

  FSplitter = new QSplitter(Qt::Vertical, this);
  // With collapsing off and both panes held at 50 pixels, neither pane can be dragged away to
  // nothing.
  FSplitter->setChildrenCollapsible(false);
  layout->addWidget(FSplitter, 1);
  FListPages = new QListWidget(FSplitter);
  FListPages->setObjectName("ListPages");
  FListPages->setUniformItemSizes(true);
  FListPages->setMinimumHeight(kSplitterMinimum);
  ShowPopup(FListPages, dm, commands::TMenuId::PopupTowerCollection);
  connect(FListPages, &QListWidget::currentRowChanged, this, [this](int row) {
    // clear() leaves the row at -1; that row, and every change made while FFilling is set, is not
    // reported.
    if (!FFilling && row >= 0)
      emit pageChosen(static_cast<size_t>(row));
  });

  auto* panelTower = new QWidget(FSplitter);
  panelTower->setObjectName("PanelTower");
  panelTower->setMinimumHeight(kSplitterMinimum);
  QVBoxLayout* towerLayout = MakeColumn(panelTower);
  QToolBar* toolBarCollection = dm.MakeToolBar(commands::TToolBarId::TowerCollection, panelTower);
  toolBarCollection->setObjectName("ToolBarCollection");
  towerLayout->addWidget(toolBarCollection);
  FPanelLent = new QWidget(panelTower);
  MakeColumn(FPanelLent);
  towerLayout->addWidget(FPanelLent, 1);
  // Extra height goes to the lent panel only; the page list keeps its size, starting at 110 of
  // 510.
  FSplitter->setStretchFactor(0, 0);
  FSplitter->setStretchFactor(1, 1);
  FSplitter->setSizes({110, 400});

  FSearchRow = new TSearchRow(this);
  FSearchRow->setObjectName("PanelSearch");
  // The window is narrow: the box gives way so that the three buttons stay in sight.
  FSearchRow->ComboSearch()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  FSearchRow->ComboSearch()->setMinimumContentsLength(4);
  layout->addWidget(FSearchRow);
}

TFormTower::~TFormTower() = default;

void TFormTower::FillPages(const std::vector<std::string>& captions, size_t active) {
  // The flag covers the clear and every add, so rebuilding the list reports no page; SelectPage
  // then picks the row.
  FFilling = true;
  FListPages->clear();
  for (const std::string& caption : captions)
    FListPages->addItem(FromUtf8(caption));
  FFilling = false;
  SelectPage(active);
}

void TFormTower::SelectPage(size_t active) {
  FFilling = true;
  // An index past the end, such as 5 with three captions, leaves the current row as it is.
  if (active < static_cast<size_t>(FListPages->count()))
    FListPages->setCurrentRow(static_cast<int>(active));
  FFilling = false;
}

void TFormTower::LoadPlacement(platform::THive& hive) {
  try {
    // A missing key returns null and the default size stays; any std::exception from the hive or
    // the restore is swallowed below.
    if (const std::unique_ptr<platform::THiveKey> key = hive.OpenKey(kTowerKeyPath))
      RestorePlacement(*this, *key);
  } catch (const std::exception&) {
    // An unreadable placement is ignored: the window keeps its default.
  }
}

void TFormTower::SavePlacement(platform::THive& hive) const {
  // A null key skips the store; exceptions are not caught here and reach the caller.
  if (const std::unique_ptr<platform::THiveKey> key = hive.CreateKey(kTowerKeyPath))
    StorePlacement(*this, *key);
}

bool TFormTower::IsActiveForm() const {
  return isActiveWindow();
}

void TFormTower::ShowSearchBox(const std::string& text, const std::vector<std::string>& history) {
  FSearchRow->Show(text, history);
}

void TFormTower::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open and visible until the owner acts on closeRequested.
  event->ignore();
  emit closeRequested();
}

void TFormTower::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Runs after the base handling, and only when the new state includes minimised.
  if (event->type() == QEvent::WindowStateChange && isMinimized())
    emit minimized();
}

void TFormTower::dragEnterEvent(QDragEnterEvent* event) {
  AcceptCollectionFilesDrag(*event);
}

void TFormTower::dropEvent(QDropEvent* event) {
  // A drop that yields no collection files emits nothing.
  if (std::vector<std::string> files = TakeCollectionFilesDrop(*event); !files.empty())
    emit filesDropped(std::move(files));
}

}  // namespace velmora::shell::qt

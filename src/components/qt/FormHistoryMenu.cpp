/*
 * The maintain-history dialog, which edits a separate THistoryMaintainList built from the menu's
 * list; only accept writes it back. Every tree item carries the id of its model row. Buttons, keys
 * and drops change the model first, and then ShowRows moves, deletes and reselects items until the
 * tree matches the model. SelectionChanged copies the tree's selection into the model and enables
 * the buttons from it. FShowingRows stops that copy while ShowRows is changing the selection
 * itself.
 */
#include "components/qt/FormHistoryMenu.h"

#include <QDialogButtonBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/qt/HistoryMenu.h"

namespace velmora::components::qt {

namespace {

// Items are matched to model rows by this id rather than by position or text, so equal texts and
// reorders stay distinguishable.
constexpr int kRowIdRole = Qt::UserRole;

}  // namespace

THistoryMaintainView::THistoryMaintainView(TFormHistoryMenu& form) : QTreeWidget(&form), FForm(form) {
  setObjectName(QStringLiteral("List"));
  setColumnCount(1);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragDropMode(QAbstractItemView::InternalMove);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  header()->setSectionResizeMode(0, QHeaderView::Stretch);
}

void THistoryMaintainView::dragMoveEvent(QDragMoveEvent* event) {
  // Only rows of this list are taken.
  if (event->source() != this) {
    event->ignore();
    return;
  }
  QTreeWidget::dragMoveEvent(event);
}

void THistoryMaintainView::dropEvent(QDropEvent* event) {
  if (event->source() != this) {
    event->ignore();
    return;
  }
  const QModelIndex target = indexAt(event->position().toPoint());
  // Dropping on empty space means the end of the list; dropping below an item means the row after
  // it. For example, dropping below row 2 calls DropBefore(3).
  int row = target.isValid() ? target.row() : topLevelItemCount();
  if (target.isValid() && dropIndicatorPosition() == QAbstractItemView::BelowItem)
    ++row;
  // The rows are moved by the dialog, not by the view's own drop handling.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  FForm.DropBefore(row);
}

TFormHistoryMenu::TFormHistoryMenu(THistoryMenu& menu, QWidget* parent)
    : QDialog(parent), FMenu(menu), FRows(menu.List()) {
  setObjectName(QStringLiteral("TFormHistoryMenu"));
  setWindowTitle(tr("Maintain History List"));
  setSizeGripEnabled(true);
  setMinimumSize(374, 374);

  FList = new THistoryMaintainView(*this);
  FList->setHeaderLabels(
      {menu.MaintainColumnCaption().isEmpty() ? tr("Entry") : menu.MaintainColumnCaption()});
  for (int i = 0; i < FRows.Count(); ++i) {
    auto* item = new QTreeWidgetItem(FList, {QString::fromStdString(FRows.Rows()[i].Entry.Text)});
    item->setData(0, kRowIdRole, FRows.Rows()[i].Id);
    // Without ItemIsDropEnabled, an item can be dragged but nothing can be dropped onto it.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    item->setToolTip(0, item->text(0));
    if (menu.OnGetIcon)
      item->setIcon(0, menu.OnGetIcon(i));
  }

  FBtnOpen = new QPushButton(tr("&Open"), this);
  FBtnRemove = new QPushButton(tr("&Remove"), this);
  FBtnUp = new QPushButton(tr("&Up"), this);
  FBtnDown = new QPushButton(tr("&Down"), this);
  auto* side = new QVBoxLayout;
  for (QPushButton* button : {FBtnOpen, FBtnRemove, FBtnUp, FBtnDown}) {
    // All buttons start disabled until something is selected. autoDefault is off so that Enter
    // reaches the dialog's OK button.
    button->setEnabled(false);
    button->setAutoDefault(false);
    side->addWidget(button);
  }
  side->addStretch();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* top = new QHBoxLayout;
  top->addWidget(FList, 1);
  top->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FBtnOpen, &QPushButton::clicked, this, &TFormHistoryMenu::Open);
  connect(FBtnRemove, &QPushButton::clicked, this, &TFormHistoryMenu::RemoveSelected);
  connect(FBtnUp, &QPushButton::clicked, this, &TFormHistoryMenu::MoveUp);
  connect(FBtnDown, &QPushButton::clicked, this, &TFormHistoryMenu::MoveDown);
  connect(FList, &QTreeWidget::itemSelectionChanged, this, &TFormHistoryMenu::SelectionChanged);
  connect(FList, &QTreeWidget::itemDoubleClicked, this, [this] {
    // A double click only opens entries when the Open button would.
    if (FBtnOpen->isEnabled())
      Open();
  });
  if (FList->topLevelItemCount() > 0)
    FList->setCurrentItem(FList->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
  FList->setFocus();
}

void TFormHistoryMenu::accept() {
  FRows.ApplyTo(FMenu.List());
  QDialog::accept();
}

void TFormHistoryMenu::keyPressEvent(QKeyEvent* event) {
  // Exact matches only: Ctrl+Shift+Up, for example, goes to the base class. Each key only acts
  // while its button is enabled.
  const bool ctrl = event->modifiers() == Qt::ControlModifier;
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && FBtnRemove->isEnabled())
    RemoveSelected();
  else if (ctrl && event->key() == Qt::Key_Up && FBtnUp->isEnabled())
    MoveUp();
  else if (ctrl && event->key() == Qt::Key_Down && FBtnDown->isEnabled())
    MoveDown();
  else
    QDialog::keyPressEvent(event);
}

void TFormHistoryMenu::SelectionChanged() {
  // While ShowRows works, every setSelected fires this slot; the model already holds the selection
  // then.
  if (FShowingRows)
    return;
  for (int i = 0; i < FList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = FList->topLevelItem(i);
    FRows.SetSelected(FRows.RowOfId(item->data(0, kRowIdRole).toInt()), item->isSelected());
  }
  // Open depends on whether an open handler is set and whether that handler accepts several
  // entries at once.
  FBtnOpen->setEnabled(FRows.CanOpen(static_cast<bool>(FMenu.OnMaintainOpen), FMenu.MaintainOpensSeveral()));
  FBtnRemove->setEnabled(FRows.CanEdit());
  FBtnUp->setEnabled(FRows.CanEdit());
  FBtnDown->setEnabled(FRows.CanEdit());
}

void TFormHistoryMenu::Open() {
  if (FMenu.OnMaintainOpen)
    FMenu.OnMaintainOpen(FRows.SelectedEntries(), this);
  // The dialog stays open for more.
  raise();
  activateWindow();
}

void TFormHistoryMenu::RemoveSelected() {
  FRows.RemoveSelected();
  ShowRows();
}

void TFormHistoryMenu::MoveUp() {
  FRows.MoveSelectedUp();
  ShowRows();
}

void TFormHistoryMenu::MoveDown() {
  FRows.MoveSelectedDown();
  ShowRows();
}

void TFormHistoryMenu::DropBefore(int row) {
  FRows.DropSelectedBefore(row);
  ShowRows();
}

void TFormHistoryMenu::ShowRows() {
  FShowingRows = true;
  // Rows whose entries were removed go; the others are moved, one at a time, to the model's place.
  for (int i = FList->topLevelItemCount() - 1; i >= 0; --i)
    if (FRows.RowOfId(FList->topLevelItem(i)->data(0, kRowIdRole).toInt()) < 0)
      delete FList->takeTopLevelItem(i);
  // After step i, item i holds model row i's id. The model only removes and reorders, so the
  // missing id is always found further down. For example, items [5,7,9] against the model [9,5,7]
  // take one move: 9 goes to the top.
  for (int i = 0; i < FRows.Count(); ++i) {
    const int id = FRows.Rows()[i].Id;
    if (FList->topLevelItem(i)->data(0, kRowIdRole).toInt() == id)
      continue;
    for (int j = i + 1; j < FList->topLevelItemCount(); ++j) {
      if (FList->topLevelItem(j)->data(0, kRowIdRole).toInt() == id) {
        FList->insertTopLevelItem(i, FList->takeTopLevelItem(j));
        break;
      }
    }
  }
  QTreeWidgetItem* current = nullptr;
  // The first selected row becomes the current item, so keyboard moves continue from it.
  for (int i = 0; i < FRows.Count(); ++i) {
    QTreeWidgetItem* item = FList->topLevelItem(i);
    item->setSelected(FRows.Rows()[i].Selected);
    if (current == nullptr && FRows.Rows()[i].Selected)
      current = item;
  }
  if (current != nullptr)
    FList->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
  FShowingRows = false;
  // Runs once after the guard is cleared, to set the buttons for the final selection.
  SelectionChanged();
}

}  // namespace velmora::components::qt

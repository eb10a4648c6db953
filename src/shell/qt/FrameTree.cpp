/*
 * Puts a collection's tree and the clip panel side by side in a horizontal splitter, with the
 * VelType panel above the tree. Selecting in the tree decides what the clip panel shows. Label
 * edits in the panel return as a row update, or as a row move when the collection is sorted.
 * RebuildTree refills TClipItemModel by the filter or VelType prefix, then restores the expanded
 * folders and the selection. ItemLinked, ItemRemoving and ItemChanged apply single changes.
 * FTreeUpdating is set around changes the code makes itself, so the selection and expand handlers
 * do not write back into folders or the panel.
 */
#include "shell/qt/FrameTree.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FrameClip.h"

namespace velmora::shell::qt {

namespace {
// Smallest width of either splitter side; ApplyTreeWidth refuses widths that would push either
// side below it.
constexpr int kSplitterMinimum = 140;
}  // namespace

TFrameTree::TFrameTree(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FSplitter = new QSplitter(Qt::Horizontal, this);
  // Neither side can be dragged down to nothing.
  FSplitter->setChildrenCollapsible(false);
  layout->addWidget(FSplitter);

  auto* panelTree = new QWidget(FSplitter);
  FPanelTree = panelTree;
  panelTree->setMinimumWidth(kSplitterMinimum);
  auto* treeLayout = new QVBoxLayout(panelTree);
  FTreeLayout = treeLayout;
  treeLayout->setContentsMargins(0, 0, 0, 0);
  FPanelVelType = new QWidget(panelTree);
  FPanelVelType->setAutoFillBackground(true);
  FPanelVelType->setBackgroundRole(QPalette::Highlight);
  auto* velTypeLayout = new QHBoxLayout(FPanelVelType);
  auto* labelVelType = new QLabel(tr("VelT&ype:"), FPanelVelType);
  labelVelType->setForegroundRole(QPalette::HighlightedText);
  FEditVelType = new QLineEdit(FPanelVelType);
  FEditVelType->setToolTip(
      tr("Type in the VelType abbreviation of the Clip you want to paste, and press Enter"));
  labelVelType->setBuddy(FEditVelType);
  velTypeLayout->addWidget(labelVelType);
  velTypeLayout->addWidget(FEditVelType, 1);
  // The panel stays hidden until EnterVelTypeMode shows it.
  FPanelVelType->hide();
  treeLayout->addWidget(FPanelVelType);

  FModel = new TClipItemModel(this);
  FTree = new QTreeView(panelTree);
  FTree->setModel(FModel);
  FTree->setHeaderHidden(true);
  FTree->setIndentation(19);
  FTree->setUniformRowHeights(true);
  FTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Labels are edited in the clip panel, never inside the tree.
  FTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTree->setToolTip(
      tr("Quickly navigate through the list by pressing Control+Arrow Up and Control+Arrow Down on the "
         "keyboard"));
  treeLayout->addWidget(FTree, 1);

  FFrame = new TFrameClip(FSplitter);
  FFrame->setMinimumWidth(kSplitterMinimum);
  FSplitter->setStretchFactor(0, 0);
  FSplitter->setStretchFactor(1, 1);

  // Both signals lead to SelectionChanged, which skips ShowClip when the item is already shown, so
  // a double call does not refill the panel.
  connect(FTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TFrameTree::SelectionChanged);
  connect(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFrameTree::SelectionChanged);
  connect(FTree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    // Records the user's expand in the folder, unless a rebuild or move is expanding rows.
    if (auto* folder = FModel->ItemAt(index) != nullptr ? FModel->ItemAt(index)->AsFolder() : nullptr;
        folder != nullptr && !FTreeUpdating)
      folder->SetExpanded(true);
  });
  connect(FTree, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
    if (auto* folder = FModel->ItemAt(index) != nullptr ? FModel->ItemAt(index)->AsFolder() : nullptr;
        folder != nullptr && !FTreeUpdating)
      folder->SetExpanded(false);
  });
  connect(FTree, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
    model::TClipItem* item = FModel->ItemAt(index);
    if (item != nullptr && item->AsClip() != nullptr)
      emit clipActivated(item->AsClip());
  });
  connect(FFrame, &TFrameClipHistory::labelChanged, this, &TFrameTree::LabelChanged);
  connect(FFrame, &TFrameClipHistory::statusChanged, this, &TFrameTree::statusChanged);
  // Typed text goes through onlyIfChanged, so a change of letter case alone does not rebuild.
  connect(FEditVelType, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!FVelTypeUpdating)
      SetVelTypeText(ToUtf8(text), true, true);
  });
  // Enter with no clip found still goes out: the user is told to choose one.
  connect(FEditVelType, &QLineEdit::returnPressed, this,
          [this] { emit clipActivated(FFrame->CurrentClip()); });
}

TFrameTree::~TFrameTree() = default;

void TFrameTree::SetCollection(model::TClipFile* collection) {
  FCollection = collection;
  FFrame->SetCollection(collection);
  RebuildTree();
}

// Expands only folders whose node is marked expanded, and descends only into those, so folders
// under a collapsed one stay closed in view.
static void FrameTreeExpand(QTreeView* tree, TClipItemModel* model, const QModelIndex& parent) {
  // Iterative: collections may be nested deeply.
  std::vector<QModelIndex> pending{parent};
  while (!pending.empty()) {
    QModelIndex index = pending.back();
    pending.pop_back();
    for (int row = 0; row < model->rowCount(index); ++row) {
      QModelIndex child = model->index(row, 0, index);
      const TClipNode* node = model->NodeAt(child);
      if (node != nullptr && node->Folder && node->Expanded) {
        tree->setExpanded(child, true);
        pending.push_back(child);
      }
    }
  }
}

void TFrameTree::ExpandShown() {
  FrameTreeExpand(FTree, FModel, QModelIndex());
}

void TFrameTree::RebuildTree() {
  FTreeUpdating = true;
  // Remembered before the rebuild so the model can select the same clip, or the folder when no
  // clip is shown.
  model::TClipItem* current = FFrame->CurrentClip() != nullptr
                                  ? static_cast<model::TClipItem*>(FFrame->CurrentClip())
                                  : static_cast<model::TClipItem*>(FFrame->CurrentFolder());
  if (FCollection == nullptr) {
    FModel->Clear();
    FTreeUpdating = false;
    // Called after the flag drops, so the panel really empties.
    FFrame->ShowClip(nullptr);
    return;
  }
  TClipNodeFilter filter{FFrame->Filter(), FVelTypeMode, FVelTypeText};
  // FilterFound lets the model reuse an earlier filter pass; the returned indexes are the rows to
  // select.
  const QModelIndexList selected = FModel->RebuildTree(*FCollection, filter, current, FFrame->FilterFound());
  ExpandShown();
  SelectRebuiltRows(*FTree, selected);
  // The tree now matches the collection, so the mark that asked for a refresh is cleared.
  FCollection->SetNeedsRefresh(false);
  FTreeUpdating = false;
  // Runs once, after the flag drops, so the panel follows the rebuilt selection in a single pass.
  SelectionChanged();
}

namespace {

// Whether Item is in Folder's subtree, found by address only: Item may have been freed.
bool HoldsItem(const model::TClipFolder& folder, const void* item) {
  // Compares addresses only and never dereferences Item. The starting folder itself is not
  // compared, only what lies beneath it.
  std::vector<const model::TClipFolder*> pending{&folder};
  while (!pending.empty()) {
    const model::TClipFolder* next = pending.back();
    pending.pop_back();
    for (const model::TClipItem* child = next->FirstChild(); child != nullptr; child = child->NextSibling()) {
      if (child == item)
        return true;
      if (const model::TClipFolder* sub = child->AsFolder())
        pending.push_back(sub);
    }
  }
  return false;
}

}  // namespace

void TFrameTree::RefreshTree() {
  const void* shown = FFrame->CurrentClip() != nullptr ? static_cast<const void*>(FFrame->CurrentClip())
                                                       : static_cast<const void*>(FFrame->CurrentFolder());
  // The panel forgets an item missing from the collection before the rebuild, so a freed pointer
  // is never passed to the model as the current item.
  if (shown != nullptr && (FCollection == nullptr || !HoldsItem(*FCollection, shown)))
    FFrame->ShowClip(nullptr);
  RebuildTree();
}

void TFrameTree::ClearTree() {
  // Clearing under the flag keeps the panel showing what it showed.
  FTreeUpdating = true;
  FModel->Clear();
  FTreeUpdating = false;
}

model::TClipItem* TFrameTree::SelectedItem() const {
  return FModel->ItemAt(FTree->currentIndex());
}

void TFrameTree::SelectNode(const model::TClipItem* item, bool keepOthers) {
  QModelIndex index = FModel->IndexOf(item);
  // An item with no row, for example one the filter hides, leaves the selection as it is.
  if (!index.isValid())
    return;
  FTree->selectionModel()->setCurrentIndex(
      index, keepOthers ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
  FTree->scrollTo(index);
}

void TFrameTree::SelectionChanged() {
  if (FTreeUpdating)
    return;
  // The current index can outlive the selection; with nothing selected the panel shows nothing.
  model::TClipItem* item = FTree->selectionModel()->hasSelection() ? SelectedItem() : nullptr;
  if (item == nullptr) {
    if (FFrame->CurrentClip() != nullptr || FFrame->CurrentFolder() != nullptr)
      FFrame->ShowClip(nullptr);
  } else if (model::TClip* clip = item->AsClip()) {
    if (clip != FFrame->CurrentClip())
      FFrame->ShowClip(clip);
  } else if (model::TClipFolder* folder = item->AsFolder(); folder != FFrame->CurrentFolder()) {
    FFrame->ShowFolder(folder);
  }
  // Sent on every call, even when the shown item did not change.
  emit statusChanged();
}

void TFrameTree::LabelChanged(const QString&) {
  model::TClipItem* item = FFrame->CurrentClip() != nullptr
                               ? static_cast<model::TClipItem*>(FFrame->CurrentClip())
                               : static_cast<model::TClipItem*>(FFrame->CurrentFolder());
  if (item == nullptr)
    return;
  if (FCollection != nullptr && FCollection->Sorted()) {
    // A sorted collection keeps the item at its alphabetical place: its row moves there.
    FTreeUpdating = true;
    FModel->ItemRemoving(*item);
    item->Resort();
    FModel->ItemLinked(*item);
    FTreeUpdating = false;
    SelectNode(item, false);
  } else {
    FModel->ItemChanged(*item);
  }
}

void TFrameTree::ItemLinked(model::TClipItem& item) {
  FModel->ItemLinked(item);
  // Expands the folders below the linked item that are marked expanded; the item's own row is left
  // as the model shows it.
  FrameTreeExpand(FTree, FModel, FModel->IndexOf(&item));
}

void TFrameTree::ItemRemoving(const model::TClipItem& item) {
  FModel->ItemRemoving(item);
}

void TFrameTree::ItemChanged(const model::TClipItem& item) {
  FModel->ItemChanged(item);
  // Shows the clip again so the editors hold its new content; this also clears the undo list.
  if (&item == FFrame->CurrentClip())
    FFrame->ShowClip(FFrame->CurrentClip());
}

void TFrameTree::EnterVelTypeMode(const std::string& text) {
  FVelTypeMode = true;
  FPanelVelType->show();
  // onlyIfChanged is false, so the tree is rebuilt even when the prefix equals the last one.
  SetVelTypeText(text, false, false);
  FEditVelType->setFocus();
}

void TFrameTree::LeaveVelTypeMode() {
  FVelTypeMode = false;
  FPanelVelType->hide();
  RebuildTree();
}

void TFrameTree::SetVelTypeText(const std::string& text, bool fromUser, bool onlyIfChanged) {
  // Compared without case: with "Abc" stored, "abc" causes no rebuild and the stored text keeps
  // "Abc".
  if (onlyIfChanged &&
      QString::fromStdString(text).compare(QString::fromStdString(FVelTypeText), Qt::CaseInsensitive) == 0)
    return;
  FVelTypeUpdating = true;
  FVelTypeText = text;
  if (fromUser) {
    emit velTypeTyped(text);
  } else {
    FEditVelType->setText(FromUtf8(text));
    // All of the text is selected, so the next keystroke replaces it.
    FEditVelType->selectAll();
  }
  RebuildTree();
  // Opens every level under each top row so that each match is visible.
  for (int row = 0; row < FModel->rowCount(); ++row)
    FTree->expandRecursively(FModel->index(row, 0));
  FVelTypeUpdating = false;
}

void TFrameTree::MoveTreeTo(QWidget* panel) {
  auto* target = panel != nullptr ? qobject_cast<QBoxLayout*>(panel->layout()) : FTreeLayout;
  // A panel whose layout is not a box layout is refused. So is a move to where the tree already
  // is: into a panel while in the Tower, or back while at home.
  if (target == nullptr || (panel != nullptr) == FInTower)
    return;
  FTreeUpdating = true;
  // A re-parented widget is hidden until shown again: the VelType panel keeps what it showed.
  const bool velTypeShown = !FPanelVelType->isHidden();
  target->addWidget(FPanelVelType);
  target->addWidget(FTree, 1);
  FPanelVelType->setVisible(velTypeShown);
  FTree->show();
  // While the tree is in the Tower, its own side of the splitter is hidden and the clip panel
  // fills the frame.
  FPanelTree->setVisible(panel == nullptr);
  FInTower = panel != nullptr;
  FTreeUpdating = false;
}

int TFrameTree::TreeWidth() const {
  // value gives 0 when the splitter reports no sizes.
  return FSplitter->sizes().value(0);
}

void TFrameTree::ApplyTreeWidth(int width) {
  const int total = FSplitter->width();
  // With a total of 600, widths 140 to 460 are accepted: 300 gives sizes {300, 300}, while 100 or
  // 500 is ignored. With a total of 0, only the minimum is checked, and the second size becomes
  // 140.
  if (width < kSplitterMinimum || (total > 0 && width > total - kSplitterMinimum))
    return;
  FSplitter->setSizes({width, std::max(kSplitterMinimum, total - width)});
}

}  // namespace velmora::shell::qt

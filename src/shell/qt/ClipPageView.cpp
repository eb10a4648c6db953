#include "shell/qt/ClipPageView.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>
#include <algorithm>
#include <unordered_set>

#include "editor/qt/QvStringEditorControl.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FrameClip.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {

namespace {

// Rows a command may add or take away one by one before the list is built anew instead.
constexpr int kRowByRowChanges = 64;

QAbstractItemView& ViewOf(TSheetHistory* history, TFrameTree* tree) {
  return history != nullptr ? static_cast<QAbstractItemView&>(*history->List())
                            : static_cast<QAbstractItemView&>(*tree->Tree());
}

}  // namespace

model::TClipFile& TClipPageView::Collection() {
  return FHistory != nullptr ? *FHistory->Collection() : *FTree->Collection();
}

std::vector<model::TClipItem*> TClipPageView::SelectedItems() {
  TClipItemModel* model = FHistory != nullptr ? FHistory->Model() : FTree->Model();
  const QModelIndexList rows = ViewOf(FHistory, FTree).selectionModel()->selectedRows();
  if (rows.isEmpty())
    return {};
  std::unordered_set<const model::TClipItem*> selected;
  for (const QModelIndex& row : rows)
    selected.insert(model->ItemAt(row));
  // The siblings of the first selected item, in their order: the tree selects siblings only, and the
  // ClipHistory's rows are all children of its root.
  const model::TClipItem* first = model->ItemAt(rows.front());
  std::vector<model::TClipItem*> items;
  for (model::TClipItem* item = first->Parent()->FirstChild(); item != nullptr; item = item->NextSibling())
    if (selected.count(item) > 0)
      items.push_back(item);
  return items;
}

model::TClipItem* TClipPageView::CurrentItem() {
  QAbstractItemView& view = ViewOf(FHistory, FTree);
  const QModelIndex current = view.currentIndex();
  if (!current.isValid() || !view.selectionModel()->isSelected(current))
    return nullptr;
  return (FHistory != nullptr ? FHistory->Model() : FTree->Model())->ItemAt(current);
}

bool TClipPageView::Shows(const model::TClipItem& item) {
  // An emptied list shows nothing until the command's result is built.
  if (FDeferred)
    return false;
  return (FHistory != nullptr ? FHistory->Model() : FTree->Model())->Nodes().FindNode(&item) != nullptr;
}

void TClipPageView::Defer() {
  FDeferred = true;
  if (FTree != nullptr) {
    FTree->Frame()->ShowClip(nullptr);
    FTree->ClearTree();
  } else {
    FHistory->Frame()->ShowClip(nullptr);
    FHistory->Model()->Clear();
  }
}

void TClipPageView::ItemRemoving(const model::TClipItem& item) {
  if (!FDeferred && ++FRowChanges > kRowByRowChanges)
    Defer();
  if (FDeferred)
    return;
  if (FTree != nullptr)
    FTree->ItemRemoving(item);
  else if (const model::TClip* clip = item.AsClip())
    FHistory->ClipRemoving(*clip);
}

void TClipPageView::ItemLinked(model::TClipItem& item) {
  if (!FDeferred && ++FRowChanges > kRowByRowChanges)
    Defer();
  if (FDeferred)
    return;
  if (FTree != nullptr)
    FTree->ItemLinked(item);
  else if (model::TClip* clip = item.AsClip())
    FHistory->ClipLinked(*clip);
}

TClipPageView::~TClipPageView() {
  // A command that stopped on an error leaves no emptied list behind.
  if (FDeferred)
    Rebuild();
}

void TClipPageView::Rebuild() {
  FDeferred = false;
  if (FTree != nullptr)
    FTree->RebuildTree();
  else
    FHistory->RebuildHistoryList();
}

void TClipPageView::SelectItems(const std::vector<model::TClipItem*>& items, model::TClipItem* shown) {
  if (FDeferred) {
    // Built once: the shown item current, the others marked for the rebuild to select.
    FDeferred = false;
    for (model::TClipItem* item : items)
      item->SetSelected(item != shown);
    if (FTree != nullptr && shown != nullptr && shown->IsFolder())
      FTree->Frame()->ShowFolder(shown->AsFolder());
    else if (FTree != nullptr)
      FTree->Frame()->ShowClip(shown != nullptr ? shown->AsClip() : nullptr);
    else
      FHistory->Frame()->ShowClip(shown != nullptr ? shown->AsClip() : nullptr);
    Rebuild();
    return;
  }
  QAbstractItemView& view = ViewOf(FHistory, FTree);
  TClipItemModel* model = FHistory != nullptr ? FHistory->Model() : FTree->Model();
  QItemSelection selection;
  for (const model::TClipItem* item : items) {
    const QModelIndex index = model->IndexOf(item);
    if (index.isValid())
      selection.select(index, index);
  }
  const QModelIndex current = model->IndexOf(shown);
  if (current.isValid()) {
    view.selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    view.scrollTo(current);
  }
  view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (!current.isValid() && shown == nullptr)
    view.selectionModel()->clearSelection();
}

void TClipPageView::FocusLabel() {
  // The whole name is selected, so that typing replaces it.
  QLineEdit* label = FTree != nullptr ? FTree->Frame()->EditLabel() : FHistory->Frame()->EditLabel();
  label->setFocus(Qt::OtherFocusReason);
  label->selectAll();
}

void TClipPageView::FocusText() {
  if (FTree != nullptr) {
    TFrameClip* frame = FTree->Frame();
    const bool beforeAfter =
        frame->CurrentClip() != nullptr && frame->CurrentClip()->Kind() == model::kBeforeAfterText;
    (beforeAfter ? frame->EditBefore() : frame->EditText())->setFocus(Qt::OtherFocusReason);
  } else {
    FHistory->Frame()->EditText()->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace velmora::shell::qt

#include "shell/qt/ClipItemModel.h"

#include <unordered_map>
#include <unordered_set>

#include "model/Clip.h"
#include "model/ClipFolder.h"
#include "shell/qt/ItemIcons.h"

namespace velmora::shell::qt {

// Forwards the node tree's changes as the model's signals.
class TClipItemModel::TSignals : public TRowChangeSink {
 public:
  explicit TSignals(TClipItemModel& model) : FModel(model) {}
  void RowsRemoving(const TClipNode& parent, int first, int last) override {
    FModel.beginRemoveRows(FModel.IndexOfNode(&parent), first, last);
  }
  void RowsRemoved() override { FModel.endRemoveRows(); }
  void RowsInserting(const TClipNode& parent, int first, int last) override {
    FModel.beginInsertRows(FModel.IndexOfNode(&parent), first, last);
  }
  void RowsInserted() override { FModel.endInsertRows(); }
  void ResetStarting() override { FModel.beginResetModel(); }
  void ResetDone() override { FModel.endResetModel(); }
  void LayoutChanging() override {
    emit FModel.layoutAboutToBeChanged();
    FTracked = FModel.persistentIndexList();
  }
  void LayoutChanged() override {
    // The rows of the nodes the views keep track of, found with one pass over the children of each
    // parent involved: looking each one up would pass over a long list once per index.
    std::unordered_map<const TClipNode*, int> rows;
    std::unordered_set<const TClipNode*> parents;
    for (const QModelIndex& index : FTracked) {
      const TClipNode* node = FModel.NodeOf(index);
      if (node != nullptr && !node->Dropped) {
        rows.emplace(node, -1);
        parents.insert(node->Parent);
      }
    }
    for (const TClipNode* parent : parents) {
      for (size_t row = 0; row < parent->Children.size(); ++row) {
        if (const auto found = rows.find(parent->Children[row].get()); found != rows.end())
          found->second = static_cast<int>(row);
      }
    }
    QModelIndexList moved;
    moved.reserve(FTracked.size());
    for (const QModelIndex& index : FTracked) {
      TClipNode* node = FModel.NodeOf(index);
      const auto found = node != nullptr && !node->Dropped ? rows.find(node) : rows.end();
      if (found == rows.end() || found->second < 0)
        moved.append(QModelIndex());
      else
        moved.append(FModel.createIndex(found->second, index.column(), node));
    }
    FModel.changePersistentIndexList(FTracked, moved);
    FTracked.clear();
    emit FModel.layoutChanged();
  }

 private:
  TClipItemModel& FModel;
  QModelIndexList FTracked;  // between LayoutChanging and LayoutChanged
};

TClipItemModel::TClipItemModel(QObject* parent) : QAbstractItemModel(parent) {}

QModelIndexList TClipItemModel::RebuildTree(model::TClipFolder& root, const TClipNodeFilter& filter,
                                            const model::TClipItem* currentItem,
                                            std::shared_ptr<const TClipFilterResult> known) {
  TSignals changes(*this);
  TClipNodeSelection selection = FNodes.Rebuild(root, filter, currentItem, std::move(known), &changes);
  QModelIndexList rows;
  for (const TClipNode* node : selection.Selected)
    rows.append(IndexOfNode(node));
  return rows;
}

QModelIndexList TClipItemModel::RebuildFlat(model::TClipFolder& root, const std::string& filterText,
                                            const model::TClipItem* currentClip,
                                            std::shared_ptr<const TClipFilterResult> known) {
  TSignals changes(*this);
  TClipNodeSelection selection =
      FNodes.RebuildFlat(root, filterText, currentClip, std::move(known), &changes);
  QModelIndexList rows;
  if (selection.Primary != nullptr)
    rows.append(IndexOfNode(selection.Primary));
  for (const TClipNode* node : selection.Selected) {
    if (node != selection.Primary)
      rows.append(IndexOfNode(node));
  }
  return rows;
}

void TClipItemModel::Clear() {
  beginResetModel();
  FNodes.Clear();
  endResetModel();
}

void TClipItemModel::ItemLinked(model::TClipItem& item) {
  TClipNodeTree::TPlace place = FNodes.PlaceFor(item);
  if (place.Parent == nullptr)
    return;
  beginInsertRows(IndexOfNode(place.Parent), place.Row, place.Row);
  FNodes.InsertNode(item, place);
  endInsertRows();
}

void TClipItemModel::ItemRemoving(const model::TClipItem& item) {
  RemoveNodeRow(FNodes.FindNode(&item));
}

void TClipItemModel::RemoveNodeRow(TClipNode* node) {
  if (node == nullptr)
    return;
  const int row = FNodes.RowOf(node);
  beginRemoveRows(IndexOfNode(node->Parent), row, row);
  FNodes.RemoveNode(node);
  endRemoveRows();
}

void TClipItemModel::ItemGone(uint32_t id) {
  RemoveNodeRow(FNodes.FindNodeByID(id));
}

void TClipItemModel::ItemsGone(const std::vector<uint32_t>& ids) {
  std::unordered_set<uint32_t> gone(ids.begin(), ids.end());
  TClipNode& root = FNodes.Root();
  size_t tail = 0;
  while (tail < root.Children.size() && gone.count(root.Children[root.Children.size() - 1 - tail]->ID) > 0) {
    gone.erase(root.Children[root.Children.size() - 1 - tail]->ID);
    ++tail;
  }
  if (tail > 0) {
    const int first = static_cast<int>(root.Children.size() - tail);
    beginRemoveRows(QModelIndex(), first, first + static_cast<int>(tail) - 1);
    FNodes.RemoveChildren(root, root.Children.size() - tail, tail);
    endRemoveRows();
  }
  for (uint32_t id : gone)
    ItemGone(id);
}

void TClipItemModel::ItemChanged(const model::TClipItem& item) {
  TClipNode* node = FNodes.FindNode(&item);
  if (node != nullptr && FNodes.RefreshCaption(node)) {
    QModelIndex index = IndexOfNode(node);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::ToolTipRole});
  }
}

QModelIndex TClipItemModel::IndexOf(const model::TClipItem* item) const {
  return IndexOfNode(FNodes.FindNode(item));
}

QModelIndex TClipItemModel::Neighbour(const QModelIndex& index, bool forward) const {
  const TClipNode* node = NodeOf(index);
  const TClipNode& root = FNodes.Root();
  if (forward) {
    if (node == nullptr)
      return root.Children.empty() ? QModelIndex() : IndexOfNode(root.Children.front().get());
    if (!node->Children.empty())
      return IndexOfNode(node->Children.front().get());
    // The next sibling of the node or of its nearest ancestor that has one.
    for (; node->Parent != nullptr; node = node->Parent) {
      const auto& siblings = node->Parent->Children;
      const int row = FNodes.RowOf(node);
      if (static_cast<size_t>(row) + 1 < siblings.size())
        return IndexOfNode(siblings[static_cast<size_t>(row) + 1].get());
    }
    return {};
  }
  const TClipNode* last = nullptr;
  if (node == nullptr) {
    last = &root;
  } else {
    const int row = FNodes.RowOf(node);
    if (row == 0)
      return IndexOfNode(node->Parent);
    last = node->Parent->Children[static_cast<size_t>(row) - 1].get();
  }
  // The last node of the subtree before it.
  while (!last->Children.empty())
    last = last->Children.back().get();
  return IndexOfNode(last);
}

model::TClipItem* TClipItemModel::ItemAt(const QModelIndex& index) const {
  TClipNode* node = NodeOf(index);
  return node == nullptr ? nullptr : node->Item;
}

TClipNode* TClipItemModel::NodeOf(const QModelIndex& index) const {
  if (!index.isValid())
    return nullptr;
  return static_cast<TClipNode*>(index.internalPointer());
}

QModelIndex TClipItemModel::IndexOfNode(const TClipNode* node) const {
  if (node == nullptr || node->Parent == nullptr)
    return {};
  return createIndex(FNodes.RowOf(node), 0, const_cast<TClipNode*>(node));
}

QModelIndex TClipItemModel::index(int row, int column, const QModelIndex& parent) const {
  const TClipNode* owner = parent.isValid() ? NodeOf(parent) : &FNodes.Root();
  if (column != 0 || row < 0 || static_cast<size_t>(row) >= owner->Children.size())
    return {};
  return createIndex(row, 0, owner->Children[static_cast<size_t>(row)].get());
}

QModelIndex TClipItemModel::parent(const QModelIndex& child) const {
  const TClipNode* node = NodeOf(child);
  return node == nullptr ? QModelIndex() : IndexOfNode(node->Parent);
}

int TClipItemModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0)
    return 0;
  const TClipNode* owner = parent.isValid() ? NodeOf(parent) : &FNodes.Root();
  return static_cast<int>(owner->Children.size());
}

int TClipItemModel::columnCount(const QModelIndex&) const {
  return 1;
}

bool TClipItemModel::hasChildren(const QModelIndex& parent) const {
  return rowCount(parent) > 0;
}

QVariant TClipItemModel::data(const QModelIndex& index, int role) const {
  const TClipNode* node = NodeOf(index);
  if (node == nullptr)
    return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromUtf8(FNodes.CaptionOf(*node));
    case Qt::DecorationRole:
      return IconFor(*node);
    case kItemRole:
      return QVariant::fromValue(static_cast<void*>(node->Item));
    default:
      return {};
  }
}

const QIcon& TClipItemModel::IconFor(const TClipNode& node) const {
  QIcon& icon = node.IsFolder() ? FFolderIcon : FClipIcon;
  if (icon.isNull())
    icon = ItemIcon(node.IsFolder());
  return icon;
}

Qt::ItemFlags TClipItemModel::flags(const QModelIndex& index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void SelectRebuiltRows(QAbstractItemView& view, const QModelIndexList& rows) {
  if (rows.isEmpty())
    return;
  QItemSelection selection;
  for (const QModelIndex& row : rows)
    selection.select(row, row);
  view.selectionModel()->setCurrentIndex(rows.front(), QItemSelectionModel::NoUpdate);
  view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  view.scrollTo(rows.front());
}

}  // namespace velmora::shell::qt

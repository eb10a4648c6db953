// A Qt item model over the nodes a page shows for a clip tree: the tree of a collection page, or the flat
// ClipHistory list. Changes to the clip tree reach it as single items (linked, about to go, changed), so a
// capture into a ClipHistory of 100,000 clips inserts one row instead of rebuilding the list.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QIcon>
#include <QModelIndexList>
#include <cstdint>
#include <vector>

#include "shell/ClipNodeTree.h"

namespace velmora::shell::qt {

class TClipItemModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  // The clip tree item of a row, for views and delegates.
  static constexpr int kItemRole = Qt::UserRole + 1;

  explicit TClipItemModel(QObject* parent = nullptr);

  // Rebuilds the tree of Root's children by the filter; gives the rows to select, the current one first.
  // Rows of the same collection change in place (a narrower filter removes rows, a wider one inserts
  // them); another collection, a VelType listing or changes scattered over many runs reset the model.
  // Known, what a filter pass found, spares testing the clips it still knows.
  QModelIndexList RebuildTree(model::TClipFolder& root, const TClipNodeFilter& filter,
                              const model::TClipItem* currentItem,
                              std::shared_ptr<const TClipFilterResult> known = nullptr);
  // Rebuilds the flat list of Root's clips that match FilterText; gives the rows to select, the one to
  // focus first.
  QModelIndexList RebuildFlat(model::TClipFolder& root, const std::string& filterText,
                              const model::TClipItem* currentClip = nullptr,
                              std::shared_ptr<const TClipFilterResult> known = nullptr);
  void Clear();

  // Tells the model that Item was just linked into the tree: its row appears if it is shown.
  void ItemLinked(model::TClipItem& item);
  // Tells the model that Item is about to be unlinked or deleted: its row and its subtree go.
  void ItemRemoving(const model::TClipItem& item);
  // Tells the model that the item with this ID was freed already: its row goes (the item is not touched).
  void ItemGone(uint32_t id);
  // The same for many items, such as the clips a capture trimmed from the end of the ClipHistory: the rows
  // at the end go in one step, others one by one.
  void ItemsGone(const std::vector<uint32_t>& ids);
  // Tells the model that Item's caption may have changed.
  void ItemChanged(const model::TClipItem& item);

  QModelIndex IndexOf(const model::TClipItem* item) const;
  // The row before or after Index when every folder is open (a folder's rows follow it); invalid past
  // either end. From an invalid index: the first or last row.
  QModelIndex Neighbour(const QModelIndex& index, bool forward) const;
  model::TClipItem* ItemAt(const QModelIndex& index) const;
  const TClipNode* NodeAt(const QModelIndex& index) const { return NodeOf(index); }
  const TClipNodeTree& Nodes() const { return FNodes; }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  class TSignals;
  TClipNode* NodeOf(const QModelIndex& index) const;
  // Removes the row of Node with its subtree; nothing for null.
  void RemoveNodeRow(TClipNode* node);
  QModelIndex IndexOfNode(const TClipNode* node) const;
  const QIcon& IconFor(const TClipNode& node) const;

  TClipNodeTree FNodes;
  // The folder and clip icons, made once: a new icon per row and paint would read the images again.
  mutable QIcon FFolderIcon;
  mutable QIcon FClipIcon;
};

// Selects Rows (from a rebuild) in View, the first of them current and scrolled into view; nothing
// when Rows is empty.
void SelectRebuiltRows(QAbstractItemView& view, const QModelIndexList& rows);

}  // namespace velmora::shell::qt

// A collection's tree of folders and clips beside the clip panel, with the VelType panel above the tree.
// The tree is a view of TClipItemModel: a rebuild mirrors the collection by the page's filter or VelType
// prefix, and changes made to the collection reach it as single rows.
#pragma once

#include <QWidget>
#include <string>

#include "shell/ClipNodeTree.h"

class QLabel;
class QLineEdit;
class QSplitter;
class QTreeView;
class QVBoxLayout;

namespace velmora::model {
class TClip;
class TClipFile;
class TClipItem;
}  // namespace velmora::model

namespace velmora::shell::qt {

class TClipItemModel;
class TFrameClip;

class TFrameTree : public QWidget {
  Q_OBJECT

 public:
  explicit TFrameTree(QWidget* parent = nullptr);
  ~TFrameTree() override;

  // The collection shown; not owned (the page or the window keeps it).
  model::TClipFile* Collection() const { return FCollection; }
  void SetCollection(model::TClipFile* collection);

  TFrameClip* Frame() const { return FFrame; }
  QTreeView* Tree() const { return FTree; }
  TClipItemModel* Model() const { return FModel; }
  QLineEdit* EditVelType() const { return FEditVelType; }

  // Mirrors the collection anew by the clip panel's filter or the VelType prefix, and selects the current
  // item or the marked ones.
  void RebuildTree();
  void ClearTree();
  // After the collection was changed from another page (NeedsRefresh): forgets a shown clip or folder
  // that is no longer in it, then rebuilds.
  void RefreshTree();
  // Selects the node of Item (alone, or added to the selection) and shows it.
  void SelectNode(const model::TClipItem* item, bool keepOthers);
  model::TClipItem* SelectedItem() const;

  // Changes made to the collection by commands, drops or automation: one row each.
  void ItemLinked(model::TClipItem& item);
  void ItemRemoving(const model::TClipItem& item);
  void ItemChanged(const model::TClipItem& item);

  bool VelTypeMode() const { return FVelTypeMode; }
  const std::string& VelTypeText() const { return FVelTypeText; }
  // Shows the VelType panel and lists the clips whose abbreviation starts with Text.
  void EnterVelTypeMode(const std::string& text);
  void LeaveVelTypeMode();
  // Takes a new prefix; FromUser when it was typed into the panel (then velTypeTyped tells the owner).
  void SetVelTypeText(const std::string& text, bool fromUser, bool onlyIfChanged);

  // With a panel (the Tower's), moves the VelType panel and the tree into the panel's layout and hides the
  // tree side of the frame, which then shows the clip panel alone; without one, puts them back. The tree
  // keeps its rows, selection and expanded folders.
  void MoveTreeTo(QWidget* panel);
  bool InTower() const { return FInTower; }

  // The width of the tree side, kept in the settings as TreeWidth.
  int TreeWidth() const;
  void ApplyTreeWidth(int width);

 signals:
  // A clip was double-clicked, or Enter was pressed in the VelType panel (null when no clip is found):
  // paste it.
  void clipActivated(model::TClip* clip);
  // The user typed a VelType prefix; every page starts from what was typed last.
  void velTypeTyped(const std::string& text);
  void statusChanged();

 private:
  void SelectionChanged();
  void LabelChanged(const QString& caption);
  void ExpandShown();

  model::TClipFile* FCollection = nullptr;
  bool FTreeUpdating = false;
  bool FVelTypeMode = false;
  bool FVelTypeUpdating = false;
  bool FInTower = false;
  std::string FVelTypeText;

  QSplitter* FSplitter = nullptr;
  QWidget* FPanelTree = nullptr;
  QVBoxLayout* FTreeLayout = nullptr;
  QWidget* FPanelVelType = nullptr;
  QLineEdit* FEditVelType = nullptr;
  QTreeView* FTree = nullptr;
  TClipItemModel* FModel = nullptr;
  TFrameClip* FFrame = nullptr;
};

}  // namespace velmora::shell::qt

// The nodes a page shows for a clip tree: a mirror of the folders and clips that pass the page's filter
// or VelType prefix, with captions, expansion and the selection to restore. The Qt tree and list models
// are thin views of this mirror, so what is shown and how it changes in place is decided here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/ClipNodeIndex.h"

namespace velmora::model {
class TClip;
class TClipFolder;
class TClipItem;
class TClipSearch;
}  // namespace velmora::model

namespace velmora::shell {

class TClipFilterResult;

// One node per shown row: a ClipHistory of 100,000 clips has as many, so a node keeps no text of its own
// (the caption is read from the item when shown) and stays within 64 bytes.
struct TClipNode {
  model::TClipItem* Item = nullptr;  // null only for the root
  uint32_t ID = 0;                   // Item's ID, usable after the item was freed
  bool Folder = false;
  TClipNode* Parent = nullptr;
  std::vector<std::unique_ptr<TClipNode>> Children;
  bool Expanded = false;
  // Of the caption last shown, to tell whether an edit changed it; noted when the row is first drawn,
  // as reading every caption while making a hundred thousand rows would read every clip's text.
  mutable bool CaptionKnown = false;
  // Set while a narrowing drops the node (with its subtree), so that a model can tell which of the
  // rows it keeps track of went before the node is freed.
  bool Dropped = false;
  mutable uint32_t CaptionHash = 0;

  bool IsFolder() const { return Folder; }
};

// What a rebuild lists: every folder and clip, the clips matching a filter text, or the clips whose
// abbreviation starts with a VelType prefix (captioned by abbreviation).
struct TClipNodeFilter {
  std::string FilterText;
  bool ByAbbreviation = false;
  std::string VelTypePrefix;
};

// The outcome of a rebuild: the node that becomes current and the nodes to select with it.
struct TClipNodeSelection {
  TClipNode* Primary = nullptr;
  std::vector<TClipNode*> Selected;  // Primary first when it is selected alone
};

// Told of every run of rows a rebuild removes or inserts in place, before and after the change, of a
// narrowing that drops rows in many places at once (as one change of layout: the rows kept stay, with
// their selection and expansion), or of a reset when the nodes are replaced as a whole; a Qt model
// forwards these as its signals.
class TRowChangeSink {
 public:
  virtual ~TRowChangeSink() = default;
  virtual void RowsRemoving(const TClipNode& parent, int first, int last) = 0;
  virtual void RowsRemoved() = 0;
  virtual void RowsInserting(const TClipNode& parent, int first, int last) = 0;
  virtual void RowsInserted() = 0;
  virtual void ResetStarting() = 0;
  virtual void ResetDone() = 0;
  // Around a narrowing that drops rows in many places: until LayoutChanged returns, the dropped nodes
  // are still allocated and carry the Dropped mark.
  virtual void LayoutChanging() = 0;
  virtual void LayoutChanged() = 0;
};

class TClipNodeTree {
 public:
  // Rebuilds with more runs of rows than this changing are told as one change of layout (a narrowing)
  // or one reset: each run costs a view a pass over its rows, and moving the nodes of a long list for
  // each run would cost more than making it again.
  static constexpr size_t kMaxRowRuns = 64;

  TClipNodeTree();
  ~TClipNodeTree();
  TClipNodeTree(const TClipNodeTree&) = delete;  // nodes are found by address from the models
  TClipNodeTree& operator=(const TClipNodeTree&) = delete;

  TClipNode& Root() { return FRoot; }
  const TClipNode& Root() const { return FRoot; }
  // The filter of the last rebuild, after the VelType fallbacks (a prefix shortened until clips match,
  // then an ordinary listing).
  const TClipNodeFilter& Filter() const { return FFilter; }

  // Mirrors the children of Root by the filter. Folders left without children are dropped while a
  // filter or VelType listing is in force; a folder's Expanded mark expands its node. The selection is
  // taken from CurrentItem and from the items' Selected marks, which are cleared.
  // Known, what a filter pass found for the filter text, answers for the clips it still knows.
  // With Sink, the nodes change in place when the collection is the same and no VelType listing is
  // involved: rows that are no longer shown are removed and the new ones inserted, run by run, so that
  // narrowing a filter removes rows and widening it inserts them; otherwise Sink is told of a reset.
  // A narrowing (a filter text that extends the one shown, or the first filter text) of rows that
  // mirror the collection exactly drops the rows that no longer match from the nodes there are, making
  // none; many runs of them are told as one change of layout.
  TClipNodeSelection Rebuild(model::TClipFolder& root, const TClipNodeFilter& filter,
                             const model::TClipItem* currentItem,
                             std::shared_ptr<const TClipFilterResult> known = nullptr,
                             TRowChangeSink* sink = nullptr);
  void Clear();

  // A flat listing of the clips of Root's direct children (the ClipHistory list): clips only, in order,
  // filtered by FilterText. CurrentClip is selected and focused; clips with the Selected mark join the
  // selection (the first focused when CurrentClip is not listed); marks are cleared. With neither, the
  // first entry is selected.
  TClipNodeSelection RebuildFlat(model::TClipFolder& root, const std::string& filterText,
                                 const model::TClipItem* currentClip = nullptr,
                                 std::shared_ptr<const TClipFilterResult> known = nullptr,
                                 TRowChangeSink* sink = nullptr);

  TClipNode* FindNode(const model::TClipItem* item) const;
  // The node of an item by its ID, also after the item was freed (the ClipHistory trims before telling).
  TClipNode* FindNodeByID(uint32_t id) const;
  // The row of a node among its parent's children; -1 for the root or a node not in the tree.
  int RowOf(const TClipNode* node) const;
  // Whether Item would be listed under the current filter.
  bool Passes(const model::TClip& clip) const;
  std::string CaptionFor(const model::TClipItem& item) const;
  // The caption a node's row shows ("" for the root); noted as shown.
  std::string CaptionOf(const TClipNode& node) const;

  // In-place changes, so that a view changes one row instead of rebuilding. InsertNode places the node
  // of an item that was linked into the tree at the row that follows its linked predecessors; it gives
  // null when the item's parent is not shown or the item does not pass the filter.
  struct TPlace {
    TClipNode* Parent = nullptr;
    int Row = -1;
  };
  TPlace PlaceFor(const model::TClipItem& item) const;
  TClipNode* InsertNode(model::TClipItem& item, TPlace place);
  // Removes a node with its subtree (after its item was unlinked or deleted).
  void RemoveNode(TClipNode* node);
  // Removes Count children of Parent from row First on, with their subtrees.
  void RemoveChildren(TClipNode& parent, size_t first, size_t count);
  // Notes a node's caption as shown; true when it differs from the one shown before, or none was noted.
  bool RefreshCaption(TClipNode* node);
  size_t NodeCount() const { return FNodes.Size(); }

 private:
  // Clears the nodes and sets what they mirror, then lists them.
  void Prepare(model::TClipFolder& root, bool flat, const TClipNodeFilter& filter,
               std::shared_ptr<const TClipFilterResult> known);
  // Prepare, told to Sink as changes in place or as a reset (see Rebuild).
  void Refill(model::TClipFolder& root, bool flat, const TClipNodeFilter& filter,
              std::shared_ptr<const TClipFilterResult> known, TRowChangeSink* sink);
  void FillTree(model::TClipFolder& root);
  void FillFlat(model::TClipFolder& root);
  // The selection after a rebuild, from the current item and the items' Selected marks (cleared).
  TClipNodeSelection SelectTree(const model::TClipItem* currentItem);
  TClipNodeSelection SelectFlat(const model::TClipItem* currentClip);
  // Whether going from the shown rows to those of Known changes rows in more than kMaxRowRuns places,
  // told by the two filter results alone: both still know every clip, found in the same folded texts.
  bool ManyRowsChange(const TClipNodeFilter& filter, const TClipFilterResult* known) const;
  // Becomes Fresh, in place through Sink when it can (see Rebuild), else as one reset.
  void Become(TClipNodeTree& fresh, TRowChangeSink& sink);
  // Takes Fresh's nodes and what they mirror.
  void Adopt(TClipNodeTree& fresh);
  // Whether a node of this tree and one of Other stand for the same item under parents that stand for
  // the same item.
  static bool SameRow(const TClipNode& node, const TClipNodeTree& other, const TClipNode& otherParent);
  // Counts the runs of rows that turning Old's children into Fresh's would remove or insert, in their
  // subtrees too; false when the rows kept are not in the same order, which no removal or insertion
  // mends.
  bool CountRuns(const TClipNode& old, const TClipNode& fresh, const TClipNodeTree& freshTree,
                 size_t& runs) const;
  // Turns Old's children into Fresh's (whose nodes it takes), run by run, telling Sink.
  void MergeChildren(TClipNode& old, TClipNode& fresh, const TClipNodeTree& freshTree, TRowChangeSink& sink);
  void Remember(TClipNode& node);
  // Whether the rows shown are exactly those of the collection under the filter shown, and every clip
  // that passes Filter is among them: then Filter can be shown by dropping rows alone.
  bool CanNarrowInPlace(const model::TClipFolder& root, bool flat, const TClipNodeFilter& filter,
                        const model::TClipSearch& search) const;
  // Drops the rows that Filter (found by Known where it still knows) no longer lists, telling Sink.
  void NarrowInPlace(const TClipNodeFilter& filter, std::unique_ptr<model::TClipSearch> search,
                     std::shared_ptr<const TClipFilterResult> known, TRowChangeSink* sink);
  // Marks each node below Root Dropped or not for Filter; gives the runs of dropped rows under the
  // parents that stay, and counts the nodes dropped.
  size_t MarkDropped(const model::TClipSearch& search, const TClipFilterResult* known, size_t& dropped);
  // Takes the dropped children out of every parent that stays, in one pass per parent, into Graveyard.
  void CompactDropped(std::vector<std::unique_ptr<TClipNode>>& graveyard, bool forgetEach);
  // Removes the dropped children run by run, the last run of a parent first, telling Sink.
  void RemoveDroppedRuns(TRowChangeSink& sink);
  void AddChildren(TClipNode& parent, model::TClipFolder& folder);
  // Adds the nodes of Clips (in tree order, inside Root) and of the folders on their way from Root.
  void AddClipsWithFolders(model::TClipFolder& root, const std::vector<const model::TClip*>& clips);
  // The clips a filter pass found, when it still knows every match of the filter text: a rebuild then
  // visits those alone instead of the whole collection.
  std::optional<std::vector<const model::TClip*>> KnownMatches() const;
  TClipNode* AddNode(TClipNode& parent, model::TClipItem& item, int row);
  void Forget(TClipNode& node);
  bool Filtering() const { return FFilter.ByAbbreviation || !FFilter.FilterText.empty(); }

  TClipNode FRoot;
  TClipNodeFilter FFilter;
  bool FFlat = false;
  model::TClipFolder* FRootFolder = nullptr;
  uint32_t FRootID = 0;
  std::unique_ptr<model::TClipSearch> FSearch;  // FilterText prepared once per rebuild
  std::shared_ptr<const TClipFilterResult> FKnown;
  TClipNodeIndex FNodes;
};

}  // namespace velmora::shell

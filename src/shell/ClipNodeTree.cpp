/*
 * Builds and keeps up to date the node mirror of a clip folder under the current filter, with an
 * index from each item to its node. Prepare clears the mirror and fills it as a tree or a flat
 * list, visiting only the clips a complete filter result names when one fits the filter text.
 * Refill picks the cheapest way to show a new filter: narrow in place, reset, or build a fresh
 * tree and merge it into this one run by run through the sink. AddNode and Remember add nodes to
 * the index, and every removal calls Forget before the nodes are freed. After a refill, the
 * selection is taken from the current item and the items' Selected marks, which are cleared.
 */
#include "shell/ClipNodeTree.h"

#include <algorithm>
#include <string_view>

#include "model/Clip.h"
#include "model/ClipFolder.h"
#include "model/ClipSearch.h"
#include "model/Utf8.h"
#include "shell/ClipFilterPass.h"

namespace velmora::shell {

using model::TClip;
using model::TClipFolder;
using model::TClipItem;

namespace {

// FNV-1a of a caption. Two captions an edit goes between share a hash once in four billion edits; the row
// then misses one repaint, not its text, which is read afresh whenever it is drawn.
uint32_t CaptionHash(std::string_view caption) {
  // Each byte is widened through uint8_t so a char above 127 is not sign-extended into the XOR;
  // the unsigned multiply wraps modulo 2^32 by definition.
  uint32_t hash = 2166136261u;
  for (const char byte : caption)
    hash = (hash ^ static_cast<uint8_t>(byte)) * 16777619u;
  return hash;
}

}  // namespace

// A field that pushes a node past 64 bytes fails the build instead of quietly growing the memory
// of every row.
static_assert(sizeof(TClipNode) <= 64, "a node per row of a large ClipHistory");

TClipNodeTree::TClipNodeTree() = default;
TClipNodeTree::~TClipNodeTree() = default;

// With FRootFolder null, CanNarrowInPlace and Become's in-place test fail and PlaceFor returns an
// empty place until Prepare runs again; FFilter, FSearch and FKnown are kept.
void TClipNodeTree::Clear() {
  FRoot.Children.clear();
  FNodes.Clear();
  FRootFolder = nullptr;
}

// Checks the VelType abbreviation, then the filter result, but only while that result is for the
// shown text and knows this clip. Otherwise the clip is tested with FSearch, which every fill and
// narrowing sets before testing.
bool TClipNodeTree::Passes(const TClip& clip) const {
  if (FFilter.ByAbbreviation)
    return !clip.Abbreviation().empty() && clip.VelTypeStartsWith(FFilter.VelTypePrefix);
  if (FFilter.FilterText.empty())
    return true;
  if (FKnown != nullptr && FKnown->Text() == FFilter.FilterText) {
    if (const std::optional<bool> known = FKnown->Lookup(clip))
      return *known;
  }
  return clip.Matches(*FSearch);
}

// The abbreviation caption is used only for clips during a VelType listing; folders always show
// their own caption.
std::string TClipNodeTree::CaptionFor(const TClipItem& item) const {
  const TClip* clip = item.AsClip();
  if (clip != nullptr && FFilter.ByAbbreviation)
    return clip->VelTypeCaption();
  return item.GetCaption();
}

std::string TClipNodeTree::CaptionOf(const TClipNode& node) const {
  if (node.Item == nullptr)
    return std::string();
  std::string caption = CaptionFor(*node.Item);
  // These mutable fields are written from a const method so that drawing a row records its
  // caption; RefreshCaption later compares against this hash.
  node.CaptionHash = CaptionHash(caption);
  node.CaptionKnown = true;
  return caption;
}

TClipNode* TClipNodeTree::AddNode(TClipNode& parent, TClipItem& item, int row) {
  auto node = std::make_unique<TClipNode>();
  node->Item = &item;
  node->ID = item.ID();
  node->Folder = item.IsFolder();
  node->Parent = &parent;
  TClipNode* raw = node.get();
  // A negative row or one at or past the end appends; for example, row 3 with two children appends
  // as the third.
  if (row < 0 || static_cast<size_t>(row) >= parent.Children.size())
    parent.Children.push_back(std::move(node));
  else
    parent.Children.insert(parent.Children.begin() + row, std::move(node));
  // The index is updated at once, so AddClipsWithFolders can find a folder node it made for an
  // earlier clip.
  FNodes.Set(&item, raw);
  return raw;
}

// Walks the folder tree with an explicit stack (collections may be nested deeply). A folder's node is
// kept only when it has children or nothing is being filtered.
void TClipNodeTree::AddChildren(TClipNode& parent, TClipFolder& folder) {
  struct TFrame {
    TClipNode* Node;
    TClipItem* Next;
  };
  std::vector<TFrame> stack{{&parent, folder.FirstChild()}};
  while (!stack.empty()) {
    TFrame& top = stack.back();
    if (top.Next == nullptr) {
      TClipNode* done = top.Node;
      stack.pop_back();
      // The node passed in is kept even when empty, so InsertNode always keeps its node. Nested
      // empty folders go from the inside out: if A holds only B and no clip in B passes, B is
      // removed first, then A is found empty and removed too.
      if (done != &parent && Filtering() && done->Children.empty()) {
        TClipNode* owner = done->Parent;
        // Forget runs before pop_back so the index holds no pointer to the freed node.
        Forget(*done);
        owner->Children.pop_back();  // the folder was its parent's last node
      }
      continue;
    }
    TClipItem* item = top.Next;
    // top refers into the stack, so Next is advanced before push_back, which may reallocate the
    // stack.
    top.Next = item->NextSibling();
    if (TClipFolder* sub = item->AsFolder()) {
      TClipNode* node = AddNode(*top.Node, *sub, -1);
      node->Expanded = sub->Expanded();
      stack.push_back({node, sub->FirstChild()});
    } else if (const TClip* clip = item->AsClip(); clip != nullptr && Passes(*clip)) {
      AddNode(*top.Node, *item, -1);
    }
  }
}

void TClipNodeTree::AddClipsWithFolders(TClipFolder& root, const std::vector<const TClip*>& clips) {
  std::vector<TClipFolder*> chain;
  FNodes.Reserve(FNodes.Size() + clips.size());
  // Clips in tree order mostly follow a sibling: its parent's node serves again.
  const TClipFolder* lastFolder = nullptr;
  TClipNode* lastParent = nullptr;
  for (const TClip* clip : clips) {
    if (clip->Parent() == lastFolder) {
      AddNode(*lastParent, const_cast<TClip&>(*clip), -1);
      continue;
    }
    chain.clear();
    // The chain runs from the clip's parent up to, but not including, Root. A clip in Root/A/B
    // gives {B, A}; the reversed walk finds or adds A under FRoot, then B under A. A clip directly
    // in Root gives an empty chain and goes under FRoot.
    for (TClipFolder* folder = clip->Parent(); folder != nullptr && folder != &root;
         folder = folder->Parent())
      chain.push_back(folder);
    // The clips come in tree order, so a folder's node is made before any node that follows it.
    TClipNode* parent = &FRoot;
    for (auto folder = chain.rbegin(); folder != chain.rend(); ++folder) {
      if (TClipNode* shown = FindNode(*folder)) {
        parent = shown;
        continue;
      }
      parent = AddNode(*parent, **folder, -1);
      parent->Expanded = (*folder)->Expanded();
    }
    AddNode(*parent, const_cast<TClip&>(*clip), -1);
    lastFolder = clip->Parent();
    lastParent = parent;
  }
}

// Gives nothing for a VelType listing, without a filter text, or when the result is for another
// text or no longer knows every clip.
std::optional<std::vector<const TClip*>> TClipNodeTree::KnownMatches() const {
  if (FFilter.ByAbbreviation || FFilter.FilterText.empty() || FKnown == nullptr ||
      FKnown->Text() != FFilter.FilterText || !FKnown->KnowsAll())
    return std::nullopt;
  return FKnown->MatchedClips();
}

// Removes the whole subtree from the index but leaves the node in its parent's Children; the
// caller erases it. Each entry is erased only while it still points at the node being forgotten.
void TClipNodeTree::Forget(TClipNode& node) {
  std::vector<TClipNode*> pending{&node};
  while (!pending.empty()) {
    TClipNode* current = pending.back();
    pending.pop_back();
    FNodes.Erase(current->Item, current);
    for (auto& child : current->Children)
      pending.push_back(child.get());
  }
}

void TClipNodeTree::Prepare(TClipFolder& root, bool flat, const TClipNodeFilter& filter,
                            std::shared_ptr<const TClipFilterResult> known) {
  // Clear comes first, and the filter and filter result are set before filling, because Passes and
  // KnownMatches read them.
  Clear();
  FFlat = flat;
  FFilter = filter;
  FKnown = std::move(known);
  FRootFolder = &root;
  FRootID = root.ID();
  if (flat)
    FillFlat(root);
  else
    FillTree(root);
}

void TClipNodeTree::FillTree(TClipFolder& root) {
  // Each round either shortens the prefix or ends the VelType listing, so the loop ends. It only
  // repeats when FRoot has no children, and AddChildren forgot each empty folder, so filling again
  // needs no Clear.
  for (;;) {
    FSearch = std::make_unique<model::TClipSearch>(FFilter.FilterText);
    if (const auto matches = KnownMatches())
      AddClipsWithFolders(root, *matches);
    else
      AddChildren(FRoot, root);
    if (!FFilter.ByAbbreviation || !FRoot.Children.empty())
      break;
    // No abbreviation starts with the prefix: try a shorter one, then list every clip.
    if (!FFilter.VelTypePrefix.empty())
      FFilter.VelTypePrefix.resize(
          model::Utf8CharStart(FFilter.VelTypePrefix, FFilter.VelTypePrefix.size() - 1));
    else
      FFilter.ByAbbreviation = false;
  }
}

void TClipNodeTree::Refill(TClipFolder& root, bool flat, const TClipNodeFilter& filter,
                           std::shared_ptr<const TClipFilterResult> known, TRowChangeSink* sink) {
  if (auto search = std::make_unique<model::TClipSearch>(filter.FilterText);
      CanNarrowInPlace(root, flat, filter, *search)) {
    NarrowInPlace(filter, std::move(search), std::move(known), sink);
    return;
  }
  // Without a sink, or when the two results already show that more than kMaxRowRuns runs change,
  // this tree is simply refilled.
  if (sink == nullptr || ManyRowsChange(filter, known.get())) {
    if (sink != nullptr)
      sink->ResetStarting();
    Prepare(root, flat, filter, std::move(known));
    if (sink != nullptr)
      sink->ResetDone();
    return;
  }
  // Become takes the nodes it needs from fresh; those left are freed when fresh goes out of scope.
  TClipNodeTree fresh;
  fresh.Prepare(root, flat, filter, std::move(known));
  Become(fresh, *sink);
}

TClipNodeSelection TClipNodeTree::Rebuild(TClipFolder& root, const TClipNodeFilter& filter,
                                          const TClipItem* currentItem,
                                          std::shared_ptr<const TClipFilterResult> known,
                                          TRowChangeSink* sink) {
  Refill(root, false, filter, std::move(known), sink);
  return SelectTree(currentItem);
}

TClipNodeSelection TClipNodeTree::SelectTree(const TClipItem* currentItem) {
  TClipNodeSelection result;
  if (FRoot.Children.empty())
    return result;

  // Siblings first to last, each node's descendants before the node itself.
  std::vector<TClipNode*> marked;
  bool allMarked = true;
  struct TFrame {
    TClipNode* Node;
    size_t NextChild;
  };
  std::vector<TFrame> stack{{&FRoot, 0}};
  while (!stack.empty()) {
    TFrame& top = stack.back();
    if (top.NextChild < top.Node->Children.size()) {
      TClipNode* child = top.Node->Children[top.NextChild++].get();
      stack.push_back({child, 0});
      continue;
    }
    TClipNode* node = top.Node;
    stack.pop_back();
    if (node == &FRoot)
      continue;
    // The current item's node becomes Primary even when a Selected node came earlier in the walk.
    if (node->Item == currentItem) {
      result.Primary = node;
      marked.push_back(node);
    } else if (node->Item->Selected()) {
      if (result.Primary == nullptr)
        result.Primary = node;
      marked.push_back(node);
    } else {
      allMarked = false;
    }
    // Only the items of shown nodes have their marks cleared.
    node->Item->SetSelected(false);
  }

  // With nothing current or marked, the first top-level row is used, and a folder there is opened
  // both in the model and in its node.
  if (result.Primary == nullptr) {
    result.Primary = FRoot.Children.front().get();
    if (TClipFolder* folder = result.Primary->Item->AsFolder()) {
      folder->SetExpanded(true);
      result.Primary->Expanded = true;
    }
  }
  // Empty folders are not kept during a VelType listing, so the descent ends at a clip; marked is
  // cleared, so that clip is selected alone.
  if (FFilter.ByAbbreviation && result.Primary->IsFolder()) {
    // VelType lists clips: go down to the first clip, opening the folders on the way.
    marked.clear();
    while (!result.Primary->Children.empty()) {
      result.Primary->Expanded = true;
      result.Primary = result.Primary->Children.front().get();
    }
  }
  // In post-order [c1, c2, F], with c1 Selected, c2 current and F unmarked, the selection becomes
  // {c1, c2} and Primary becomes c1. When every shown node is marked, only Primary stays selected.
  if (!allMarked && !marked.empty()) {
    result.Selected = marked;
    result.Primary = marked.front();
  } else {
    result.Selected = {result.Primary};
  }
  return result;
}

TClipNodeSelection TClipNodeTree::RebuildFlat(TClipFolder& root, const std::string& filterText,
                                              const TClipItem* currentClip,
                                              std::shared_ptr<const TClipFilterResult> known,
                                              TRowChangeSink* sink) {
  // A flat rebuild never uses the VelType listing.
  const TClipNodeFilter filter{filterText, false, {}};
  Refill(root, true, filter, std::move(known), sink);
  return SelectFlat(currentClip);
}

void TClipNodeTree::FillFlat(TClipFolder& root) {
  FSearch = std::make_unique<model::TClipSearch>(FFilter.FilterText);
  // The clips a pass found, else every clip of Root tested now.
  std::vector<TClipItem*> listed;
  if (const auto matches = KnownMatches()) {
    for (const TClip* clip : *matches) {
      // Filter results list clips anywhere in the tree, so clips in subfolders are skipped here.
      if (clip->Parent() == &root)  // the list shows Root's own clips, not those in its folders
        listed.push_back(const_cast<TClip*>(clip));
    }
  } else {
    for (TClipItem* item = root.FirstChild(); item != nullptr; item = item->NextSibling()) {
      if (const TClip* clip = item->AsClip(); clip != nullptr && Passes(*clip))
        listed.push_back(item);
    }
  }
  FRoot.Children.reserve(listed.size());
  FNodes.Reserve(listed.size());
  for (TClipItem* item : listed)
    AddNode(FRoot, *item, -1);
}

// Unlike SelectTree, Primary stays on the current clip when it is listed, and a fully marked list
// stays fully selected.
TClipNodeSelection TClipNodeTree::SelectFlat(const TClipItem* currentClip) {
  TClipNodeSelection result;
  for (const auto& child : FRoot.Children) {
    TClipNode* node = child.get();
    TClipItem* item = node->Item;
    if (item == currentClip) {
      result.Primary = node;
      result.Selected.push_back(node);
    } else if (item->Selected()) {
      if (result.Primary == nullptr)
        result.Primary = node;
      result.Selected.push_back(node);
    }
    item->SetSelected(false);
  }
  if (result.Primary == nullptr && !FRoot.Children.empty()) {
    result.Primary = FRoot.Children.front().get();
    result.Selected.push_back(result.Primary);
  }
  return result;
}

// False means the results cannot tell whether many rows change, not that few do; Become then
// counts the runs from the nodes themselves.
bool TClipNodeTree::ManyRowsChange(const TClipNodeFilter& filter, const TClipFilterResult* known) const {
  if (FKnown == nullptr || known == nullptr || FFilter.ByAbbreviation || filter.ByAbbreviation ||
      FFilter.FilterText.empty() || FFilter.FilterText != FKnown->Text() ||
      filter.FilterText != known->Text() || !FKnown->KnowsAll() || !known->KnowsAll())
    return false;
  const std::optional<size_t> runs = known->RunsChangedFrom(*FKnown, kMaxRowRuns);
  return runs.has_value() && *runs > kMaxRowRuns;
}

void TClipNodeTree::Adopt(TClipNodeTree& fresh) {
  FRoot.Children = std::move(fresh.FRoot.Children);
  // Only the top-level nodes pointed at fresh.FRoot; deeper nodes keep parents that moved with
  // them, and the index stays valid because the node objects themselves do not move.
  for (auto& child : FRoot.Children)
    child->Parent = &FRoot;
  FNodes = std::move(fresh.FNodes);
  FFilter = std::move(fresh.FFilter);
  FFlat = fresh.FFlat;
  FRootFolder = fresh.FRootFolder;
  FRootID = fresh.FRootID;
  FSearch = std::move(fresh.FSearch);
  FKnown = std::move(fresh.FKnown);
}

void TClipNodeTree::Become(TClipNodeTree& fresh, TRowChangeSink& sink) {
  size_t runs = 0;
  // The cheap checks come first, so CountRuns walks both trees only when the same collection and
  // mode are shown.
  const bool inPlace = FRootFolder != nullptr && FRootFolder == fresh.FRootFolder &&
                       FRootID == fresh.FRootID && FFlat == fresh.FFlat && !FFilter.ByAbbreviation &&
                       !fresh.FFilter.ByAbbreviation && CountRuns(FRoot, fresh.FRoot, fresh, runs) &&
                       runs <= kMaxRowRuns;
  if (!inPlace) {
    sink.ResetStarting();
    Clear();
    Adopt(fresh);
    sink.ResetDone();
    return;
  }
  // MergeChildren adds the new nodes to this tree's index with Remember; the root folder and mode
  // are already equal, so only the filter state is taken.
  MergeChildren(FRoot, fresh.FRoot, fresh, sink);
  FFilter = std::move(fresh.FFilter);
  FSearch = std::move(fresh.FSearch);
  FKnown = std::move(fresh.FKnown);
}

bool TClipNodeTree::SameRow(const TClipNode& node, const TClipNodeTree& other, const TClipNode& otherParent) {
  const TClipNode* twin = other.FindNode(node.Item);
  // ID and Folder are compared as well, so a new item at the address of a freed one is not taken
  // for the same row.
  return twin != nullptr && twin->Parent == &otherParent && twin->ID == node.ID &&
         twin->Folder == node.Folder;
}

// For old [a, b, c, d] and fresh [a, c, e], b and d are two removal runs and e is one insertion
// run, 3 in all; the pairs (a, a) and (c, c) are then checked in their own subtrees. The count
// stops as soon as it exceeds kMaxRowRuns.
bool TClipNodeTree::CountRuns(const TClipNode& old, const TClipNode& fresh, const TClipNodeTree& freshTree,
                              size_t& runs) const {
  // The rows kept, in Old's order and in Fresh's, must be the same rows in the same order.
  std::vector<std::pair<const TClipNode*, const TClipNode*>> kept;
  bool lastRemoved = false;
  for (const auto& child : old.Children) {
    const bool removed = !SameRow(*child, freshTree, fresh);
    runs += removed && !lastRemoved ? 1 : 0;
    if (runs > kMaxRowRuns)
      return false;
    lastRemoved = removed;
    if (!removed)
      kept.push_back({child.get(), nullptr});
  }
  size_t next = 0;
  bool lastInserted = false;
  for (const auto& child : fresh.Children) {
    const bool inserted = !SameRow(*child, *this, old);
    runs += inserted && !lastInserted ? 1 : 0;
    if (runs > kMaxRowRuns)
      return false;
    lastInserted = inserted;
    // An item shown elsewhere before was moved: the rows are made again rather than moved.
    if (inserted && FindNode(child->Item) != nullptr)
      return false;
    if (inserted)
      continue;
    // The kept rows must come in the same order, or removals and insertions alone could not turn
    // one list into the other.
    if (next >= kept.size() || kept[next].first->Item != child->Item)
      return false;
    kept[next++].second = child.get();
  }
  // Every kept old row must be paired with a fresh row.
  if (next != kept.size())
    return false;
  for (const auto& [oldChild, freshChild] : kept) {
    if (!oldChild->Children.empty() || !freshChild->Children.empty()) {
      if (!CountRuns(*oldChild, *freshChild, freshTree, runs))
        return false;
    }
  }
  return true;
}

void TClipNodeTree::Remember(TClipNode& node) {
  std::vector<TClipNode*> pending{&node};
  while (!pending.empty()) {
    TClipNode* current = pending.back();
    pending.pop_back();
    FNodes.Set(current->Item, current);
    for (auto& child : current->Children)
      pending.push_back(child.get());
  }
}

// Requires that CountRuns returned true for these two nodes, so the kept rows match in order.
void TClipNodeTree::MergeChildren(TClipNode& old, TClipNode& fresh, const TClipNodeTree& freshTree,
                                  TRowChangeSink& sink) {
  // Rows no longer shown go, the last run first so that the rows of the runs before stay where they are.
  std::vector<std::pair<size_t, size_t>> removals;  // first row and count
  for (size_t row = 0; row < old.Children.size(); ++row) {
    if (SameRow(*old.Children[row], freshTree, fresh))
      continue;
    if (!removals.empty() && removals.back().first + removals.back().second == row)
      ++removals.back().second;
    else
      removals.push_back({row, 1});
  }
  // For removals {(1,1), (3,1)}, row 3 goes first, so row 1 still names the same node.
  for (auto run = removals.rbegin(); run != removals.rend(); ++run) {
    sink.RowsRemoving(old, static_cast<int>(run->first), static_cast<int>(run->first + run->second - 1));
    RemoveChildren(old, run->first, run->second);
    sink.RowsRemoved();
  }
  // The rows kept are Fresh's rows that are not new, in the same order: each run of new rows goes in at
  // its row in Fresh, the first run first.
  const size_t count = fresh.Children.size();
  std::vector<bool> inserted(count);
  for (size_t row = 0; row < count; ++row)
    inserted[row] = !SameRow(*fresh.Children[row], *this, old);
  for (size_t row = 0; row < count;) {
    if (!inserted[row]) {
      ++row;
      continue;
    }
    size_t end = row;
    while (end < count && inserted[end])
      ++end;
    sink.RowsInserting(old, static_cast<int>(row), static_cast<int>(end - 1));
    // After the removals, Old holds Fresh's kept rows in order, so inserting each run at its row
    // in Fresh lines them up; for old [a, c] and fresh [a, c, e], e goes in at row 2. The moved
    // slots in Fresh are left null, and the loop below skips them.
    old.Children.insert(old.Children.begin() + static_cast<std::ptrdiff_t>(row),
                        std::make_move_iterator(fresh.Children.begin() + static_cast<std::ptrdiff_t>(row)),
                        std::make_move_iterator(fresh.Children.begin() + static_cast<std::ptrdiff_t>(end)));
    for (size_t moved = row; moved < end; ++moved) {
      old.Children[moved]->Parent = &old;
      // The moved nodes were indexed only in Fresh's tree, so their subtrees are added to this
      // index.
      Remember(*old.Children[moved]);
    }
    sink.RowsInserted();
    row = end;
  }
  // The rows now line up with Fresh's: the kept folders are brought up to date inside.
  for (size_t row = 0; row < count; ++row) {
    if (inserted[row])
      continue;
    TClipNode& kept = *old.Children[row];
    TClipNode& twin = *fresh.Children[row];
    // Both nodes at this row now stand for the same item, so only expansion and the children are
    // brought over.
    kept.Expanded = twin.Expanded;
    if (!kept.Children.empty() || !twin.Children.empty())
      MergeChildren(kept, twin, freshTree, sink);
  }
}

TClipNode* TClipNodeTree::FindNode(const TClipItem* item) const {
  return FNodes.Find(item);
}

TClipNode* TClipNodeTree::FindNodeByID(uint32_t id) const {
  // Trimmed clips are the last rows of a flat list: look there first.
  for (auto child = FRoot.Children.rbegin(); child != FRoot.Children.rend(); ++child) {
    if ((*child)->ID == id)
      return child->get();
    // In a flat list, the check stops after the last 66 rows (distances 0 to 65) and falls back to
    // a full scan of the index.
    if (FFlat && std::distance(FRoot.Children.rbegin(), child) > 64)
      break;
  }
  return FNodes.FindIf([id](const TClipNode& node) { return node.ID == id; });
}

int TClipNodeTree::RowOf(const TClipNode* node) const {
  if (node == nullptr || node->Parent == nullptr)
    return -1;
  const auto& siblings = node->Parent->Children;
  // This is a linear search among the siblings.
  auto found =
      std::find_if(siblings.begin(), siblings.end(),
                   [node](const std::unique_ptr<TClipNode>& sibling) { return sibling.get() == node; });
  return found == siblings.end() ? -1 : static_cast<int>(found - siblings.begin());
}

TClipNodeTree::TPlace TClipNodeTree::PlaceFor(const TClipItem& item) const {
  TPlace place;
  // An empty place (Parent null) means the item is not inserted: the item is already shown or
  // nothing is mirrored.
  if (FRootFolder == nullptr || FindNode(&item) != nullptr)
    return place;
  TClipNode* parent = nullptr;
  if (item.Parent() == FRootFolder)
    parent = const_cast<TClipNode*>(&FRoot);
  else if (!FFlat)
    parent = FindNode(item.Parent());
  if (parent == nullptr)
    return place;
  if (const TClip* clip = item.AsClip()) {
    if (!Passes(*clip))
      return place;
  } else if (FFlat || Filtering()) {
    return place;  // an empty folder is not listed while filtering, nor in a flat list
  }
  place.Parent = parent;
  place.Row = 0;
  // The row follows the nearest earlier sibling that is shown. If x is shown at row 2 and y after
  // it is hidden, an item after y goes at row 3; with no shown predecessor it goes at row 0.
  for (const TClipItem* before = item.PrevSibling(); before != nullptr; before = before->PrevSibling()) {
    if (TClipNode* shown = FindNode(before)) {
      place.Row = RowOf(shown) + 1;
      break;
    }
  }
  return place;
}

TClipNode* TClipNodeTree::InsertNode(TClipItem& item, TPlace place) {
  if (place.Parent == nullptr)
    return nullptr;
  TClipNode* node = AddNode(*place.Parent, item, place.Row);
  if (TClipFolder* folder = item.AsFolder()) {
    node->Expanded = folder->Expanded();
    // A flat list gives a folder no children.
    if (!FFlat)
      AddChildren(*node, *folder);
  }
  return node;
}

void TClipNodeTree::RemoveNode(TClipNode* node) {
  if (node == nullptr || node->Parent == nullptr)
    return;
  int row = RowOf(node);
  TClipNode* parent = node->Parent;
  // Forget runs before the erase, which frees the subtree.
  Forget(*node);
  if (row >= 0)
    parent->Children.erase(parent->Children.begin() + row);
}

void TClipNodeTree::RemoveChildren(TClipNode& parent, size_t first, size_t count) {
  if (first >= parent.Children.size())
    return;
  // With 5 children, first 3 and count 10, count becomes 2; a first past the end removes nothing.
  count = std::min(count, parent.Children.size() - first);
  const auto begin = parent.Children.begin() + static_cast<std::ptrdiff_t>(first);
  for (auto child = begin; child != begin + static_cast<std::ptrdiff_t>(count); ++child)
    Forget(**child);
  parent.Children.erase(begin, begin + static_cast<std::ptrdiff_t>(count));
}

bool TClipNodeTree::RefreshCaption(TClipNode* node) {
  if (node == nullptr || node->Item == nullptr)
    return false;
  const uint32_t hash = CaptionHash(CaptionFor(*node->Item));
  // A node whose caption was never noted always reports a change.
  if (node->CaptionKnown && hash == node->CaptionHash)
    return false;
  node->CaptionHash = hash;
  node->CaptionKnown = true;
  return true;
}

}  // namespace velmora::shell

/*
 * Keeps each folder's children in a doubly linked chain, with two counts: FChildCount for direct
 * children, and FClipCount for the clips in the whole subtree. AttachChild and DetachChild are the
 * only places that splice the chain and update those counts, and they update FClipCount in every
 * ancestor. Freeing, searching, merging, sorting, loading and saving all walk the tree without
 * recursion, using explicit stacks or by climbing parent pointers, so deep nesting does not grow
 * the call stack. A stored folder is its name and child count, then, for each child in chain
 * order, a kind byte followed by either a nested folder's name and count or the item's own body.
 */
#include "model/ClipFolder.h"

#include <limits>
#include <stdexcept>

#include "model/CaseMapping.h"
#include "model/Clip.h"
#include "model/Collation.h"
#include "model/CollectionStream.h"
#include "model/Errors.h"
#include "model/RecycledClip.h"
#include "model/SortOrder.h"

namespace velmora::model {

// An empty name falls back to kNewFolderName.
TClipFolder::TClipFolder(std::string_view name)
    : TClipItem(false), FName(name.empty() ? kNewFolderName : name) {}

TClipFolder::~TClipFolder() {
  // Leave the parent first, so its counts drop by the whole subtree at once.
  if (Parent())
    Parent()->DetachChild(this);
  // The folder is already out of any chain here, so freeing its subtree touches no ancestor
  // counts.
  FreeChildren();
}

void TClipFolder::SetName(std::string_view name) {
  FName = name;
  CaptionChanged();
}

// Takes ownership of an item already released by LinkItem. A folder counts as all the clips inside
// it, a clip as one.
void TClipFolder::AttachChild(TClipItem* item, TClipItem* prev) {
  NoteTreeChange();
  const TClipFolder* itemFolder = item->FIsClip ? nullptr : static_cast<const TClipFolder*>(item);
  const size_t clips = itemFolder ? itemFolder->FClipCount : 1;
  if (itemFolder) {
    // Climbs from this folder to the root. If the item is this folder or one of its ancestors,
    // linking it would make a cycle.
    for (const TClipFolder* ancestor = this; ancestor; ancestor = ancestor->Parent()) {
      if (ancestor == itemFolder) {
        delete item;  // we own it now, and it cannot go anywhere else
        throw std::logic_error("LinkAfter: a folder cannot lie inside itself");
      }
    }
  }
  // Splices the item in after Prev, or at the front when Prev is null. For example, with chain A,B
  // and Prev=A, the item gets A before it and B after it, and B's back link then points to the
  // item.
  item->FParent = this;
  item->FPrevSibling = prev;
  item->FNextSibling = prev ? prev->FNextSibling : FFirstChild;
  if (item->FNextSibling) {
    item->FNextSibling->FPrevSibling = item;
  } else {
    FLastChild = item;
  }
  if (prev) {
    prev->FNextSibling = item;
  } else {
    FFirstChild = item;
  }
  // For example, linking a folder that holds three clips into a folder two levels down raises
  // FClipCount by three in that folder, its parent and the root.
  ++FChildCount;
  for (TClipFolder* ancestor = this; ancestor; ancestor = ancestor->Parent())
    ancestor->FClipCount += clips;
}

// Leaves the item unowned and unlinked, so the caller must take or free it.
void TClipFolder::DetachChild(TClipItem* item) {
  NoteTreeChange();
  // Called from destructors too, where virtual calls no longer tell what the item was.
  const size_t clips = item->FIsClip ? 1 : static_cast<const TClipFolder*>(item)->FClipCount;
  if (item->FPrevSibling) {
    item->FPrevSibling->FNextSibling = item->FNextSibling;
  } else {
    FFirstChild = item->FNextSibling;
  }
  if (item->FNextSibling) {
    item->FNextSibling->FPrevSibling = item->FPrevSibling;
  } else {
    FLastChild = item->FPrevSibling;
  }
  item->FParent = nullptr;
  item->FPrevSibling = nullptr;
  item->FNextSibling = nullptr;
  --FChildCount;
  for (TClipFolder* ancestor = this; ancestor; ancestor = ancestor->Parent())
    ancestor->FClipCount -= clips;
}

void TClipFolder::FreeChildren() {
  // Descend to a node without children and free it; its destructor then has nothing left to recurse
  // into. Links are cut by hand: the counts of a subtree that goes away as a whole need no upkeep.
  TClipFolder* folder = this;
  // The walk ends back at this folder once it has no children left. While the walk is below this
  // folder, it got there by descending, so Parent() is never null.
  while (folder != this || FFirstChild) {
    TClipItem* child = folder->FFirstChild;
    // The walk always follows first children, so an emptied folder is always its parent's first
    // child. Unlinking it means advancing the parent's FFirstChild.
    if (!child) {
      TClipFolder* up = folder->Parent();
      up->FFirstChild = folder->FNextSibling;
      if (up->FFirstChild)
        up->FFirstChild->FPrevSibling = nullptr;
      folder->FParent = nullptr;
      folder->FNextSibling = nullptr;
      delete folder;
      folder = up;
      continue;
    }
    // A child folder that still has children is entered. Clips and empty folders are freed
    // straight away below.
    if (TClipFolder* childFolder = child->AsFolder(); childFolder && childFolder->FFirstChild) {
      folder = childFolder;
      continue;
    }
    folder->FFirstChild = child->FNextSibling;
    if (folder->FFirstChild)
      folder->FFirstChild->FPrevSibling = nullptr;
    child->FParent = nullptr;
    child->FNextSibling = nullptr;
    // FParent was cleared first, so the destructor skips DetachChild. For an empty folder, its own
    // FreeChildren finds nothing to free.
    delete child;
  }
  // Only this folder's links and counts need resetting. Every node below it has been freed.
  FLastChild = nullptr;
  FChildCount = 0;
  FClipCount = 0;
}

TClipItem* TClipFolder::FindByID(uint32_t id) {
  auto isInside = [this](TClipItem* item) {
    for (TClipItem* node = item; node; node = node->Parent()) {
      if (node == this)
        return true;
    }
    return false;
  };
  // The registry count decides the path. With a single holder, the registry finds it directly, and
  // isInside then checks it lies within this subtree (this folder included).
  const size_t holders = CountItemsWithID(id);
  if (holders == 0)
    return nullptr;
  if (holders == 1) {
    TClipItem* item = FindItemByID(id);
    return isInside(item) ? item : nullptr;
  }
  // Several items share the ID: the first in chain order wins, so walk the subtree in that order.
  TClipItem* node = this;
  while (node) {
    if (node->ID() == id)
      return node;
    if (TClipFolder* folder = node->AsFolder(); folder && folder->FFirstChild) {
      node = folder->FFirstChild;
      continue;
    }
    while (node != this && !node->NextSibling())
      node = node->Parent();
    node = node == this ? nullptr : node->NextSibling();
  }
  return nullptr;
}

// Returns the sibling to link after, or null to link at the front. For example, with siblings
// a,c,c,e and caption c, the walk passes both c's and stops before e, so the new item lands after
// the equal captions. For caption 0, null is returned.
TClipItem* TClipFolder::FindSortedPosition(std::string_view caption) const {
  if (!FFirstChild || CompareCaptions(FFirstChild->GetCaption(), caption) >= 0)
    return nullptr;
  TClipItem* position = FFirstChild;
  while (position->NextSibling() && CompareCaptions(position->NextSibling()->GetCaption(), caption) <= 0) {
    position = position->NextSibling();
  }
  return position;
}

TClipFolder* TClipFolder::FindSubfolder(std::string_view name) const {
  for (TClipItem* child = FFirstChild; child; child = child->NextSibling()) {
    // The name comparison ignores ASCII case only. The first match in chain order wins.
    if (TClipFolder* folder = child->AsFolder(); folder && SameTextIgnoringAsciiCase(folder->FName, name)) {
      return folder;
    }
  }
  return nullptr;
}

// Delete on a linked child frees it, and its destructor unlinks it, so FFirstChild moves on each
// time.
void TClipFolder::DeleteChildren() {
  while (FFirstChild)
    FFirstChild->Delete();
}

TClipItem* TClipFolder::MergeItem(TClipItem* prev, std::unique_ptr<TClipItem> item, bool sortedInsert) {
  // Links Item into Target, merging a folder into a same-named subfolder: returns what stands for Item
  // and, after a merge, hands back the emptied source folder to drain next.
  auto place = [sortedInsert](TClipFolder* target, TClipItem* after, std::unique_ptr<TClipItem>& next,
                              std::unique_ptr<TClipItem>& drain) -> TClipItem* {
    if (next->IsFolder()) {
      if (TClipFolder* existing = target->FindSubfolder(next->AsFolder()->Name())) {
        drain = std::move(next);
        return existing;
      }
    }
    // Without sorting, each merged child is linked after the one placed before it, so the source's
    // order is kept.
    TClipItem* position = sortedInsert ? target->FindSortedPosition(next->GetCaption()) : after;
    return LinkAfter(std::move(next), position, target);
  };

  std::unique_ptr<TClipItem> drain;
  TClipItem* result = place(this, prev, item, drain);
  // Folders being drained into an existing folder, innermost last; each child is merged in turn, and a
  // merge of a child folder is finished before the next child, as a recursive merge would do it.
  struct TFrame {
    std::unique_ptr<TClipItem> Source;
    TClipFolder* Target;
    TClipItem* Last;
  };
  std::vector<TFrame> stack;
  // Draining starts only when the top item was a folder that met a same-named subfolder.
  if (drain)
    stack.push_back({std::move(drain), result->AsFolder(), nullptr});
  while (!stack.empty()) {
    TFrame& frame = stack.back();
    TClipItem* child = frame.Source->AsFolder()->FFirstChild;
    if (!child) {
      stack.pop_back();  // frees the emptied source folder
      continue;
    }
    // Unlinking moves the source's first child on, so a frame ends once its source folder is
    // empty. For example, merging Docs{a, Sub{b}} into a folder holding docs{sub{}}: a goes into
    // docs, Sub matches sub and is pushed, and b lands in sub before any later child of Docs.
    std::unique_ptr<TClipItem> next = child->Unlink();
    frame.Last = place(frame.Target, frame.Last, next, drain);
    if (drain) {
      TClipFolder* existing = frame.Last->AsFolder();  // before push_back invalidates Frame
      stack.push_back({std::move(drain), existing, nullptr});
    }
  }
  return result;
}

void TClipFolder::SortAll() {
  // Each folder's chain is sorted on its own, so the order in which pending folders are taken does
  // not matter.
  std::vector<TClipFolder*> pending{this};
  std::vector<TClipItem*> children;
  while (!pending.empty()) {
    TClipFolder* folder = pending.back();
    pending.pop_back();
    children.clear();
    for (TClipItem* child = folder->FFirstChild; child; child = child->NextSibling()) {
      children.push_back(child);
      if (TClipFolder* childFolder = child->AsFolder())
        pending.push_back(childFolder);
    }
    // With no children or one child there is nothing to reorder.
    if (children.size() < 2)
      continue;
    // The indices into Children, in their new order, computed from the caption sort keys.
    const std::vector<size_t> order = StableKeyOrder(CaptionSortKeys(children));
    std::vector<TClipItem*> sorted;
    sorted.reserve(children.size());
    for (size_t index : order)
      sorted.push_back(children[index]);
    folder->ReorderChildren(sorted);
  }
}

void TClipFolder::ReorderChildren(const std::vector<TClipItem*>& order) {
  NoteTreeChange();
  // The size check and the per-item parent check reject lists that are the wrong length or hold a
  // foreign item. They throw before any foreign item gets rewired.
  if (order.size() != FChildCount)
    throw std::invalid_argument("ReorderChildren: not a permutation");
  TClipItem* prev = nullptr;
  for (TClipItem* item : order) {
    if (item->FParent != this)
      throw std::invalid_argument("ReorderChildren: not a child");
    item->FPrevSibling = prev;
    if (prev) {
      prev->FNextSibling = item;
    } else {
      FFirstChild = item;
    }
    prev = item;
  }
  // The last item in Order becomes FLastChild, and its next link is cleared.
  FLastChild = prev;
  if (prev)
    prev->FNextSibling = nullptr;
}

namespace {

constexpr char kUnknownNodeKindMessage[] = "The collection holds an item of an unknown kind";
constexpr char kTooDeepMessage[] = "The collection's folders are nested too deeply";

// Counts are stored as int32. A larger count throws before anything is written for it.
int32_t CountForStream(size_t count) {
  if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw EVelmoraError(kStreamWriteError);
  return static_cast<int32_t>(count);
}

}  // namespace

// Keeps one frame per open folder: how many children are still to read, and the last child linked,
// so each new child follows the previous one in file order.
void TClipFolder::LoadFromStream(TStreamReader& reader) {
  struct TFrame {
    TClipFolder* Folder;
    int32_t Remaining;
    TClipItem* Last;
  };
  FName = reader.ReadString();
  CaptionChanged();
  std::vector<TFrame> stack{{this, reader.ReadInt32(), nullptr}};
  while (!stack.empty()) {
    TFrame& frame = stack.back();
    // A count of zero, or a negative count, closes the folder at once.
    if (frame.Remaining <= 0) {
      stack.pop_back();
      continue;
    }
    --frame.Remaining;
    const uint8_t kind = reader.ReadByte();
    switch (static_cast<TNodeKind>(kind)) {
      case TNodeKind::Folder: {
        // The stack holds every open folder, the root included. Nesting beyond kMaxFolderDepth is
        // rejected before anything is linked.
        if (stack.size() > kMaxFolderDepth)
          throw EVelmoraError(kTooDeepMessage);
        // The folder is linked before its name and count are read.
        TClipFolder* folder = LinkAfter(std::make_unique<TClipFolder>(), frame.Last, frame.Folder);
        frame.Last = folder;
        folder->FName = reader.ReadString();
        folder->CaptionChanged();
        const int32_t count = reader.ReadInt32();
        stack.push_back({folder, count, nullptr});  // Frame is not used after this
        break;
      }
      case TNodeKind::Clip:
        frame.Last = LinkAfter(std::make_unique<TClip>(), frame.Last, frame.Folder);
        // The clip's body is read after it is linked, by its own LoadFromStream.
        frame.Last->LoadFromStream(reader);
        break;
      case TNodeKind::RecycledClip:
        frame.Last = LinkAfter(std::make_unique<TRecycledClip>(), frame.Last, frame.Folder);
        frame.Last->LoadFromStream(reader);
        break;
      default:
        throw EVelmoraError(kUnknownNodeKindMessage);
    }
  }
}

void TClipFolder::SaveToStream(TStreamWriter& writer) const {
  writer.WriteString(FName);
  writer.WriteInt32(CountForStream(FChildCount));
  // A null entry means that folder's children are all written.
  std::vector<const TClipItem*> nextChild{FFirstChild};  // per open folder, the child to write next
  while (!nextChild.empty()) {
    const TClipItem* child = nextChild.back();
    if (!child) {
      nextChild.pop_back();
      continue;
    }
    // The frame moves to the next sibling before a nested folder is pushed, so that when the
    // nested folder finishes, its parent resumes at the following child.
    nextChild.back() = child->NextSibling();
    writer.WriteByte(static_cast<uint8_t>(child->NodeKind()));
    if (const TClipFolder* folder = child->AsFolder()) {
      writer.WriteString(folder->FName);
      writer.WriteInt32(CountForStream(folder->FChildCount));
      nextChild.push_back(folder->FFirstChild);
    } else {
      child->SaveToStream(writer);
    }
  }
}

}  // namespace velmora::model

/*
 * Gives every item an ID on creation and records it in a process-wide registry from ID to living
 * item. It also counts tree changes in one global counter that the destructor and the folders
 * bump. Linking hands ownership of an item to its parent as a raw pointer once the arguments are
 * checked, and unlinking hands it back as a unique_ptr. MoveAfter and Resort combine those two
 * steps. Delete and Clone walk whole subtrees without recursion.
 */
#include "model/ClipItem.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "model/Clip.h"
#include "model/ClipFile.h"
#include "model/ClipFolder.h"
#include "model/Collation.h"
#include "model/ItemRegistry.h"

namespace velmora::model {

namespace {

// IDs count up from kFirstItemID and wrap back to it.
uint32_t nextItemID = kFirstItemID;
uint64_t treeChanges = 0;

// Never destroyed: items held by other static objects may still leave it at exit.
TItemRegistry& Registry() {
  static TItemRegistry* const registry = new TItemRegistry;
  return *registry;
}

uint32_t TakeItemID() {
  const uint32_t id = nextItemID++;
  if (nextItemID < kFirstItemID)
    nextItemID = kFirstItemID;  // after four billion items: never 0 to 255
  return id;
}

}  // namespace

TClipItem::TClipItem(bool isClip) : FID(TakeItemID()), FIsClip(isClip) {
  Registry().Insert(FID, this);
}

TClipItem::~TClipItem() {
  // Counts as a change even when the item was never linked.
  ++treeChanges;
  if (FParent)
    FParent->DetachChild(this);
  Registry().Erase(FID, this);
}

// Removes the item under its old ID and re-registers it under the new one, so FindItemByID follows
// the change.
void TClipItem::SetID(uint32_t id) {
  Registry().Erase(FID, this);
  FID = id;
  Registry().Insert(FID, this);
}

const std::string& TClipItem::CaptionSortKey() const {
  const TCollation& collation = TCollation::Instance();
  // A generation of 0 means no key is held, which is what CaptionChanged sets. A changed collation
  // also makes the generations differ, so the key is rebuilt on the next call.
  if (FCaptionKeyGeneration != collation.Generation()) {
    collation.SortKey(GetCaption(), FCaptionKey);
    FCaptionKeyGeneration = collation.Generation();
  }
  return FCaptionKey;
}

void TClipItem::CopyCaptionSortKey(const TClipItem& source) {
  FCaptionKey = source.FCaptionKey;
  FCaptionKeyGeneration = source.FCaptionKeyGeneration;
}

TClipItem* FindItemByID(uint32_t id) {
  return Registry().Find(id);
}

uint64_t TreeChanges() {
  return treeChanges;
}

void NoteTreeChange() {
  ++treeChanges;
}

size_t CountItemsWithID(uint32_t id) {
  return Registry().Count(id);
}

uint32_t PeekNextItemID() {
  return nextItemID;
}

void TClipItem::LinkItem(std::unique_ptr<TClipItem> item, TClipItem* prev, TClipFolder* parent) {
  if (!item)
    throw std::invalid_argument("LinkAfter: no item");
  if (item->FParent)
    throw std::logic_error("LinkAfter: the item is already linked");
  // When Parent is null, it is taken from Prev. Prev must then be linked, or the next check
  // throws.
  if (!parent && prev)
    parent = prev->FParent;
  if (!parent)
    throw std::invalid_argument("LinkAfter: neither a parent nor a previous item");
  if (prev && prev->FParent != parent)
    throw std::invalid_argument("LinkAfter: Prev is not a child of Parent");
  parent->AttachChild(item.release(), prev);
}

std::unique_ptr<TClipItem> TClipItem::Unlink() {
  if (!FParent)
    return nullptr;
  FParent->DetachChild(this);
  return std::unique_ptr<TClipItem>(this);
}

void TClipItem::MoveAfter(TClipItem* prev, TClipFolder* parent) {
  if (!parent && prev)
    parent = prev->FParent;
  // An item cannot be linked after itself, so it stays where it is.
  if (prev == this)
    return;  // already in place
  // The item must be linked: for an unlinked item Unlink gives null, and LinkItem then throws.
  std::unique_ptr<TClipItem> self = Unlink();
  LinkItem(std::move(self), prev, parent);
}

void TClipItem::Resort() {
  TClipFolder* parent = FParent;
  if (!parent)
    return;
  std::unique_ptr<TClipItem> self = Unlink();
  // The position is found only after unlinking, so the item is never compared with itself.
  TClipItem* prev = parent->FindSortedPosition(self->GetCaption());
  LinkItem(std::move(self), prev, parent);
}

void TClipItem::Delete() {
  // Post-order without recursion: descend to a node without children, delete it, go back to its parent.
  TClipItem* node = this;
  for (;;) {
    if (TClipFolder* folder = node->AsFolder(); folder && folder->FirstChild()) {
      node = folder->FirstChild();
      continue;
    }
    // The parent is read before OnDelete and delete, because the destructor clears it.
    const bool isTop = node == this;
    TClipFolder* parent = node->FParent;
    node->OnDelete();
    if (isTop) {
      if (parent)
        delete node;  // the destructor unlinks it; an unlinked top is freed by its owner
      return;
    }
    delete node;
    // The destructor unlinked the freed node, so the parent's first child is now that node's next
    // sibling.
    node = parent;
  }
}

std::unique_ptr<TClipItem> TClipItem::Clone() const {
  auto copyNode = [](const TClipItem& source) -> std::unique_ptr<TClipItem> {
    if (const TClip* clip = source.AsClip()) {
      auto copy = std::make_unique<TClip>();
      copy->Assign(*clip);
      return copy;
    }
    // Any item that is not a clip is copied as a plain folder carrying only its name.
    return std::make_unique<TClipFolder>(source.AsFolder()->Name());
  };

  std::unique_ptr<TClipItem> top = copyNode(*this);
  // Depth-first in chain order, as a recursive copy would go, so the copies take their IDs in that order.
  struct TFrame {
    const TClipItem* NextSource;
    TClipFolder* Target;
    TClipItem* LastCopy;
  };
  std::vector<TFrame> stack;
  if (const TClipFolder* folder = AsFolder())
    stack.push_back({folder->FirstChild(), top->AsFolder(), nullptr});
  while (!stack.empty()) {
    TFrame& frame = stack.back();
    const TClipItem* source = frame.NextSource;
    if (!source) {
      stack.pop_back();
      continue;
    }
    frame.NextSource = source->NextSibling();
    // Each copy is linked after the previous copy in its folder, so the copies keep the source
    // order.
    frame.LastCopy = LinkAfter(copyNode(*source), frame.LastCopy, frame.Target);
    if (const TClipFolder* sourceFolder = source->AsFolder()) {
      TClipFolder* copyFolder = frame.LastCopy->AsFolder();  // before push_back invalidates Frame
      stack.push_back({sourceFolder->FirstChild(), copyFolder, nullptr});
    }
  }
  return top;
}

TClipItem* TClipItem::Clone(TClipItem* prev, TClipFolder* parent) const {
  return LinkAfter(Clone(), prev, parent);
}

TClipItem* TClipItem::Root() {
  TClipItem* node = this;
  while (node->FParent)
    node = node->FParent;
  return node;
}

// Null when the root is not a TClipFile.
TClipFile* TClipItem::File() {
  return dynamic_cast<TClipFile*>(Root());
}

}  // namespace velmora::model

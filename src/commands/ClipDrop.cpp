#include "commands/ClipDrop.h"

#include <algorithm>

#include "commands/ClipTransferCommands.h"
#include "commands/RecycleCommands.h"
#include "model/Clip.h"

namespace velmora::commands {

using model::TClipFile;
using model::TClipFolder;
using model::TClipItem;
using shell::TPageKind;

namespace {

std::vector<const TClipItem*> PathFromRoot(const TClipItem& item) {
  std::vector<const TClipItem*> path;
  for (const TClipItem* step = &item; step != nullptr; step = step->Parent())
    path.push_back(step);
  std::reverse(path.begin(), path.end());
  return path;
}

// Folder is Item itself or lies inside Item's subtree.
bool IsWithin(const TClipFolder& folder, const TClipItem& item) {
  for (const TClipItem* step = &folder; step != nullptr; step = step->Parent())
    if (step == &item)
      return true;
  return false;
}

// The dragged item the user holds: the current one, else the first selected.
TClipItem* HeldItem(TClipPage& page, const std::vector<TClipItem*>& selected) {
  TClipItem* current = page.CurrentItem();
  if (current != nullptr && std::find(selected.begin(), selected.end(), current) != selected.end())
    return current;
  return selected.empty() ? nullptr : selected.front();
}

// Within one list or tree, dragging downwards onto an item puts the dragged items after it, dragging
// upwards puts them before it, so that both ends of the list can be reached.
bool DraggedDownOnto(TClipPage& page, const TClipDrop& drop, const std::vector<TClipItem*>& selected) {
  if (!drop.FromThisPage)
    return false;
  const TClipItem* held = HeldItem(page, selected);
  return held != nullptr && held != drop.Target && PrecedesInTreeOrder(*held, *drop.Target);
}

// Moves the selected items of the page one after the other behind After in Folder; a folder is never
// moved into itself or its own subtree. Gives the moved items.
std::vector<TClipItem*> MoveSelected(TClipPage& page, const std::vector<TClipItem*>& selected,
                                     TClipFolder& folder, TClipItem* after, bool sorted) {
  std::vector<TClipItem*> moved;
  for (TClipItem* item : selected) {
    if (item->IsFolder() && IsWithin(folder, *item))
      continue;
    if (item != after)
      MovePlaced(*item, folder, after, sorted, &page);
    moved.push_back(item);
    after = item;
  }
  return moved;
}

// Shows the dropped items selected, Shown (or the first of them) current, and finishes the change.
bool Finish(TClipCommandContext& context, TClipPage& page, const std::vector<TClipItem*>& items,
            TClipItem* shown) {
  if (items.empty())
    return false;
  if (std::find(items.begin(), items.end(), shown) == items.end())
    shown = items.front();
  page.SelectItems(items, shown);
  FinishChange(context, page.Collection());
  return true;
}

bool DropOnHistory(TClipCommandContext& context, TClipPage& page, TClipDrop& drop) {
  TClipFile& history = page.Collection();
  TClipItem* after = history.LastChild();
  const bool within = drop.FromThisPage && !drop.Copy;
  const std::vector<TClipItem*> selected =
      drop.FromThisPage ? page.SelectedItems() : std::vector<TClipItem*>{};
  if (drop.AtPoint && drop.Target != nullptr)
    after = DraggedDownOnto(page, drop, selected) ? drop.Target : drop.Target->PrevSibling();
  if (within) {
    TClipItem* held = HeldItem(page, selected);
    return Finish(context, page, MoveSelected(page, selected, history, after, false), held);
  }
  if (!drop.Items)
    return false;
  // Only clips go into the ClipHistory: folders are flattened in tree order; recycled clips come as plain.
  const std::unique_ptr<TClipItem> plain = drop.Items->Clone();
  std::vector<TClipItem*> added;
  for (TClipItem* clip : ClipsInTreeOrder(*plain->AsFolder())) {
    clip->MoveAfter(after, &history);
    page.ItemLinked(*clip);
    added.push_back(clip);
    after = clip;
  }
  return Finish(context, page, added, nullptr);
}

bool DropOnTree(TClipCommandContext& context, TClipPage& page, TClipDrop& drop) {
  TClipFile& collection = page.Collection();
  TClipFolder* folder = &collection;
  TClipItem* after = nullptr;
  const bool within = drop.FromThisPage && !drop.Copy;
  const std::vector<TClipItem*> selected =
      drop.FromThisPage ? page.SelectedItems() : std::vector<TClipItem*>{};
  if (!drop.AtPoint) {
    // The page control: first in the collection.
  } else if (drop.Target == nullptr) {
    after = collection.LastChild();
  } else if (TClipFolder* target = drop.Target->AsFolder()) {
    folder = target;
  } else {
    folder = drop.Target->Parent();
    after = DraggedDownOnto(page, drop, selected) ? drop.Target : drop.Target->PrevSibling();
  }
  const bool sorted = collection.Sorted();
  if (within)
    return Finish(context, page, MoveSelected(page, selected, *folder, after, sorted), page.CurrentItem());
  if (!drop.Items)
    return false;
  std::vector<TClipItem*> added;
  if (page.Kind() == TPageKind::RecycleBin) {
    // What is dropped into the Recycle Bin is recycled there, each at its alphabetical place.
    TRecycler recycler;
    for (TClipItem* item : ChildrenOf(*drop.Items)) {
      TClipItem* placed = recycler.Recycle(*folder, *item);
      page.ItemLinked(*placed);
      added.push_back(placed);
    }
  } else {
    const std::unique_ptr<TClipItem> plain = drop.Items->Clone();
    for (TClipItem* item : ChildrenOf(*plain->AsFolder())) {
      std::unique_ptr<TClipItem> owned = item->Unlink();
      if (sorted && owned->IsFolder())
        owned->AsFolder()->SortAll();
      after = LinkPlaced(*folder, after, std::move(owned), sorted);
      page.ItemLinked(*after);
      added.push_back(after);
    }
  }
  return Finish(context, page, added, nullptr);
}

}  // namespace

TDropAction ClipDropAction(bool takesDrops, bool fromProgram, bool ctrl, TOfferedActions offered,
                           TDropAction proposed) {
  if (!takesDrops)
    return TDropAction::None;
  auto isOffered = [&](TDropAction action) {
    return (action == TDropAction::Copy && offered.Copy) || (action == TDropAction::Move && offered.Move) ||
           (action == TDropAction::Link && offered.Link);
  };
  if (fromProgram) {
    // A source that only lends copies (the All Collections view) is copied from without Ctrl too.
    const TDropAction wanted = ctrl ? TDropAction::Copy : TDropAction::Move;
    if (isOffered(wanted))
      return wanted;
    return isOffered(TDropAction::Copy) ? TDropAction::Copy : TDropAction::None;
  }
  if (isOffered(proposed))
    return proposed;
  for (TDropAction action : {TDropAction::Copy, TDropAction::Move, TDropAction::Link})
    if (isOffered(action))
      return action;
  return TDropAction::None;
}

bool PageTakesDrops(TPageKind kind) {
  return kind == TPageKind::History || kind == TPageKind::Collection || kind == TPageKind::RecycleBin;
}

bool PrecedesInTreeOrder(const TClipItem& a, const TClipItem& b) {
  const std::vector<const TClipItem*> pathA = PathFromRoot(a);
  const std::vector<const TClipItem*> pathB = PathFromRoot(b);
  size_t depth = 0;
  while (depth < pathA.size() && depth < pathB.size() && pathA[depth] == pathB[depth])
    ++depth;
  if (depth == pathA.size() || depth == pathB.size())
    return pathA.size() < pathB.size();  // one holds the other: the folder comes first
  for (const TClipItem* sibling = pathA[depth]->NextSibling(); sibling != nullptr;
       sibling = sibling->NextSibling())
    if (sibling == pathB[depth])
      return true;
  return false;
}

bool DropClips(TClipCommandContext& context, TClipPage& page, TClipDrop drop) {
  switch (page.Kind()) {
    case TPageKind::History:
      return DropOnHistory(context, page, drop);
    case TPageKind::Collection:
    case TPageKind::RecycleBin:
      return DropOnTree(context, page, drop);
    case TPageKind::Clipboard:
    case TPageKind::AllCollections:
      break;
  }
  return false;
}

std::vector<uint32_t> DraggedIds(const std::vector<TClipItem*>& items) {
  std::vector<uint32_t> ids;
  ids.reserve(items.size());
  for (const TClipItem* item : items)
    ids.push_back(item->ID());
  return ids;
}

bool RemoveMovedItems(TClipCommandContext& context, TClipPage& page, const std::vector<uint32_t>& ids) {
  if (!PageTakesDrops(page.Kind()))
    return false;
  TClipFile& collection = page.Collection();
  // Each is looked up anew: deleting a folder has already taken a dragged item inside it.
  auto stillHere = [&](uint32_t id) -> TClipItem* {
    TClipItem* item = model::FindItemByID(id);
    return item != nullptr && item != &collection && item->Root() == &collection ? item : nullptr;
  };
  TClipItem* first = ids.empty() ? nullptr : stillHere(ids.front());
  if (first == nullptr)
    return false;
  // Afterwards the item that takes the place of the first dragged one is shown: the next one that was not
  // dragged, else (on a tree) its folder, else the last or first remaining item.
  TClipFolder* parent = first->Parent();
  TClipItem* shown = first->NextSibling();
  while (shown != nullptr && std::find(ids.begin(), ids.end(), shown->ID()) != ids.end())
    shown = shown->NextSibling();
  for (uint32_t id : ids) {
    if (TClipItem* item = stillHere(id)) {
      page.ItemRemoving(*item);
      item->Delete();
    }
  }
  if (shown == nullptr)
    shown = page.Kind() == TPageKind::History ? collection.LastChild()
            : parent != &collection           ? parent
                                              : collection.FirstChild();
  page.SelectItems(shown != nullptr ? std::vector<TClipItem*>{shown} : std::vector<TClipItem*>{}, shown);
  FinishChange(context, collection);
  return true;
}

}  // namespace velmora::commands

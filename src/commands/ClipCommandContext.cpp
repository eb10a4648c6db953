/*
 * Places clip items in folders and finishes changes for the clip commands. LinkPlaced chooses the
 * insertion point; MovePlaced and AddNewClip build on it and keep the page's rows in step by
 * calling ItemRemoving before an item leaves its chain and ItemLinked after it joins one.
 * AddNewClip ends with FinishChange, which marks the collection modified and refreshes the count.
 */
#include "commands/ClipCommandContext.h"

#include "model/Clip.h"

namespace velmora::commands {

using model::TClipFolder;
using model::TClipItem;

TClipItem* LinkPlaced(TClipFolder& folder, TClipItem* after, std::unique_ptr<TClipItem> item, bool sorted) {
  // In a sorted folder After is ignored: FindSortedPosition chooses the item to link behind, found
  // from the caption.
  TClipItem* position = sorted ? folder.FindSortedPosition(item->GetCaption()) : after;
  return TClipItem::LinkAfter(std::move(item), position, &folder);
}

TClipItem* MergePlaced(TClipFolder& folder, TClipItem* after, std::unique_ptr<TClipItem> item, bool sorted) {
  TClipItem* merged = folder.MergeItem(after, std::move(item), sorted);
  if (sorted && merged->IsFolder())
    merged->AsFolder()->SortAll();
  return merged;
}

void MovePlaced(TClipItem& item, TClipFolder& folder, TClipItem* after, bool sorted, TClipPage* page) {
  // The page is told while the item is still linked, so its row can go before Unlink takes the
  // item out.
  if (page != nullptr)
    page->ItemRemoving(item);
  std::unique_ptr<TClipItem> owned = item.Unlink();
  TClipItem* linked = LinkPlaced(folder, after, std::move(owned), sorted);
  if (page != nullptr)
    page->ItemLinked(*linked);
}

void FinishChange(TClipCommandContext& context, model::TClipFile& collection) {
  collection.MarkModified();
  context.Window.ShowClipCount();
}

model::TClip* AddNewClip(TClipCommandContext& context, std::unique_ptr<model::TClip> clip) {
  TClipPage* page = context.Window.ActiveClipPage();
  if (page == nullptr)
    return nullptr;
  model::TClipFile& collection = page->Collection();
  TClipItem* current = page->CurrentItem();
  TClipItem* linked = nullptr;
  switch (page->Kind()) {
    // The ClipHistory ignores sorting: the clip always goes right behind the current row.
    case shell::TPageKind::History:
      // After the current row's clip, or first when there is none.
      linked = TClipItem::LinkAfter(std::move(clip), current, &collection);
      break;
    case shell::TPageKind::Collection:
      // No current row puts the clip at the top level, a current folder takes it inside, and a
      // current clip takes it right behind, in the same folder.
      if (current == nullptr)
        linked = LinkPlaced(collection, nullptr, std::move(clip), collection.Sorted());
      else if (TClipFolder* folder = current->AsFolder())
        linked = LinkPlaced(*folder, nullptr, std::move(clip), collection.Sorted());
      else
        linked = LinkPlaced(*current->Parent(), current, std::move(clip), collection.Sorted());
      break;
    default:
      // On other page kinds the clip is freed when Clip goes out of scope.
      return nullptr;
  }
  page->ItemLinked(*linked);
  page->SelectItems({linked}, linked);
  FinishChange(context, collection);
  return linked->AsClip();
}

std::vector<TClipItem*> ChildrenOf(const TClipFolder& folder) {
  std::vector<TClipItem*> children;
  children.reserve(folder.ChildCount());
  // Collected before any relinking, since moving a child changes its NextSibling.
  for (TClipItem* child = folder.FirstChild(); child != nullptr; child = child->NextSibling())
    children.push_back(child);
  return children;
}

}  // namespace velmora::commands

/*
 * Deletes the active page's selection according to the page's kind: history clips move to the top
 * of the Recycle Bin, collection items move there under a copy of their folder path through
 * TRecycler, Recycle Bin items are deleted outright, and the Clipboard page is ignored. A history
 * or collection delete then flags the Recycle Bin for refresh and marks it modified. TRecycler
 * keeps one TSortedPlacer per destination folder, so the items of one run share it.
 */
#include "commands/RecycleCommands.h"

#include "model/Clip.h"
#include "model/RecycledClip.h"

namespace velmora::commands {

using model::TClipFile;
using model::TClipFolder;
using model::TClipItem;
using shell::TPageKind;

namespace {

// After deleting the selected siblings of Parent: their folder stays current, or the collection's first
// item at the top level, or nothing when the collection is empty.
void ShowAfterDelete(TClipPage& page, TClipFolder& parent) {
  TClipFile& collection = page.Collection();
  // A top-level delete falls back to the collection's first item; a nested one keeps its folder
  // shown.
  TClipItem* shown = &parent != &collection ? &parent : collection.FirstChild();
  page.SelectItems(shown != nullptr ? std::vector<TClipItem*>{shown} : std::vector<TClipItem*>{}, shown);
}

}  // namespace

TClipItem* TRecycler::Place(TClipFolder& folder, std::unique_ptr<TClipItem> item) {
  // The map entry is created empty on first use and then filled with a placer for that folder.
  std::unique_ptr<TSortedPlacer>& placer = FPlacers[&folder];
  if (!placer)
    placer = std::make_unique<TSortedPlacer>(folder);
  return placer->Link(std::move(item));
}

TClipItem* TRecycler::Recycle(TClipFolder& folder, TClipItem& item) {
  if (const model::TClip* clip = item.AsClip()) {
    auto recycled = std::make_unique<model::TRecycledClip>();
    // The copy is taken before the original is deleted.
    recycled->RecycleFrom(*clip);
    item.Delete();
    return Place(folder, std::move(recycled));
  }
  // A folder: its children go, in their order, into the same-named folder of the Recycle Bin.
  TClipFolder& source = *item.AsFolder();
  // An existing same-named folder is reused, so deleting a folder of that name again merges its
  // children into it.
  TClipFolder* into = folder.FindSubfolder(source.Name());
  if (into == nullptr) {
    auto copy = std::make_unique<TClipFolder>();
    copy->SetName(source.Name());
    into = Place(folder, std::move(copy))->AsFolder();
  }
  for (TClipItem* child : ChildrenOf(source))
    Recycle(*into, *child);
  item.Delete();
  // The folder is returned so the caller can mark it selected.
  return into;
}

void TRecycleCommands::RegisterWith(TCommandDispatcher& dispatcher) {
  dispatcher.Register(TActionId::ClipDelete, [this] { Delete(); });
}

void TRecycleCommands::Delete() {
  TClipPage* page = FContext.Window.ActiveClipPage();
  if (page == nullptr)
    return;
  bool changed = false;
  switch (page->Kind()) {
    case TPageKind::History:
      changed = DeleteFromHistory(*page);
      break;
    case TPageKind::RecycleBin:
      // Returns before the refresh flags, since the Recycle Bin page itself changed.
      DeleteForGood(*page);
      return;
    case TPageKind::Collection:
    case TPageKind::AllCollections:
      changed = DeleteIntoRecycleBin(*page);
      break;
    case TPageKind::Clipboard:
      return;
  }
  if (!changed)
    return;
  FContext.RecycleBin.SetNeedsRefresh(true);
  FContext.RecycleBin.MarkModified();
}

bool TRecycleCommands::DeleteFromHistory(TClipPage& page) {
  const std::vector<TClipItem*> selected = page.SelectedItems();
  if (selected.empty())
    return false;
  // From the last to the first, each first in the Recycle Bin: they keep their order at its top.
  TClipItem* shown = nullptr;
  // Each clip is linked at the top, so going backwards keeps their order: for A then B, B goes in
  // first and A lands above it.
  for (auto item = selected.rbegin(); item != selected.rend(); ++item) {
    TClipItem& clip = **item;
    // After the last pass this is the item now following the topmost deleted clip; null falls back
    // to the history's first item.
    shown = clip.NextSibling();
    auto recycled = std::make_unique<model::TRecycledClip>();
    recycled->RecycleFrom(*clip.AsClip());
    recycled->SetSelected(true);
    TClipItem::LinkAfter(std::move(recycled), nullptr, &FContext.RecycleBin);
    page.ItemRemoving(clip);
    clip.Delete();
  }
  TClipFile& history = page.Collection();
  if (shown == nullptr)
    shown = history.FirstChild();
  page.SelectItems(shown != nullptr ? std::vector<TClipItem*>{shown} : std::vector<TClipItem*>{}, shown);
  FinishChange(FContext, history);
  return true;
}

bool TRecycleCommands::DeleteForGood(TClipPage& page) {
  const std::vector<TClipItem*> selected = page.SelectedItems();
  if (selected.empty())
    return false;
  TClipFolder& parent = *selected.front()->Parent();
  for (TClipItem* item : selected) {
    page.ItemRemoving(*item);
    item->Delete();
  }
  ShowAfterDelete(page, parent);
  FinishChange(FContext, page.Collection());
  return true;
}

bool TRecycleCommands::DeleteIntoRecycleBin(TClipPage& page) {
  const std::vector<TClipItem*> selected = page.SelectedItems();
  if (selected.empty())
    return false;
  TClipFile& source = page.Collection();
  TClipFolder& parent = *selected.front()->Parent();
  // Top-level items go to the Recycle Bin's root; nested ones into the Recycle Bin's copy of their
  // folder path from EnsurePath.
  TClipFolder* destination =
      &parent == &source ? &FContext.RecycleBin : FContext.RecycleBin.EnsurePath(source, parent);
  // One recycler for the whole selection, so each destination folder gets a single placer.
  TRecycler recycler;
  for (TClipItem* item : selected) {
    page.ItemRemoving(*item);
    recycler.Recycle(*destination, *item)->SetSelected(true);
  }
  ShowAfterDelete(page, parent);
  FinishChange(FContext, source);
  return true;
}

}  // namespace velmora::commands

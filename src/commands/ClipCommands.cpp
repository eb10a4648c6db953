#include "commands/ClipCommands.h"

#include "editor/UndoText.h"
#include "model/Clip.h"
#include "model/RecycledClip.h"
#include "model/ShadowClip.h"
#include "model/ShadowClipFolder.h"

namespace velmora::commands {

using model::TClip;
using model::TClipFile;
using model::TClipFolder;
using model::TClipItem;
using shell::TPageKind;

namespace {

// The last node of Item's subtree in fully expanded tree order.
TClipItem* LastDescendant(TClipItem* item) {
  while (item->IsFolder() && item->AsFolder()->LastChild() != nullptr)
    item = item->AsFolder()->LastChild();
  return item;
}

// The node before Item in fully expanded tree order; null at the top of Root.
TClipItem* BeforeInTreeOrder(TClipItem* item, const TClipFolder& root) {
  if (item->PrevSibling() != nullptr)
    return LastDescendant(item->PrevSibling());
  TClipFolder* parent = item->Parent();
  return parent == &root ? nullptr : parent;
}

// The folder of Target that matches the path of Parent below SourceRoot; Target's root at the top level.
TClipFolder* MatchingFolder(TClipFile& target, const TClipFolder& sourceRoot, const TClipFolder& parent) {
  return &parent == &sourceRoot ? &target : target.FindPath(sourceRoot, parent);
}

// A shown folder takes new children: its row is shown again with its whole subtree.
void ShowAgain(TClipPage& page, TClipItem& item) {
  page.ItemRemoving(item);
  page.ItemLinked(item);
}

void MarkRealCollection(TClipFile* file) {
  if (file != nullptr) {
    file->SetNeedsRefresh(true);
    file->MarkModified();
  }
}

// Moves the real folders an All Collections folder stands for into Target. A real folder that already
// sits in Target is the one the others pour into and stays with its clips; each other real folder is
// copied in (merged into a same-named folder) and deleted. The view's folder then leaves the view
// without touching the real items. Returns what stands for the folder in Target.
TClipItem* MoveViewFolder(model::TShadowClipFolder& folder, TClipFolder& target, TClipItem* prev, bool sorted,
                          TClipPage& page) {
  TClipItem* result = nullptr;
  const std::vector<TClipFolder*> realFolders = folder.RealFolders();
  for (TClipFolder* real : realFolders) {
    if (real->Parent() == &target) {
      result = real;
      continue;
    }
    TClipFile* file = real->File();
    result = MergePlaced(target, result != nullptr ? result : prev, real->Clone(), sorted);
    real->Delete();
    MarkRealCollection(file);
  }
  page.ItemRemoving(folder);
  folder.Unlink();  // frees the view's folder and its view items, not the real ones
  return result;
}

}  // namespace

void TClipCommands::RegisterWith(TCommandDispatcher& dispatcher) {
  dispatcher.Register(TActionId::ClipNew, [this] { NewClip(); });
  dispatcher.Register(TActionId::FolderNew, [this] { NewFolder(); });
  dispatcher.Register(TActionId::ClipMoveUp, [this] { MoveUp(); });
  dispatcher.Register(TActionId::ClipMoveDown, [this] { MoveDown(); });
  dispatcher.Register(TActionId::ClipSort, [this] { Sort(); });
}

void TClipCommands::NewClip() {
  if (AddNewClip(FContext, std::make_unique<TClip>()) != nullptr)
    FContext.Window.ActiveClipPage()->FocusText();
}

void TClipCommands::NewFolder() {
  TClipPage* page = FContext.Window.ActiveClipPage();
  if (page == nullptr || page->Kind() != TPageKind::Collection)
    return;
  TClipFile& collection = page->Collection();
  const std::vector<TClipItem*> selected = page->SelectedItems();
  TClipFolder* folder = nullptr;
  if (selected.size() < 2) {
    TClipItem* after = page->CurrentItem();
    folder = TClipItem::LinkAfter(std::make_unique<TClipFolder>(), after,
                                  after != nullptr ? after->Parent() : &collection);
  } else {
    // The selected siblings go into the new folder in their order; the folder takes the first one's place.
    for (TClipItem* item : selected)
      page->ItemRemoving(*item);
    folder = TClipItem::LinkAfter(std::make_unique<TClipFolder>(), selected.front(), nullptr);
    TClipItem* prev = nullptr;
    for (TClipItem* item : selected) {
      item->MoveAfter(prev, folder);
      prev = item;
    }
    folder->SetExpanded(true);
  }
  page->ItemLinked(*folder);
  page->SelectItems({folder}, folder);
  page->FocusLabel();
  FinishChange(FContext, collection);
}

void TClipCommands::MoveUp() {
  TClipPage* page = FContext.Window.ActiveClipPage();
  if (page == nullptr)
    return;
  if (page->Kind() == TPageKind::History)
    MoveUpInHistory(*page);
  else if (page->Kind() == TPageKind::Collection)
    MoveUpInTree(*page);
}

void TClipCommands::MoveDown() {
  TClipPage* page = FContext.Window.ActiveClipPage();
  if (page == nullptr)
    return;
  if (page->Kind() == TPageKind::History)
    MoveDownInHistory(*page);
  else if (page->Kind() == TPageKind::Collection)
    MoveDownInTree(*page);
}

void TClipCommands::MoveUpInHistory(TClipPage& page) {
  const std::vector<TClipItem*> selected = page.SelectedItems();
  TClipItem* current = page.CurrentItem();  // the view loses it while the rows move
  if (selected.empty() || selected.front()->PrevSibling() == nullptr)
    return;
  // The selected clips close up into one block that starts one row higher.
  TClipItem* anchor = selected.front()->PrevSibling()->PrevSibling();
  TClipFolder& history = page.Collection();
  for (TClipItem* clip : selected) {
    if (clip->PrevSibling() != anchor) {
      page.ItemRemoving(*clip);
      clip->MoveAfter(anchor, &history);
      page.ItemLinked(*clip);
    }
    anchor = clip;
  }
  page.SelectItems(selected, current);
  FinishChange(FContext, page.Collection());
}

void TClipCommands::MoveUpInTree(TClipPage& page) {
  const std::vector<TClipItem*> selected = page.SelectedItems();
  TClipItem* current = page.CurrentItem();  // the view loses it while the rows move
  if (selected.empty())
    return;
  TClipFile& collection = page.Collection();
  TClipItem* before = BeforeInTreeOrder(selected.front(), collection);
  if (before == nullptr)
    return;
  // One row up in the fully expanded tree: into an empty folder above, else before the row above.
  TClipFolder* destination = nullptr;
  TClipItem* after = nullptr;
  if (before->IsFolder() && before->AsFolder()->FirstChild() == nullptr) {
    destination = before->AsFolder();
  } else if (TClipItem* above = BeforeInTreeOrder(before, collection); above == nullptr) {
    destination = &collection;
  } else if (above->IsFolder()) {
    destination = above->AsFolder();
  } else {
    destination = above->Parent();
    after = above;
  }
  for (TClipItem* item : selected) {
    page.ItemRemoving(*item);
    item->MoveAfter(after, destination);
    page.ItemLinked(*item);
    after = item;
  }
  page.SelectItems(selected, current);
  FinishChange(FContext, collection);
}

void TClipCommands::MoveDownInHistory(TClipPage& page) {
  const std::vector<TClipItem*> selected = page.SelectedItems();
  TClipItem* current = page.CurrentItem();  // the view loses it while the rows move
  if (selected.empty() || selected.back()->NextSibling() == nullptr)
    return;
  TClipItem* anchor = selected.back()->NextSibling();
  for (auto item = selected.rbegin(); item != selected.rend(); ++item) {
    page.ItemRemoving(**item);
    (*item)->MoveAfter(anchor, nullptr);
    page.ItemLinked(**item);
  }
  page.SelectItems(selected, current);
  FinishChange(FContext, page.Collection());
}

void TClipCommands::MoveDownInTree(TClipPage& page) {
  const std::vector<TClipItem*> selected = page.SelectedItems();
  TClipItem* current = page.CurrentItem();  // the view loses it while the rows move
  if (selected.empty())
    return;
  TClipFile& collection = page.Collection();
  TClipItem* last = selected.back();
  TClipFolder* destination = nullptr;
  TClipItem* after = nullptr;
  if (TClipItem* next = last->NextSibling(); next != nullptr) {
    if (next->IsFolder()) {
      destination = next->AsFolder();
    } else {
      destination = next->Parent();
      after = next;
    }
  } else if (last->Parent() == &collection) {
    return;
  } else {
    // Out of the folder, right below it.
    destination = last->Parent()->Parent();
    after = last->Parent();
  }
  for (auto item = selected.rbegin(); item != selected.rend(); ++item) {
    page.ItemRemoving(**item);
    (*item)->MoveAfter(after, destination);
    page.ItemLinked(**item);
  }
  page.SelectItems(selected, current);
  FinishChange(FContext, collection);
}

void TClipCommands::Sort() {
  TClipPage* page = FContext.Window.ActiveClipPage();
  if (page == nullptr || page->Kind() != TPageKind::Collection)
    return;
  TClipFile& collection = page->Collection();
  if (collection.Sorted()) {
    // The order stays; the flag is part of the file, so the collection has an unsaved change.
    collection.SetSorted(false);
    collection.MarkModified();
    return;
  }
  collection.SetSorted(true);
  page->Rebuild();
  FinishChange(FContext, collection);
}

std::vector<TCollectionTarget> TClipCommands::DuplicateTargets() const {
  std::vector<TCollectionTarget> targets;
  for (size_t index = 0; index < FContext.Pages.Count(); ++index) {
    const shell::TPage& page = FContext.Pages.Page(index);
    if (page.Kind == TPageKind::Collection)
      targets.push_back({editor::Format("Duplicate into %s", page.Caption), index, true});
  }
  return targets;
}

std::vector<TCollectionTarget> TClipCommands::MoveTargets() const {
  std::vector<TCollectionTarget> targets;
  for (size_t index = 0; index < FContext.Pages.Count(); ++index) {
    const shell::TPage& page = FContext.Pages.Page(index);
    if (page.Kind == TPageKind::Collection && index != FContext.Pages.ActiveIndex())
      targets.push_back({editor::Format("Move into %s", page.Caption), index, true});
  }
  if (targets.empty())
    targets.push_back({"No Velmora Collections to move Clips into", 0, false});
  return targets;
}

TClipFile* TClipCommands::CollectionAt(size_t pageIndex) const {
  if (pageIndex >= FContext.Pages.Count())
    return nullptr;
  const shell::TPage& page = FContext.Pages.Page(pageIndex);
  return page.Kind == TPageKind::Collection ? page.Collection.get() : nullptr;
}

void TClipCommands::DuplicateInto(size_t pageIndex) {
  TClipPage* page = FContext.Window.ActiveClipPage();
  TClipFile* target = CollectionAt(pageIndex);
  if (page == nullptr || target == nullptr)
    return;
  const std::vector<TClipItem*> selected = page->SelectedItems();
  if (page->Kind() == TPageKind::History) {
    // From the last row to the first, each copy first in the target: the copies keep the list's order.
    for (auto item = selected.rbegin(); item != selected.rend(); ++item)
      LinkPlaced(*target, nullptr, (*item)->Clone(), target->Sorted())->SetSelected(true);
  } else {
    if (selected.empty())
      return;
    TClipFile& source = page->Collection();
    const bool same = &source == target;
    TClipFolder* folder = MatchingFolder(*target, source, *selected.front()->Parent());
    std::vector<TClipItem*> results;
    TClipItem* prev = nullptr;
    for (TClipItem* item : selected) {
      std::unique_ptr<TClipItem> copy = item->Clone();
      // A folder duplicated into its own collection gets a name of its own, or it would pour into itself.
      if (same && copy->IsFolder())
        copy->AsFolder()->SetName(editor::Format("Duplicate of %s", copy->AsFolder()->Name()));
      TClipFolder* existing = copy->IsFolder() ? folder->FindSubfolder(copy->AsFolder()->Name()) : nullptr;
      prev = MergePlaced(*folder, prev, std::move(copy), target->Sorted());
      if (same) {
        if (existing != nullptr)
          ShowAgain(*page, *existing);
        else
          page->ItemLinked(*prev);
      }
      results.push_back(prev);
    }
    if (same) {
      page->SelectItems(results, results.back());
    } else {
      for (TClipItem* result : results)
        result->SetSelected(true);
    }
  }
  if (&page->Collection() != target)
    target->SetNeedsRefresh(true);
  FinishChange(FContext, *target);
}

void TClipCommands::MoveInto(size_t pageIndex) {
  TClipPage* page = FContext.Window.ActiveClipPage();
  TClipFile* target = CollectionAt(pageIndex);
  if (page == nullptr || target == nullptr || target == &page->Collection())
    return;
  if (page->Kind() == TPageKind::History)
    MoveHistoryInto(*page, *target);
  else
    MoveTreeInto(*page, *target);
  target->SetNeedsRefresh(true);
  target->MarkModified();
}

void TClipCommands::MoveHistoryInto(TClipPage& page, TClipFile& target) {
  const std::vector<TClipItem*> selected = page.SelectedItems();
  if (selected.empty())
    return;
  // The clip above the topmost moved one becomes current.
  TClipItem* shown = selected.front()->PrevSibling();
  for (auto item = selected.rbegin(); item != selected.rend(); ++item) {
    MovePlaced(**item, target, nullptr, target.Sorted(), &page);
    (*item)->SetSelected(true);
  }
  TClipFile& history = page.Collection();
  if (shown == nullptr)
    shown = history.FirstChild();
  page.SelectItems(shown != nullptr ? std::vector<TClipItem*>{shown} : std::vector<TClipItem*>{}, shown);
  FinishChange(FContext, history);
}

void TClipCommands::MoveTreeInto(TClipPage& page, TClipFile& target) {
  const std::vector<TClipItem*> selected = page.SelectedItems();
  if (selected.empty())
    return;
  TClipFile& source = page.Collection();
  TClipFolder* parent = selected.front()->Parent();
  TClipFolder* folder = MatchingFolder(target, source, *parent);
  const bool sorted = target.Sorted();
  const bool fromRecycleBin = page.Kind() == TPageKind::RecycleBin;
  TClipItem* prev = nullptr;
  for (TClipItem* item : selected) {
    TClipItem* result = nullptr;
    if (auto* viewFolder = dynamic_cast<model::TShadowClipFolder*>(item)) {
      result = MoveViewFolder(*viewFolder, *folder, prev, sorted, page);
    } else if (fromRecycleBin || dynamic_cast<model::TRecycledClip*>(item) != nullptr ||
               dynamic_cast<model::TShadowClip*>(item) != nullptr) {
      // Out of the Recycle Bin or the All Collections view as plain copies; the source goes (a view clip
      // takes its real clip with it). A recycled folder is copied too, so that no recycled clip lands
      // in a collection.
      result = MergePlaced(*folder, prev, item->Clone(), sorted);
      page.ItemRemoving(*item);
      item->Delete();
    } else {
      page.ItemRemoving(*item);
      result = MergePlaced(*folder, prev, item->Unlink(), sorted);
    }
    if (result != nullptr) {
      result->SetSelected(true);
      prev = result;
    }
  }
  TClipItem* shown = parent != &source ? parent : source.FirstChild();
  page.SelectItems(shown != nullptr ? std::vector<TClipItem*>{shown} : std::vector<TClipItem*>{}, shown);
  FinishChange(FContext, source);
}

}  // namespace velmora::commands

/*
 * Carries clips between the program and the outside: copying the selection to the clipboard,
 * pasting clipboard content into the active page, and making clips from text files. A multiple
 * selection travels as a temporary collection of clones. A pasted collection is cloned once more,
 * and its items are moved into the page one at a time, each reported to the page through
 * ItemLinked, then selected and finished through FinishChange. Clips from files are made in sorted
 * name order through AddNewClip.
 */
#include "commands/ClipTransferCommands.h"

#include <algorithm>

#include "editor/QvEditorFile.h"
#include "model/Clip.h"
#include "model/Collation.h"
#include "model/Errors.h"

namespace velmora::commands {

using model::TClipFile;
using model::TClipFolder;
using model::TClipItem;
using shell::TPageKind;

// A temporary collection of copies of Items in their order.
std::unique_ptr<TClipFile> CollectionOf(const std::vector<TClipItem*>& items) {
  auto collection = std::make_unique<TClipFile>();
  TClipItem* prev = nullptr;
  // Prev holds the clone made last, which each next Clone call receives with the target
  // collection; the first call gets null.
  for (const TClipItem* item : items)
    prev = item->Clone(prev, collection.get());
  return collection;
}

// Every clip of a tree in tree order (folders left out), collected before any is relinked.
std::vector<TClipItem*> ClipsInTreeOrder(TClipFolder& root) {
  std::vector<TClipItem*> clips;
  std::vector<TClipItem*> pending;
  // Children are pushed last first, so popping from the back takes the first child first; this
  // gives a depth-first walk in which a folder's clips come before its next sibling: for a root
  // [F(a, b), c] the result is a, b, c.
  for (TClipItem* child = root.LastChild(); child != nullptr; child = child->PrevSibling())
    pending.push_back(child);
  while (!pending.empty()) {
    TClipItem* item = pending.back();
    pending.pop_back();
    if (TClipFolder* folder = item->AsFolder()) {
      for (TClipItem* child = folder->LastChild(); child != nullptr; child = child->PrevSibling())
        pending.push_back(child);
    } else {
      clips.push_back(item);
    }
  }
  return clips;
}

namespace {

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // A path without a slash is a name already.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void SortFileNames(std::vector<std::string>& paths) {
  // A stable sort keeps names that compare as equal in the order they came in.
  std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    return model::CompareCaptions(a, b) < 0;
  });
}

std::string ReadTextFile(const std::string& path) {
  editor::TQvEditorFile file;
  file.LoadFromFile(path);
  return std::string(file.ContiguousView());
}

void TClipTransferCommands::RegisterWith(TCommandDispatcher& dispatcher) {
  dispatcher.Register(TActionId::ClipCopy, [this] { CopyToClipboard(); });
  dispatcher.Register(TActionId::ClipPaste, [this] { PasteAsNewClip(); });
  dispatcher.Register(TActionId::ClipOpen, [this] {
    std::vector<std::string> paths = FContext.Window.AskOpenTextFiles(kClipOpenTitle);
    if (!paths.empty())
      CreateClipsFromFiles(std::move(paths));
  });
}

void TClipTransferCommands::CopyToClipboard() {
  TClipPage* page = FContext.Window.ActiveClipPage();
  if (page == nullptr)
    return;
  TClipItem* current = page->CurrentItem();
  const model::TClip* clip = current != nullptr ? current->AsClip() : nullptr;
  const std::vector<TClipItem*> selected = page->SelectedItems();
  // With two or more selected items the collection goes even when the current item is a folder.
  // With fewer, only a current clip is copied, and a current folder copies nothing.
  if (selected.size() >= 2)
    FContext.Clipboard.CopyCollection(*CollectionOf(selected), clip);
  else if (clip != nullptr)
    FContext.Clipboard.CopyClip(*clip);
}

void TClipTransferCommands::PasteAsNewClip() {
  if (std::unique_ptr<TClipFile> pasted = FContext.Clipboard.ReadCollection()) {
    AddPastedCollection(std::move(pasted));
    return;
  }
  if (std::unique_ptr<model::TClip> clip = FContext.Clipboard.ReadClip())
    AddNewClip(FContext, std::move(clip));
}

void TClipTransferCommands::AddPastedCollection(std::unique_ptr<TClipFile> pasted) {
  TClipPage* page = FContext.Window.ActiveClipPage();
  if (page == nullptr)
    return;
  // Clips copied from the Recycle Bin arrive as recycled clips: they are pasted as plain ones.
  const std::unique_ptr<TClipItem> plain = pasted->Clone();
  // Plain is the root of the cloned tree: it owns the items until each is moved out, and it
  // destroys whatever is left, such as the folders a ClipHistory paste drops, when the method
  // returns.
  TClipFolder& source = *plain->AsFolder();
  TClipFile& collection = page->Collection();
  TClipItem* current = page->CurrentItem();
  std::vector<TClipItem*> added;
  if (page->Kind() == TPageKind::History) {
    // Only clips: the folders of the pasted tree are dropped.
    TClipItem* anchor = current;
    for (TClipItem* clip : ClipsInTreeOrder(source)) {
      // Each clip goes after the one placed before it, so the clips keep their tree order after
      // the current row.
      clip->MoveAfter(anchor, &collection);
      page->ItemLinked(*clip);
      added.push_back(clip);
      anchor = clip;
    }
  } else if (page->Kind() == TPageKind::Collection) {
    TClipFolder* folder = &collection;
    TClipItem* anchor = nullptr;
    // A current folder receives the items as children, and a current clip gets them as siblings
    // after it. With no current item they go to the top level of the collection.
    if (current != nullptr && current->IsFolder()) {
      folder = current->AsFolder();
    } else if (current != nullptr) {
      folder = current->Parent();
      anchor = current;
    }
    const bool sorted = collection.Sorted();
    for (TClipItem* item : ChildrenOf(source)) {
      std::unique_ptr<TClipItem> owned = item->Unlink();
      // In a sorted collection a pasted folder's subtree is sorted before it is linked, and
      // LinkPlaced chooses the place, so the collection stays sorted.
      if (sorted && owned->IsFolder())
        owned->AsFolder()->SortAll();
      // The linked item becomes the anchor, so the next item is placed after it.
      anchor = LinkPlaced(*folder, anchor, std::move(owned), sorted);
      page->ItemLinked(*anchor);
      added.push_back(anchor);
    }
  } else {
    // The All Collections view and the Recycle Bin take no pasted items.
    return;
  }
  if (added.empty())
    return;
  // The last added item becomes the current row and is shown.
  page->SelectItems(added, added.back());
  FinishChange(FContext, collection);
}

void TClipTransferCommands::CreateClipsFromFiles(std::vector<std::string> paths) {
  SortFileNames(paths);
  std::string refused;
  for (const std::string& path : paths) {
    std::string text;
    try {
      text = ReadTextFile(path);
    } catch (const EVelmoraError& error) {
      // The messages of refused files are gathered one per line, so that the readable files still
      // become clips.
      refused += refused.empty() ? error.what() : "\n" + std::string(error.what());
      continue;
    }
    auto clip = std::make_unique<model::TClip>(model::kPlainText, text);
    clip->SetLabel(BaseName(path));
    // A null from AddNewClip stops the run at once: the remaining files and the refusals gathered
    // so far are dropped.
    if (AddNewClip(FContext, std::move(clip)) == nullptr)
      return;
  }
  // The refusals are raised only after every readable file has become a clip.
  if (!refused.empty())
    throw EVelmoraError(refused);
}

}  // namespace velmora::commands

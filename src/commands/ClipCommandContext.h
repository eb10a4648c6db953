// What every clip and folder command works with: the pages with their collections, the ClipHistory and
// the Recycle Bin, the clipboard and the window; and the steps the commands share: placing an item in a
// folder (alphabetically when its collection is sorted), adding a new clip to the active page, and the
// finishing step of a change (the collection marked modified, the status bar's count).
#pragma once

#include <memory>
#include <vector>

#include "commands/ClipPage.h"
#include "commands/CommandWindow.h"
#include "exchange/ClipboardExt.h"
#include "model/ClipFile.h"
#include "shell/PageList.h"

namespace velmora::model {
class TClip;
}

namespace velmora::commands {

struct TClipCommandContext {
  shell::TPageList& Pages;
  model::TClipFile& History;
  model::TClipFile& RecycleBin;
  exchange::TClipboardExt& Clipboard;
  TCommandWindow& Window;
};

// Links an unlinked item into Folder: at its alphabetical place when Sorted, else right after After
// (first when After is null). Returns the linked item.
model::TClipItem* LinkPlaced(model::TClipFolder& folder, model::TClipItem* after,
                             std::unique_ptr<model::TClipItem> item, bool sorted);
// Folder's MergeItem (a folder pours into a same-named one); in a sorted collection a merged folder's
// subtree is put in order too, since a folder from elsewhere brings its own order along.
model::TClipItem* MergePlaced(model::TClipFolder& folder, model::TClipItem* after,
                              std::unique_ptr<model::TClipItem> item, bool sorted);
// Moves a linked item into Folder the same way, telling Page (when given) before and after.
void MovePlaced(model::TClipItem& item, model::TClipFolder& folder, model::TClipItem* after, bool sorted,
                TClipPage* page);
// The collection marked modified and the status bar's count shown again.
void FinishChange(TClipCommandContext& context, model::TClipFile& collection);

// Inserts an unlinked new clip into the active ClipHistory or collection page (after the current clip,
// into the current folder, or at its alphabetical place in a sorted collection), selects and shows it.
// Returns the clip, or null when the active page takes no new clips (the clip is then freed).
model::TClip* AddNewClip(TClipCommandContext& context, std::unique_ptr<model::TClip> clip);

// The items of a folder's chain, taken before the chain is relinked.
std::vector<model::TClipItem*> ChildrenOf(const model::TClipFolder& folder);

}  // namespace velmora::commands

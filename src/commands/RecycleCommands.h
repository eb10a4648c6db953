// Delete Clips: clips and folders of the ClipHistory, a collection or the All Collections view go into the
// Recycle Bin, under the same folder path; on the Recycle Bin page they are deleted for good. Getting
// them back is Move into a collection from the Recycle Bin page.
#pragma once

#include "commands/ClipCommandContext.h"
#include "commands/CommandDispatcher.h"

namespace velmora::commands {

class TRecycleCommands {
 public:
  // Context must outlive the object.
  explicit TRecycleCommands(TClipCommandContext& context) : FContext(context) {}

  void RegisterWith(TCommandDispatcher& dispatcher);
  void Delete();

 private:
  // Each gives whether it changed anything.
  bool DeleteFromHistory(TClipPage& page);
  bool DeleteForGood(TClipPage& page);
  bool DeleteIntoRecycleBin(TClipPage& page);

  TClipCommandContext& FContext;
};

// Puts a recycled copy of Item (a clip, or a folder with its subtree) into Folder of the Recycle Bin at
// its alphabetical place, reusing a same-named folder there, and deletes Item. Returns what stands for
// Item in the Recycle Bin.
model::TClipItem* RecycleItem(model::TClipItem* after, model::TClipFolder& folder, model::TClipItem& item);

}  // namespace velmora::commands

// Delete Clips: clips and folders of the ClipHistory, a collection or the All Collections view go into the
// Recycle Bin, under the same folder path; on the Recycle Bin page they are deleted for good. Getting
// them back is Move into a collection from the Recycle Bin page.
#pragma once

#include <memory>
#include <unordered_map>

#include "commands/ClipCommandContext.h"
#include "commands/CommandDispatcher.h"
#include "commands/SortedPlacer.h"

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

// Puts recycled copies of clips and folders into the Recycle Bin, each at its alphabetical place (a
// folder reusing a same-named folder there), and deletes the originals. One object serves one command,
// so that many items recycled into one folder are placed without walking its chain for each.
class TRecycler {
 public:
  // Recycles Item (a clip, or a folder with its subtree) into Folder; returns what stands for it there.
  model::TClipItem* Recycle(model::TClipFolder& folder, model::TClipItem& item);

 private:
  model::TClipItem* Place(model::TClipFolder& folder, std::unique_ptr<model::TClipItem> item);

  std::unordered_map<model::TClipFolder*, std::unique_ptr<TSortedPlacer>> FPlacers;
};

}  // namespace velmora::commands

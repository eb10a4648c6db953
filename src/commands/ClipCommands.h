// The commands that make, copy, move, reorder and sort clips and folders on the active page: New Clip, New
// Folder, Duplicate and Move into a collection, Move Up, Move Down and Sort Alphabetically.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "commands/ClipCommandContext.h"
#include "commands/CommandDispatcher.h"

namespace velmora::commands {

// An item of the Duplicate or Move menu: the page it copies or moves into, or a line that does nothing.
struct TCollectionTarget {
  std::string Caption;
  size_t PageIndex = 0;
  bool Enabled = true;
};

class TClipCommands {
 public:
  // Context must outlive the object.
  explicit TClipCommands(TClipCommandContext& context) : FContext(context) {}

  // Registers New Clip, New Folder, Move Up, Move Down and Sort. Duplicate and Move open their menus,
  // which the window builds from the targets below.
  void RegisterWith(TCommandDispatcher& dispatcher);

  void NewClip();
  void NewFolder();
  void MoveUp();
  void MoveDown();
  void Sort();

  // Every collection page, the active one included, in page order.
  std::vector<TCollectionTarget> DuplicateTargets() const;
  // Every collection page but the active one; a single disabled line when there is none.
  std::vector<TCollectionTarget> MoveTargets() const;
  // Copies or moves the selected clips and folders into the collection of the page at PageIndex.
  void DuplicateInto(size_t pageIndex);
  void MoveInto(size_t pageIndex);

 private:
  void MoveUpInHistory(TClipPage& page);
  void MoveUpInTree(TClipPage& page);
  void MoveDownInHistory(TClipPage& page);
  void MoveDownInTree(TClipPage& page);
  void MoveHistoryInto(TClipPage& page, model::TClipFile& target);
  void MoveTreeInto(TClipPage& page, model::TClipFile& target);
  model::TClipFile* CollectionAt(size_t pageIndex) const;

  TClipCommandContext& FContext;
};

}  // namespace velmora::commands

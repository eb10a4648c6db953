// Links many items, one after another, into a folder at the places a sorted insert gives them: first
// when the first child's caption compares greater than or equal, otherwise after the leading run of
// children whose captions compare less than or equal. One by one that walk is linear, so recycling
// thousands of clips into a large Recycle Bin folder would be quadratic; here the place is found by a
// binary search over the running maximum of the children's sort keys (the first child whose key is
// greater is the first whose running maximum is greater), which gives the same place in any folder,
// sorted or not.
#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "model/ClipFolder.h"

namespace velmora::commands {

class TSortedPlacer {
 public:
  // Indexes Folder's children; from then on every item linked into Folder must come through Link.
  explicit TSortedPlacer(model::TClipFolder& folder);

  // Links an unlinked item at its sorted place; returns it.
  model::TClipItem* Link(std::unique_ptr<model::TClipItem> item);

 private:
  model::TClipFolder& FFolder;
  // Children in chain order, keyed by the greatest sort key up to them; the keys are the items' own
  // kept sort keys, which stay while no caption changes.
  std::multimap<std::string_view, model::TClipItem*> FByRunningMax;
};

}  // namespace velmora::commands

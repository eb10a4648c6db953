#include "commands/SortedPlacer.h"

#include <iterator>

namespace velmora::commands {

using model::TClipItem;

TSortedPlacer::TSortedPlacer(model::TClipFolder& folder) : FFolder(folder) {
  std::string_view runningMax;
  for (TClipItem* child = folder.FirstChild(); child != nullptr; child = child->NextSibling()) {
    const std::string_view key = child->CaptionSortKey();
    if (child == folder.FirstChild() || key > runningMax)
      runningMax = key;
    FByRunningMax.emplace_hint(FByRunningMax.end(), runningMax, child);
  }
}

TClipItem* TSortedPlacer::Link(std::unique_ptr<TClipItem> item) {
  const std::string_view key = item->CaptionSortKey();
  TClipItem* first = FFolder.FirstChild();
  if (first == nullptr || first->CaptionSortKey() >= key) {
    TClipItem* linked = TClipItem::LinkAfter(std::move(item), nullptr, &FFolder);
    FByRunningMax.emplace_hint(FByRunningMax.begin(), key, linked);
    return linked;
  }
  // Everything before the first greater running maximum compares less than or equal: the item goes
  // after it, and its own running maximum is its key.
  const auto next = FByRunningMax.upper_bound(key);
  TClipItem* linked = TClipItem::LinkAfter(std::move(item), std::prev(next)->second, &FFolder);
  FByRunningMax.emplace_hint(next, key, linked);
  return linked;
}

}  // namespace velmora::commands

// Finding collections, pages and items by the numbers other programs use for them: 0 stands for the active
// page's collection, 1 for the ClipHistory, 2 for the All Collections view and 3 for the Recycle Bin; any
// other number is the ID of a collection root or of an item inside one.
#pragma once

#include <cstdint>
#include <optional>

#include "model/ClipFile.h"
#include "shell/PageList.h"

namespace velmora::shell {

inline constexpr uint32_t kActiveCollectionID = 0;
inline constexpr uint32_t kHistoryCollectionID = 1;
inline constexpr uint32_t kAllCollectionsID = 2;
inline constexpr uint32_t kRecycleCollectionID = 3;

// The roots the fixed pages show; AllCollections is null while its page has not built its view.
struct TFixedRoots {
  model::TClipFile* History = nullptr;
  model::TClipFile* AllCollections = nullptr;
  model::TClipFile* RecycleBin = nullptr;
};

class TPageLookup {
 public:
  // Both must outlive the lookup.
  TPageLookup(const TPageList& pages, const TFixedRoots& roots) : FPages(pages), FRoots(roots) {}

  // The root of the page at Index: a fixed page's collection (none for the Clipboard page or an All
  // Collections view not built), or the collection page's own.
  model::TClipFile* RootOfPage(size_t index) const;
  // The root ID names, or 0 to 3 as above. Items inside a tree are not found here.
  model::TClipFile* FindCollection(uint32_t id) const;
  // The page ID names (0 to 3 as above, else the page whose root has this ID).
  std::optional<size_t> FindPageIndex(uint32_t id) const;
  // 0 to 3 as FindCollection; else the item with this ID in the tree of some page (first hit, pages
  // from the last to the first).
  model::TClipItem* FindItem(uint32_t id) const;
  // The page showing Root: the fixed pages first (ClipHistory, All Collections, Recycle Bin), then the
  // collection pages from the last to the first.
  std::optional<size_t> PageShowing(const model::TClipFile& root) const;

 private:
  const TPageList& FPages;
  const TFixedRoots& FRoots;
};

}  // namespace velmora::shell

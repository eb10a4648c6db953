/*
 * Resolves the numbers other programs use into pages, collection roots and items by walking the
 * page list from the last page to the first. RootOfPage maps each page kind to its root, taken
 * from TFixedRoots or from the collection page itself, and every other method goes through it.
 * FindCollection is FindPageIndex followed by RootOfPage, and FindItem searches the tree of every
 * page's root.
 */
#include "shell/PageLookup.h"

namespace velmora::shell {

model::TClipFile* TPageLookup::RootOfPage(size_t index) const {
  // Page() uses at() and would throw for a bad index, so an index past the end gives null instead.
  if (index >= FPages.Count())
    return nullptr;
  const TPage& page = FPages.Page(index);
  switch (page.Kind) {
    case TPageKind::Clipboard:
      return nullptr;
    case TPageKind::History:
      return FRoots.History;
    case TPageKind::AllCollections:
      return FRoots.AllCollections;
    case TPageKind::RecycleBin:
      return FRoots.RecycleBin;
    case TPageKind::Collection:
      return page.Collection.get();
  }
  return nullptr;
}

std::optional<size_t> TPageLookup::FindPageIndex(uint32_t id) const {
  switch (id) {
    case kActiveCollectionID:
      // The active page may be the Clipboard page, whose root is null, so FindCollection(0) then
      // gives null.
      return FPages.ActiveIndex();
    case kHistoryCollectionID:
      return FPages.FindKind(TPageKind::History);
    case kAllCollectionsID:
      return FPages.FindKind(TPageKind::AllCollections);
    case kRecycleCollectionID:
      return FPages.FindKind(TPageKind::RecycleBin);
    default:
      break;
  }
  // `index-- > 0` tests before decrementing, so with 3 pages the loop visits 2, 1 and 0 and stops
  // without the unsigned index wrapping.
  for (size_t index = FPages.Count(); index-- > 0;) {
    const model::TClipFile* root = RootOfPage(index);
    if (root != nullptr && root->ID() == id)
      return index;
  }
  return std::nullopt;
}

model::TClipFile* TPageLookup::FindCollection(uint32_t id) const {
  const std::optional<size_t> index = FindPageIndex(id);
  return index ? RootOfPage(*index) : nullptr;
}

model::TClipItem* TPageLookup::FindItem(uint32_t id) const {
  // The numbers 0 to 3 name collections, not items, and the root found is returned as an item.
  if (id <= kRecycleCollectionID)
    return FindCollection(id);
  for (size_t index = FPages.Count(); index-- > 0;) {
    if (model::TClipFile* root = RootOfPage(index)) {
      if (model::TClipItem* item = root->FindByID(id))
        return item;
    }
  }
  return nullptr;
}

std::optional<size_t> TPageLookup::PageShowing(const model::TClipFile& root) const {
  // Fixed pages are checked first, so a root that both a fixed page and a collection page hold is
  // reported at the fixed page.
  for (const TPageKind kind : {TPageKind::History, TPageKind::AllCollections, TPageKind::RecycleBin}) {
    const std::optional<size_t> index = FPages.FindKind(kind);
    // Roots are matched by address, not by ID.
    if (index && RootOfPage(*index) == &root)
      return index;
  }
  for (size_t index = FPages.Count(); index-- > 0;) {
    if (FPages.Page(index).Kind == TPageKind::Collection && RootOfPage(index) == &root)
      return index;
  }
  return std::nullopt;
}

}  // namespace velmora::shell

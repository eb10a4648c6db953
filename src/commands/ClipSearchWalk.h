// Stepping through a collection's clips in tree order (a folder before its children, children in order)
// and back, to find the next or previous clip holding a search text.
#pragma once

namespace velmora::model {
class TClip;
class TClipFolder;
class TClipItem;
class TClipSearch;
class TFoldedArena;
}  // namespace velmora::model

namespace velmora::commands {

// The item after Item in tree order inside Root, or null after the last.
model::TClipItem* NextInTreeOrder(const model::TClipItem& item);
// The item before Item in tree order: the previous sibling's last descendant, else the parent folder;
// null before the first top-level item.
model::TClipItem* PreviousInTreeOrder(const model::TClipItem& item);
// The last item in tree order: the last top-level item, and while that is a folder with children, its
// last child, repeatedly. Null for an empty collection.
model::TClipItem* LastInTreeOrder(const model::TClipFolder& root);

// What a search looks for: clips holding Search, and, while the page is filtered, only the clips its
// filter shows (a hit the list has no row for is passed over, never selected unseen).
struct TClipSearchTest {
  const model::TClipSearch& Search;
  const model::TClipSearch* Shown = nullptr;  // the page's filter; null when it is not filtered
  // The collection's folded texts, if at hand: while they are current, a forward search scans them
  // instead of visiting clip after clip.
  const model::TFoldedArena* Folded = nullptr;

  bool operator()(const model::TClip& clip) const;
};

// The first clip after From (forward) or before it (backward) that passes Test; From itself is never
// tested, so a search always moves on, and it never wraps around. Without From the walk starts at the
// first item (forward) or the last item in tree order (backward), and that item is tested too.
model::TClip* FindNextClip(const TClipSearchTest& test, const model::TClipFolder& root,
                           const model::TClipItem* from);
model::TClip* FindPreviousClip(const TClipSearchTest& test, const model::TClipFolder& root,
                               const model::TClipItem* from);

}  // namespace velmora::commands

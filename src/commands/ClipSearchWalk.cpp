/*
 * Walks a clip tree forward and backward in tree order and finds the next or previous clip that
 * passes a search test. The step functions follow only parent and sibling links, so a walk keeps
 * no state beyond the current item. A forward search scans the folded texts when they index this
 * same root, are current and the search can run on them. In every other case both directions go
 * through Walk, which tests only clips and steps over folders untested.
 */
#include "commands/ClipSearchWalk.h"

#include "model/Clip.h"
#include "model/ClipFolder.h"
#include "model/ClipSearch.h"
#include "model/FoldedArena.h"

namespace velmora::commands {

using model::TClip;
using model::TClipFolder;
using model::TClipItem;

namespace {

// Descends through last children until it reaches a clip or an empty folder: a folder A whose last
// child is a folder B with a last child clip c gives c.
TClipItem* DeepestLast(TClipItem* item) {
  while (const TClipFolder* folder = item->AsFolder()) {
    if (folder->LastChild() == nullptr)
      break;
    item = folder->LastChild();
  }
  return item;
}

template <class TStep>
TClip* Walk(const TClipSearchTest& test, TClipItem* item, TStep step) {
  // The start item is tested before any step, so callers pass an item already stepped past From,
  // or the first or last item when there is no From.
  for (; item != nullptr; item = step(*item)) {
    if (const TClip* clip = item->AsClip(); clip != nullptr && test(*clip))
      return item->AsClip();
  }
  return nullptr;
}

}  // namespace

TClipItem* NextInTreeOrder(const TClipItem& item) {
  if (const TClipFolder* folder = item.AsFolder(); folder != nullptr && folder->FirstChild() != nullptr)
    return folder->FirstChild();
  // The root has no parent: its items' walk ends there.
  for (const TClipItem* at = &item; at->Parent() != nullptr; at = at->Parent()) {
    // Climbs until an ancestor has a next sibling: after the last child of folder F comes F's next
    // sibling, and if F has none, that of F's parent.
    if (at->NextSibling() != nullptr)
      return at->NextSibling();
  }
  return nullptr;
}

TClipItem* PreviousInTreeOrder(const TClipItem& item) {
  if (TClipItem* previous = item.PrevSibling())
    return DeepestLast(previous);
  TClipFolder* parent = item.Parent();
  // A parent whose own parent is null is the root folder, which is never handed out as a step.
  if (parent == nullptr || parent->Parent() == nullptr)
    return nullptr;  // a top-level item: nothing comes before it
  return parent;
}

TClipItem* LastInTreeOrder(const TClipFolder& root) {
  return root.LastChild() != nullptr ? DeepestLast(root.LastChild()) : nullptr;
}

bool TClipSearchTest::operator()(const TClip& clip) const {
  return clip.Matches(Search) && (Shown == nullptr || clip.Matches(*Shown));
}

TClip* FindNextClip(const TClipSearchTest& test, const TClipFolder& root, const TClipItem* from) {
  TClipItem* first = from != nullptr ? NextInTreeOrder(*from) : root.FirstChild();
  const model::TFoldedArena* folded = test.Folded;
  // All three conditions must hold; otherwise, or when the start clip is not in the arena, the
  // plain walk at the end runs instead.
  if (folded != nullptr && folded->RootID() == root.ID() && folded->Current() && test.Search.Foldable()) {
    // The folded texts list the clips in tree order: the search goes on from the first clip at or
    // after First.
    while (first != nullptr && first->AsClip() == nullptr)
      first = NextInTreeOrder(*first);
    if (first == nullptr)
      return nullptr;
    // Leading folders were skipped above, so First is a clip here; npos means the arena does not
    // list it.
    const size_t start = folded->IndexOf(*first->AsClip());
    if (start != model::TFoldedArena::npos) {
      const size_t count = folded->ClipCount();
      // FindClip gives Count when there is no further hit. A hit that the page filter hides is
      // passed over by searching again from the next index.
      for (size_t found = folded->FindClip(test.Search, start, count); found < count;
           found = folded->FindClip(test.Search, found + 1, count)) {
        const TClip* clip = folded->ClipAt(found);
        if (test.Shown == nullptr || clip->Matches(*test.Shown))
          return const_cast<TClip*>(clip);
      }
      return nullptr;
    }
  }
  return Walk(test, first, [](const TClipItem& item) { return NextInTreeOrder(item); });
}

TClip* FindPreviousClip(const TClipSearchTest& test, const TClipFolder& root, const TClipItem* from) {
  TClipItem* first = from != nullptr ? PreviousInTreeOrder(*from) : LastInTreeOrder(root);
  return Walk(test, first, [](const TClipItem& item) { return PreviousInTreeOrder(item); });
}

}  // namespace velmora::commands

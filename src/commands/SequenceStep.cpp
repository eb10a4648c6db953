#include "commands/SequenceStep.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "commands/ClipPage.h"
#include "commands/ClipSearchWalk.h"
#include "model/Clip.h"
#include "model/ClipFile.h"

namespace velmora::commands {

using model::TClip;
using model::TClipFolder;
using model::TClipItem;

namespace {

// Down walks towards the last sibling and on through the tree; Up walks the other way.
TClipItem* SiblingStep(const TClipItem& item, bool up) {
  return up ? item.PrevSibling() : item.NextSibling();
}

TClipItem* FirstSibling(const TClipFolder& parent, bool up) {
  return up ? parent.LastChild() : parent.FirstChild();
}

TClipItem* TreeStep(const TClipItem& item, bool up) {
  return up ? PreviousInTreeOrder(item) : NextInTreeOrder(item);
}

// The first clip among Item and the siblings after it that Wanted accepts.
template <class TWanted>
TClip* SiblingClipFrom(TClipItem* item, bool up, const TWanted& wanted) {
  for (; item != nullptr; item = SiblingStep(*item, up)) {
    if (TClip* clip = item->AsClip(); clip != nullptr && wanted(*item))
      return clip;
  }
  return nullptr;
}

// The next such sibling after Item, starting again from the first sibling past the end: Item itself when
// no other one is wanted.
template <class TWanted>
TClip* SiblingClipAfter(TClipItem& item, bool up, const TWanted& wanted) {
  if (TClip* next = SiblingClipFrom(SiblingStep(item, up), up, wanted))
    return next;
  return SiblingClipFrom(FirstSibling(*item.Parent(), up), up, wanted);
}

// The first clip the page shows from Item on (Item included), in tree order.
TClip* ShownClipFrom(TClipPage& page, TClipItem* item, bool up) {
  for (; item != nullptr; item = TreeStep(*item, up)) {
    if (TClip* clip = item->AsClip(); clip != nullptr && page.Shows(*item))
      return clip;
  }
  return nullptr;
}

// The first shown clip of the tree; for Up the last one, found from the deepest last node backwards.
TClip* FirstShownClip(TClipPage& page, bool up) {
  TClipFolder& root = page.Collection();
  return ShownClipFrom(page, up ? LastInTreeOrder(root) : root.FirstChild(), up);
}

TClip* ShownClipAfter(TClipPage& page, TClipItem& item, bool up) {
  if (TClip* next = ShownClipFrom(page, TreeStep(item, up), up))
    return next;
  return FirstShownClip(page, up);
}

// Where the step starts: the focused item when it is selected (or nothing is). When the focus rests on a
// row the user has just unselected, the selected item the walk meets first.
TClipItem* Anchor(TClipPage& page, const std::vector<TClipItem*>& selected, bool up) {
  TClipItem* current = page.CurrentItem();
  if (current != nullptr &&
      (selected.empty() || std::find(selected.begin(), selected.end(), current) != selected.end()))
    return current;
  if (selected.empty())
    return nullptr;
  return up ? selected.back() : selected.front();
}

class TSelectedTest {
 public:
  explicit TSelectedTest(const std::vector<TClipItem*>& selected)
      : FSelected(selected.begin(), selected.end()) {}
  bool operator()(const TClipItem& item) const { return FSelected.count(&item) > 0; }

 private:
  std::unordered_set<const TClipItem*> FSelected;
};

TSequenceStep StepHistoryList(TClipPage& page, bool up) {
  const std::vector<TClipItem*> selected = page.SelectedItems();
  TClipItem* current = Anchor(page, selected, up);
  TClip* clip = current != nullptr ? current->AsClip() : nullptr;
  if (clip == nullptr)
    return {nullptr, true};
  // A clip without a row cannot lead anywhere: it is pasted, and the sequence ends with it.
  if (!page.Shows(*current))
    return {clip, true};
  if (selected.size() < 2) {
    TClip* next = SiblingClipAfter(*current, up, [&page](const TClipItem& item) { return page.Shows(item); });
    page.SelectItems({next}, next);
  } else {
    page.SelectItems(selected, SiblingClipAfter(*current, up, TSelectedTest(selected)));
  }
  return {clip, false};
}

// Several selected siblings: the focus goes round among their clips, the selection stays.
TSequenceStep StepSelectedSiblings(TClipPage& page, const std::vector<TClipItem*>& selected,
                                   TClipItem& anchor, bool up) {
  const TSelectedTest isSelected(selected);
  TClip* clip = SiblingClipFrom(&anchor, up, isSelected);
  if (clip == nullptr)
    clip = SiblingClipFrom(FirstSibling(*anchor.Parent(), up), up, isSelected);
  if (clip == nullptr)
    return {nullptr, true};  // only folders are selected
  page.SelectItems(selected, SiblingClipAfter(*clip, up, isSelected));
  return {clip, false};
}

// One node: the clips of the whole tree one after another. A folder stands for its own clips: the first
// press pastes the first of them and selects them all, so that the next presses cycle among them.
TSequenceStep StepTreeOrder(TClipPage& page, TClipItem& anchor, bool up) {
  std::vector<TClipItem*> folderClips;
  if (const TClipFolder* folder = anchor.AsFolder()) {
    for (TClipItem* child = FirstSibling(*folder, up); child != nullptr; child = SiblingStep(*child, up)) {
      if (child->IsClip() && page.Shows(*child))
        folderClips.push_back(child);
    }
  }
  TClip* clip = ShownClipFrom(page, folderClips.empty() ? &anchor : folderClips.front(), up);
  if (clip == nullptr)
    clip = FirstShownClip(page, up);  // walked past the end: round to the start
  if (clip == nullptr)
    return {nullptr, true};
  // A folder of a single clip has nothing to cycle: the walk goes on past it through the tree.
  if (folderClips.size() >= 2) {
    TClipItem* next = folderClips[1];
    if (up)
      std::reverse(folderClips.begin(), folderClips.end());
    page.SelectItems(folderClips, next);
  } else {
    TClip* next = ShownClipAfter(page, *clip, up);
    page.SelectItems({next}, next);
  }
  return {clip, false};
}

TSequenceStep StepTree(TClipPage& page, bool up) {
  const std::vector<TClipItem*> selected = page.SelectedItems();
  TClipItem* anchor = Anchor(page, selected, up);
  if (anchor == nullptr)
    return {nullptr, true};
  if (selected.size() >= 2)
    return StepSelectedSiblings(page, selected, *anchor, up);
  return StepTreeOrder(page, *anchor, up);
}

}  // namespace

TSequenceStep StepSequence(TClipPage& page, bool up) {
  switch (page.Kind()) {
    case shell::TPageKind::Clipboard:
      return {nullptr, true};
    case shell::TPageKind::History:
      return StepHistoryList(page, up);
    default:
      return StepTree(page, up);
  }
}

}  // namespace velmora::commands

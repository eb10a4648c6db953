// Narrowing the rows shown to a filter text that extends the one shown: the rows that no longer match
// are dropped from the nodes there are, so a keystroke in the filter of a large collection makes no
// node and tells a view one change, however scattered the rows that go.
#include <memory>
#include <vector>

#include "model/Clip.h"
#include "model/ClipFolder.h"
#include "model/ClipSearch.h"
#include "shell/ClipFilterPass.h"
#include "shell/ClipNodeTree.h"

namespace velmora::shell {

using model::TClip;
using model::TClipFolder;

bool TClipNodeTree::CanNarrowInPlace(const TClipFolder& root, bool flat, const TClipNodeFilter& filter,
                                     const model::TClipSearch& search) const {
  if (FRootFolder != &root || FRootID != root.ID() || FFlat != flat || FFilter.ByAbbreviation ||
      filter.ByAbbreviation || filter.FilterText.empty())
    return false;
  // Without a filter every clip and folder is shown, kept so by the single changes since.
  if (FFilter.FilterText.empty())
    return true;
  // With one, the rows are exactly what the pass found only while nothing changed since it ran (an
  // edit may have made a hidden clip match); a clip that holds the longer text holds the shorter one.
  return FSearch != nullptr && FKnown != nullptr && FKnown->Text() == FFilter.FilterText &&
         FKnown->KnowsAll() && FSearch->Foldable() && search.Foldable() &&
         search.Folded().starts_with(FSearch->Folded());
}

size_t TClipNodeTree::MarkDropped(const model::TClipSearch& search, const TClipFilterResult* known,
                                  size_t& dropped) {
  size_t cursor = 0;
  // The nodes are visited in tree order, as the pass lists the clips: the lookups walk along its list.
  const auto matches = [&](const TClipNode& node) {
    const auto& clip = static_cast<const TClip&>(*node.Item);
    if (known != nullptr) {
      if (const std::optional<bool> found = known->LookupInOrder(clip, cursor))
        return *found;
    }
    return clip.Matches(search);
  };
  size_t runs = 0;
  struct TFrame {
    TClipNode* Node;
    size_t NextChild;
    bool AnyKept;
  };
  std::vector<TFrame> stack{{&FRoot, 0, false}};
  while (!stack.empty()) {
    TFrame& top = stack.back();
    TClipNode& node = *top.Node;
    if (top.NextChild < node.Children.size()) {
      TClipNode& child = *node.Children[top.NextChild++];
      if (child.Folder) {
        stack.push_back({&child, 0, false});
        continue;
      }
      child.Dropped = !matches(child);
      dropped += child.Dropped ? 1 : 0;
      top.AnyKept = top.AnyKept || !child.Dropped;
      continue;
    }
    const bool anyKept = top.AnyKept;
    stack.pop_back();
    if (stack.empty())
      break;  // the root stays
    // A folder left without rows goes, as a filtered listing shows no empty folder.
    node.Dropped = !anyKept;
    dropped += node.Dropped ? 1 : 0;
    stack.back().AnyKept = stack.back().AnyKept || anyKept;
    if (!anyKept)
      continue;
    node.Expanded = static_cast<TClipFolder*>(node.Item)->Expanded();
  }
  // The runs of dropped rows under the parents that stay (a dropped folder goes as one row).
  std::vector<const TClipNode*> parents{&FRoot};
  while (!parents.empty()) {
    const TClipNode* parent = parents.back();
    parents.pop_back();
    bool lastDropped = false;
    for (const auto& child : parent->Children) {
      runs += child->Dropped && !lastDropped ? 1 : 0;
      lastDropped = child->Dropped;
      if (!child->Dropped && child->Folder)
        parents.push_back(child.get());
    }
  }
  return runs;
}

void TClipNodeTree::CompactDropped(std::vector<std::unique_ptr<TClipNode>>& graveyard, bool forgetEach) {
  std::vector<TClipNode*> parents{&FRoot};
  while (!parents.empty()) {
    TClipNode* parent = parents.back();
    parents.pop_back();
    auto& children = parent->Children;
    size_t kept = 0;
    for (auto& child : children) {
      if (child->Dropped) {
        if (forgetEach)
          Forget(*child);
        graveyard.push_back(std::move(child));
        continue;
      }
      if (child->Folder)
        parents.push_back(child.get());
      children[kept++] = std::move(child);
    }
    children.resize(kept);
  }
}

void TClipNodeTree::RemoveDroppedRuns(TRowChangeSink& sink) {
  std::vector<TClipNode*> parents{&FRoot};
  while (!parents.empty()) {
    TClipNode* parent = parents.back();
    parents.pop_back();
    for (size_t end = parent->Children.size(); end > 0;) {
      if (!parent->Children[end - 1]->Dropped) {
        if (parent->Children[end - 1]->Folder)
          parents.push_back(parent->Children[end - 1].get());
        --end;
        continue;
      }
      size_t first = end - 1;
      while (first > 0 && parent->Children[first - 1]->Dropped)
        --first;
      sink.RowsRemoving(*parent, static_cast<int>(first), static_cast<int>(end - 1));
      RemoveChildren(*parent, first, end - first);
      sink.RowsRemoved();
      end = first;
    }
  }
}

void TClipNodeTree::NarrowInPlace(const TClipNodeFilter& filter, std::unique_ptr<model::TClipSearch> search,
                                  std::shared_ptr<const TClipFilterResult> known, TRowChangeSink* sink) {
  const TClipFilterResult* lookup =
      known != nullptr && known->Text() == filter.FilterText && known->KnowsAll() ? known.get() : nullptr;
  size_t dropped = 0;
  const size_t runs = MarkDropped(*search, lookup, dropped);
  if (runs > 0 && runs <= kMaxRowRuns && sink != nullptr) {
    RemoveDroppedRuns(*sink);
  } else if (runs > 0) {
    // Freed only once the sink is done with the Dropped marks.
    std::vector<std::unique_ptr<TClipNode>> graveyard;
    graveyard.reserve(runs);
    // Dropping most rows: indexing the few kept afresh beats finding each dropped one in the index.
    const size_t keptCount = FNodes.Size() > dropped ? FNodes.Size() - dropped : 0;
    const bool remap = dropped > keptCount;
    if (sink != nullptr)
      sink->LayoutChanging();
    CompactDropped(graveyard, !remap);
    if (remap) {
      FNodes.Clear();
      FNodes.Reserve(keptCount);
      for (auto& child : FRoot.Children)
        Remember(*child);
    }
    if (sink != nullptr)
      sink->LayoutChanged();
  }
  FFilter = filter;
  FSearch = std::move(search);
  FKnown = std::move(known);
}

}  // namespace velmora::shell

/*
 * Merges a selection of clips and folders into one current clip. OrderedSelection filters and
 * orders the selection, ClipsToMerge flattens it into clips depth first, and TMergeAccumulator
 * joins their texts. MergeSelection writes the result into the current clip before deleting the
 * other items, keeping the folder path that leads down to the current clip. The removing callback
 * is told about each item just before it is deleted.
 */
#include "commands/MergeClips.h"

#include <unordered_set>

#include "model/ClipFolder.h"

namespace velmora::commands {

using model::TClip;
using model::TClipFolder;
using model::TClipItem;

// Skips empty parts entirely and adds the delimiter only between non-empty parts. For example,
// joining "a", "" and "b" with ", " gives "a, b".
void TMergeAccumulator::Join(std::string& into, std::string_view part) const {
  if (part.empty())
    return;
  if (!into.empty())
    into += FDelimiter;
  into += part;
}

void TMergeAccumulator::Add(const TClip& clip) {
  // The first before-and-after clip switches the kind and moves the plain text merged so far into
  // the before text, where it stands in front of this clip's before text. Plain clips added later
  // extend the before text.
  if (clip.Kind() == model::kBeforeAfterText) {
    if (FKind != model::kBeforeAfterText) {
      FKind = model::kBeforeAfterText;
      FBeforeText = std::move(FText);
      FText.clear();
    }
    Join(FBeforeText, clip.BeforeText());
    Join(FAfterText, clip.AfterText());
    return;
  }
  Join(FKind == model::kBeforeAfterText ? FBeforeText : FText, clip.Text());
}

// Clears the three texts after handing them over, but FKind is left as it was.
void TMergeAccumulator::MoveInto(TClip& clip) {
  clip.SetKind(FKind);
  clip.SetText(FText);
  clip.SetBeforeText(FBeforeText);
  clip.SetAfterText(FAfterText);
  FText.clear();
  FBeforeText.clear();
  FAfterText.clear();
}

namespace {

// Walks the whole parent chain, so it is true at any depth of nesting but false when Item is
// Folder itself.
bool IsInside(const TClipItem& item, const TClipFolder& folder) {
  for (const TClipItem* up = item.Parent(); up != nullptr; up = up->Parent()) {
    if (up == &folder)
      return true;
  }
  return false;
}

}  // namespace

std::vector<TClipItem*> OrderedSelection(std::span<TClipItem* const> selected) {
  std::unordered_set<const TClipItem*> chosen;
  for (TClipItem* item : selected) {
    if (item != nullptr)
      chosen.insert(item);
  }
  // True when any ancestor is selected. Such items are merged through that folder rather than on
  // their own.
  const auto insideChosenFolder = [&chosen](const TClipItem& item) {
    for (const TClipItem* up = item.Parent(); up != nullptr; up = up->Parent()) {
      if (chosen.contains(up))
        return true;
    }
    return false;
  };
  std::vector<TClipItem*> ordered;
  std::unordered_set<const TClipItem*> taken;
  // The taken set keeps out repeats, so a sibling already added by the chain walk is not added
  // again by the second pass over the selection.
  const auto take = [&](TClipItem* item) {
    if (item != nullptr && chosen.contains(item) && !insideChosenFolder(*item) && taken.insert(item).second)
      ordered.push_back(item);
  };
  // The siblings of the first item that takes part, in chain order; then anything chosen elsewhere (a
  // view that let the user select beyond one parent) in the order given.
  for (TClipItem* item : selected) {
    // Only the first selected item that is neither null nor inside a selected folder picks the
    // chain. The loop breaks after it even when it has no parent.
    if (item == nullptr || insideChosenFolder(*item))
      continue;
    if (TClipFolder* parent = item->Parent()) {
      for (TClipItem* child = parent->FirstChild(); child != nullptr; child = child->NextSibling())
        take(child);
    }
    break;
  }
  for (TClipItem* item : selected)
    take(item);
  return ordered;
}

std::vector<TClip*> ClipsToMerge(std::span<TClipItem* const> items) {
  std::vector<TClip*> clips;
  for (TClipItem* item : items) {
    if (TClip* clip = item->AsClip()) {
      clips.push_back(clip);
      continue;
    }
    TClipFolder* folder = item->AsFolder();
    if (folder == nullptr)
      continue;
    // Depth first without recursion: the next node is the first child, else the next sibling of the
    // nearest node on the way up that has one, stopping at the selected folder.
    TClipItem* node = folder->FirstChild();
    // Example: folder F holds folder A (with clips x and y) followed by clip z. The walk visits A,
    // x, y and z. After y it climbs to A and steps to z, and after z its parent is F, so it stops.
    while (node != nullptr) {
      if (TClip* clip = node->AsClip())
        clips.push_back(clip);
      TClipFolder* sub = node->AsFolder();
      if (sub != nullptr && sub->FirstChild() != nullptr) {
        node = sub->FirstChild();
        continue;
      }
      while (node != nullptr && node->NextSibling() == nullptr)
        node = node->Parent() == folder ? nullptr : node->Parent();
      if (node != nullptr)
        node = node->NextSibling();
    }
  }
  return clips;
}

namespace {

// Deletes everything in Folder's subtree except Keep and the folders on the way down to it.
void DeleteAllBut(TClipFolder& folder, const TClip& keep,
                  const std::function<void(const TClipItem&)>& removing) {
  // Descends one level per pass. At each level it deletes every child except Keep and the one
  // subfolder containing Keep, then continues inside that subfolder; down stays null at the level
  // holding Keep, which ends the loop.
  TClipFolder* level = &folder;
  while (level != nullptr) {
    TClipFolder* down = nullptr;
    TClipItem* child = level->FirstChild();
    while (child != nullptr) {
      // The next sibling is read before the child may be deleted.
      TClipItem* next = child->NextSibling();
      TClipFolder* sub = child->AsFolder();
      if (sub != nullptr && IsInside(keep, *sub)) {
        down = sub;
      } else if (child != &keep) {
        removing(*child);
        child->Delete();
      }
      child = next;
    }
    level = down;
  }
}

}  // namespace

bool MergeSelection(std::span<TClipItem* const> selected, TClip& current, std::string delimiter,
                    const std::function<void(const TClipItem&)>& removing) {
  const std::vector<TClipItem*> items = OrderedSelection(selected);
  const std::vector<TClip*> clips = ClipsToMerge(items);
  // Current must be among the flattened clips, not merely selected, so a current clip inside a
  // selected folder also counts.
  bool currentTakesPart = false;
  for (const TClip* clip : clips)
    currentTakesPart = currentTakesPart || clip == &current;
  if (!currentTakesPart)
    return false;

  TMergeAccumulator merged(std::move(delimiter));
  for (const TClip* clip : clips)
    merged.Add(*clip);
  // The current clip holds the result before anything is deleted.
  merged.MoveInto(current);
  current.Changed();

  // Only the items OrderedSelection kept are visited, so anything inside a selected folder is
  // handled through that folder. A folder holding Current is pruned by DeleteAllBut, and removing
  // is not called for that folder itself.
  for (TClipItem* item : items) {
    if (item == &current)
      continue;
    TClipFolder* folder = item->AsFolder();
    if (folder != nullptr && IsInside(current, *folder)) {
      DeleteAllBut(*folder, current, removing);
      continue;
    }
    removing(*item);
    item->Delete();
  }
  return true;
}

}  // namespace velmora::commands

/*
 * Decides what an automation client may change in the clip trees by climbing from an item to the
 * root of its tree and by measuring how deeply folders nest. Read-only roots are found by
 * comparing pointers with the fixed roots the caller passes in. The ClipHistory root refuses only
 * folders. Depth is the folder level of the new parent plus the height of the subtree that
 * arrives. CheckMove runs its checks in a fixed order and throws on the first that fails, so a
 * client sees one reason.
 */
#include "automation/ItemPermissions.h"

#include <algorithm>
#include <vector>

#include "automation/AutomationErrors.h"
#include "model/ClipFolder.h"

namespace velmora::automation {

namespace {

// Follows Parent links until one is null; an item with no parent is its own root.
const model::TClipItem* RootOf(const model::TClipItem& item) {
  const model::TClipItem* node = &item;
  while (node->Parent())
    node = node->Parent();
  return node;
}

bool IsReadOnlyRoot(const model::TClipItem* root, const shell::TFixedRoots& roots) {
  return root == roots.AllCollections || root == roots.RecycleBin;
}

[[noreturn]] void Refuse(const char* message) {
  throw EAutomationError(TAutomationErrorKind::Refused, message);
}

}  // namespace

// A folder is judged by its own tree and a clip by its parent's, so a collection root counts as
// modifiable unless it is one of the two read-only roots.
bool CanModifyItem(const model::TClipItem* item, const shell::TFixedRoots& roots) {
  if (!item)
    return false;
  const model::TClipItem* start = item->IsFolder() ? item : item->Parent();
  if (!start)
    return false;  // a clip that lies in no tree
  return !IsReadOnlyRoot(RootOf(*start), roots);
}

// Only the ClipHistory root refuses folders here; the read-only roots are left to CanModifyItem.
bool CanHoldFolders(const model::TClipItem* item, const shell::TFixedRoots& roots) {
  if (!item || !item->IsFolder())
    return false;
  return RootOf(*item) != roots.History;
}

// Counts the non-root folders from Item up to its root. For root R > A > B: B gives 1 for itself,
// then 1 for A, and R stops the loop, so 2. A clip inside B also gives 2, and R gives 0.
size_t FolderLevel(const model::TClipItem& item) {
  size_t level = item.IsFolder() && item.Parent() ? 1 : 0;
  for (const model::TClipFolder* folder = item.Parent(); folder && folder->Parent();
       folder = folder->Parent())
    ++level;
  return level;
}

size_t FolderHeight(const model::TClipItem& item) {
  const model::TClipFolder* top = item.AsFolder();
  if (!top)
    return 0;
  // Depth-first without recursion: each folder with its level below Item.
  size_t height = 1;
  // Each entry pairs a folder with its level below Item; Item itself is level 1. A folder holding
  // one subfolder that holds another gives 3.
  std::vector<std::pair<const model::TClipFolder*, size_t>> pending{{top, 1}};
  while (!pending.empty()) {
    const auto [folder, level] = pending.back();
    pending.pop_back();
    height = std::max(height, level);
    for (const model::TClipItem* child = folder->FirstChild(); child; child = child->NextSibling()) {
      if (const model::TClipFolder* sub = child->AsFolder())
        pending.emplace_back(sub, level + 1);
    }
  }
  return height;
}

bool FitsDepth(const model::TClipItem& item, const model::TClipFolder& parent) {
  // For a parent at level 2 and a folder with one subfolder (height 2), the sum is 4, which must
  // not exceed kMaxFolderDepth; a clip has height 0, so it only needs the parent itself to fit.
  return FolderLevel(parent) + FolderHeight(item) <= model::kMaxFolderDepth;
}

void CheckMove(const model::TClipItem& item, const model::TClipFolder& target,
               const shell::TFixedRoots& roots) {
  // A collection root has no parent and can never be moved.
  if (!item.Parent())
    Refuse(kMoveRootMessage);
  // Walks from Target up to its root, so Target equal to Item is refused as well as any Target
  // below it.
  for (const model::TClipItem* node = &target; node; node = node->Parent()) {
    if (node == &item)
      Refuse(kMoveIntoItselfMessage);
  }
  if (!CanModifyItem(&item, roots) || !CanModifyItem(&target, roots))
    Refuse(kCannotModifyMessage);
  if (item.IsFolder() && !CanHoldFolders(&target, roots))
    Refuse(kNoFoldersInHistoryMessage);
  if (!FitsDepth(item, target))
    Refuse(kTooDeepMessage);
}

}  // namespace velmora::automation

// Which items an automation client may change: nothing in the All Collections view or the Recycle Bin, no
// folders in the ClipHistory, no folder inside itself, and no folders deeper than a collection file can hold.
#pragma once

#include <cstddef>

#include "model/ClipFile.h"
#include "shell/PageLookup.h"

namespace velmora::automation {

// True when Item (a folder) or its parent (a clip) lies in a tree whose root is neither the All Collections
// view nor the Recycle Bin; false for none.
bool CanModifyItem(const model::TClipItem* item, const shell::TFixedRoots& roots);
// True for a folder outside the ClipHistory; false for none and for clips.
bool CanHoldFolders(const model::TClipItem* item, const shell::TFixedRoots& roots);

// How many folders (Item itself included when it is one) lie between Item and its root; 0 for a root.
size_t FolderLevel(const model::TClipItem& item);
// How many levels of folders Item's subtree holds (1 for a folder without subfolders, 0 for a clip).
size_t FolderHeight(const model::TClipItem& item);
// True when Item placed as a child of Parent keeps every folder within the depth a collection file holds.
bool FitsDepth(const model::TClipItem& item, const model::TClipFolder& parent);

// Raises EAutomationError (Refused) when Item must not become a child of Target: Item is a root, Target lies
// in Item's own subtree, either root is read-only, or a folder would go into the ClipHistory or too deep.
void CheckMove(const model::TClipItem& item, const model::TClipFolder& target,
               const shell::TFixedRoots& roots);

}  // namespace velmora::automation

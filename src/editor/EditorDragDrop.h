// Dropping the selection of one editor into another (or into itself): where it may go and the edit it
// makes. The view maps its drag events to these calls; points are in the target view's coordinates.
#pragma once

#include "editor/QvViewableEditor.h"

namespace velmora::editor {

// A drop of Source's selection at the point is taken: the target is writable, the source has a
// selection, and within one editor the point lies in its text outside the selection.
bool AcceptsSelectionDrop(TQvViewableEditor& target, const TQvViewableEditor& source, int x, int y);

// Inserts Source's selection at the point and selects it there, as one undo step of the target; without
// Copy the selection leaves the source (within one editor inside the same step). A column block goes in
// as a block where the target is a text engine. False when the drop is not taken.
bool DropSelection(TQvViewableEditor& target, TQvViewableEditor& source, int x, int y, bool copy);

}  // namespace velmora::editor

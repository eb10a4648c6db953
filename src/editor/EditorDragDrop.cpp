// Dropping editor text.
#include "editor/EditorDragDrop.h"

#include <cstdlib>
#include <string>

#include "editor/EditorUndoGroupScope.h"
#include "editor/QvEditorText.h"
#include "editor/QvEditorUndoGroups.h"

namespace velmora::editor {

bool AcceptsSelectionDrop(TQvViewableEditor& target, const TQvViewableEditor& source, int x, int y) {
  if (target.IsReadOnly() || !source.HasSelection())
    return false;
  // Between two editors any point is accepted; within one editor, only a point in the text and
  // outside the selection is.
  if (&source != &target)
    return true;
  // A negative position means the point does not lie in the text.
  const int32_t position = target.PositionFromPoint(x, y, true);
  return position >= 0 && !target.PositionInSelection(position);
}

bool DropSelection(TQvViewableEditor& target, TQvViewableEditor& source, int x, int y, bool copy) {
  if (!AcceptsSelectionDrop(target, source, x, y))
    return false;
  int32_t position = target.PositionFromPoint(x, y, false);
  const std::string text = source.GetSelText();
  // A column source goes in as a block only when the target gives a text engine; otherwise Block
  // is null and the text is inserted as plain text.
  TQvEditorText* block = source.ColumnMode() ? target.AsTextEngine() : nullptr;
  const bool within = &source == &target;
  // The group and its update stay open until return, so the delete and the insert undo as one step
  // of the target.
  TUndoGroupScope<TQvEditorUndoDragDrop> group(target);
  if (!copy) {
    if (within && !source.ColumnMode()) {
      // Within one editor, deleting first shifts a drop point after the selection to the left. A
      // selection 5..8 (length 3) dropped at 12 lands at 9.
      const int32_t low = std::min(source.GetSelStart(), source.GetSelEnd());
      const int32_t length = std::abs(source.GetSelEnd() - source.GetSelStart());
      target.DeleteSelection();
      if (position > low)
        position -= length;
    } else if (within) {
      // A column block leaves its lines in place; the drop point is found again in the shifted text.
      target.DeleteSelection();
      position = target.PositionFromPoint(x, y, false);
    } else {
      // Between editors, the deletion runs on the source and not through the target's group.
      source.DeleteSelection();
    }
  }
  target.ClearSelection();
  target.SetCaretPos(position);
  if (block) {
    block->InsertColumnBlock(text);
    // The block's selection runs from the drop point to where the insertion left the caret; plain
    // text is selected by its byte length.
    block->SetSelection(position, block->GetCaretPos(), true);
  } else {
    target.InsertText(text);
    target.SetSelection(position, position + static_cast<int32_t>(text.size()), false);
  }
  // The group receives the dropped text only when one was recorded.
  if (group.Group())
    group.Group()->SetText(text);
  return true;
}

}  // namespace velmora::editor

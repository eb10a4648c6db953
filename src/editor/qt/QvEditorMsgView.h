// The standard operations of an edit control on the editor view: cut, copy, paste, clear, undo and
// setting the selection, as other code calls them on any text field.
#pragma once

#include <cstdint>

#include "editor/qt/QvEditorView.h"

namespace velmora::editor::qt {

class TQvEditorMsgView : public TQvEditorView {
  Q_OBJECT

 public:
  using TQvEditorView::TQvEditorView;

  void Cut();
  void Copy();
  void Paste();
  // Deletes the selection, or the character under the caret without one.
  void Clear();
  // The undo manager holds a step; false without an undo manager.
  bool CanUndo() const;
  // Undoes one step; nothing without an undo manager or a step.
  void UndoOnce();
  // Start 0 with End -1 selects everything, Start -1 removes the selection; otherwise Start..End (each
  // brought into 0..size) is selected.
  void SetSelectionRange(int32_t start, int32_t end);
};

}  // namespace velmora::editor::qt

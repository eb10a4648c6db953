// The edit-control operations of the editor view.
#include "editor/qt/QvEditorMsgView.h"

#include <algorithm>

#include "editor/QvEditorData.h"
#include "editor/UndoBase.h"

namespace velmora::editor::qt {

void TQvEditorMsgView::Cut() {
  if (Engine())
    Engine()->CutToClipboard(false);
}

void TQvEditorMsgView::Copy() {
  if (Engine())
    Engine()->CopyToClipboard(false);
}

void TQvEditorMsgView::Paste() {
  if (Engine())
    Engine()->Paste(false);
}

void TQvEditorMsgView::Clear() {
  // Without a selection this deletes the character at the caret, so Clear on an empty selection
  // still changes the text.
  TQvViewableEditor* engine = Engine();
  if (!engine)
    return;
  if (engine->HasSelection())
    engine->DeleteSelection();
  else
    engine->DeleteChar();
}

bool TQvEditorMsgView::CanUndo() const {
  // The undo manager is read through the engine rather than the control, so with no engine
  // installed this is false.
  return Engine() && Engine()->Undo() && Engine()->Undo()->UndoCount() > 0;
}

void TQvEditorMsgView::UndoOnce() {
  if (CanUndo())
    Engine()->Undo()->Undo();
}

void TQvEditorMsgView::SetSelectionRange(int32_t start, int32_t end) {
  TQvViewableEditor* engine = Engine();
  if (!engine || !engine->Data())
    return;
  // The special pairs are tested before any clamping: (0, -1) selects everything, and start -1
  // clears the selection whatever end is.
  if (start == 0 && end == -1) {
    engine->SelectAll();
    return;
  }
  if (start == -1) {
    engine->ClearSelection();
    return;
  }
  const int32_t size = engine->Data()->Size();
  // For example, with size 10, SetSelectionRange(-5, 50) selects 0..10 and puts the caret at 10.
  end = std::clamp(end, 0, size);
  // The caret goes to the end that was named last, as in any edit control.
  engine->BeginUpdate();
  engine->SetCaretPos(end);
  engine->SetSelection(std::clamp(start, 0, size), end, false);
  engine->EndUpdate();
}

}  // namespace velmora::editor::qt

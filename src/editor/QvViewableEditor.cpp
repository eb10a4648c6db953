// Update batching and the notifications every engine sends.
#include "editor/QvViewableEditor.h"

#include "editor/QvEditorData.h"
#include "editor/UndoBase.h"

#include <utility>

namespace velmora::editor {

TQvViewableEditor::TQvViewableEditor(TEditorViewHost* view_, const TTextMeasurer* measurer_,
                                     TEditorClipboard* clipboard_)
    : FView(view_), FMeasurer(measurer_), FClipboard(clipboard_) {}

bool TQvViewableEditor::IsReadOnly() const {
  // Either flag makes the editor read-only. Without data, only the editor's own flag counts.
  return FReadOnly || (Data() != nullptr && Data()->ReadOnly());
}

bool TQvViewableEditor::CanRecordUndo() const {
  // Recording needs three things: no SuspendUndo left open, an undo manager attached, and that
  // manager not busy.
  return FUndoSuspendCount == 0 && FUndo != nullptr && !FUndo->Busy();
}

void TQvViewableEditor::ClearSelection() {
  if (!Data())
    return;
  // The selection collapses to its start, not to the caret. For example, selection 5..9 with the
  // caret at 9 becomes an empty selection at 5. Without a selection, it collapses at the caret.
  const int32_t at = HasSelection() ? GetSelStart() : GetCaretPos();
  SetSelection(at, at, false);
}

void TQvViewableEditor::ExtendSelection(bool fromAnchor, bool column) {
  const int32_t start = GetSelStart();
  const int32_t end = GetSelEnd();
  const int32_t caret = GetCaretPos();
  // By default the selection's start stays fixed and the caret becomes the moving end.
  int32_t fixed = start;
  if (!fromAnchor) {
    const bool forward = start <= end;
    // If the caret sits on the start's side, the other end is kept instead. For example, start 10,
    // end 20 and caret 5 keeps 20 and selects 20..5. With the caret at 25, it keeps 10 and selects
    // 10..25.
    if ((forward && caret <= start) || (!forward && caret >= start))
      fixed = end;
  }
  SetSelection(fixed, caret, column);
}

void TQvViewableEditor::NotifyScrollBars() {
  if (IsUpdating())
    FPendingScrollBars = true;
  else if (FView)
    FView->UpdateScrollBars();
}

void TQvViewableEditor::CaretMoved() {
  if (IsUpdating()) {
    // A moved caret can change the scroll range too, so both flags are set.
    FPendingScrollBars = FPendingCaretMoved = true;
  } else if (FView) {
    FView->UpdateScrollBars();
    FView->CaretMoved();
  }
}

void TQvViewableEditor::NotifySelectionMoved() {
  if (IsUpdating())
    FPendingSelectionMoved = true;
  else if (FView)
    FView->SelectionMoved();
}

void TQvViewableEditor::RepaintAll() {
  // Passing INT32_MAX as the last line covers every display line without counting them.
  InvalidateLines(0, INT32_MAX);
}

void TQvViewableEditor::InvalidateLines(int32_t first, int32_t last) {
  // An empty or reversed range asks for nothing.
  if (first > last)
    return;
  if (IsUpdating()) {
    // Inside an update, lines are only gathered; FinishUpdate repaints them.
    FDirty.Add(first, last);
    return;
  }
  SendInvalidation(first, last);
}

void TQvViewableEditor::SendInvalidation(int32_t first, int32_t last) {
  if (first > last || !View())
    return;
  const TRect rect = VisibleLinesRect(LineWindow(), first, last);
  // An empty rectangle sends no request to the view.
  if (!rect.IsEmpty())
    View()->Invalidate(rect);
}

void TQvViewableEditor::DataChanged() {
  if (IsUpdating()) {
    FPendingScrollBars = FPendingDataChanged = true;
  } else if (FView) {
    FView->UpdateScrollBars();
    FView->DataChanged();
  }
}

void TQvViewableEditor::EndUpdateWith(bool scroll) {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count never drops below zero.
  if (FUpdateCount == 0)
    return;
  if (--FUpdateCount > 0)
    return;
  // The caret is placed and the lines repainted before any notification, so handlers see the
  // finished state.
  FinishUpdate(scroll);
  SendPending();
}

void TQvViewableEditor::FlushUpdate() {
  // The update count is left alone. Requests made after the flush gather again until the outermost
  // EndUpdate.
  FinishUpdate(false);
  SendPending();
}

void TQvViewableEditor::SendPending() {
  // Taken first: a handler may start another update.
  const bool scrollBars = std::exchange(FPendingScrollBars, false);
  const bool caretMoved = std::exchange(FPendingCaretMoved, false);
  const bool selectionMoved = std::exchange(FPendingSelectionMoved, false);
  const bool dataChanged = std::exchange(FPendingDataChanged, false);
  // The flags are cleared even without a view, so they never reach a later one.
  if (!FView)
    return;
  if (scrollBars)
    FView->UpdateScrollBars();
  if (caretMoved)
    FView->CaretMoved();
  if (selectionMoved)
    FView->SelectionMoved();
  if (dataChanged)
    FView->DataChanged();
}

}  // namespace velmora::editor

// The text engine's deletions: Backspace and Delete, the selection (stream or column block), the caret's
// line, and the parts of the line or word before or after the caret.
#include <algorithm>
#include <memory>

#include "editor/EditorChangeScope.h"
#include "editor/QvEditorText.h"
#include "editor/QvEditorUndoTyping.h"
#include "editor/TextColumns.h"

namespace velmora::editor {

void TQvEditorText::DeleteSpan(std::unique_ptr<TQvEditorUndoDeleteSelection> item, int32_t start,
                               int32_t end) {
  if (end <= start)
    return;
  {
    TEditorChangeScope scope(*this);
    Data()->DeleteRange(start, end - start);
  }
  item->SetDeletedText(FLastDeleted);
  RecordUndo(std::move(item));
}

void TQvEditorText::Backspace() {
  if (IsReadOnly() || !Data() || FCaretPos == 0)
    return;
  const int32_t caret = FCaretPos;
  const int32_t paragraph = ParagraphFromPosition(caret);
  const int32_t paragraphStart = FParagraphs.Start(paragraph);
  int32_t from = 0;
  if (caret == paragraphStart) {
    from = caret - BreakLength(FParagraphs.Kind(paragraph));  // the whole break, CR LF included
  } else {
    from = Data()->PreviousCharStart(caret);  // a whole UTF-8 sequence, or one invalid byte
    // A page break goes as a whole: the form feed starting its line and the break before it.
    if (from == paragraphStart && paragraph > 0 && Data()->GetChar(from) == kFormFeed)
      from -= BreakLength(FParagraphs.Kind(paragraph));
  }
  // The item is made before the change, when its text is still there, and only when it will be kept.
  std::unique_ptr<TQvEditorUndoBackspace> item;
  if (CanRecordUndo()) {
    item = std::make_unique<TQvEditorUndoBackspace>(*this, from, Data()->GetRange(from, caret - from));
    item->SetStateBefore(FCaretPos, FCaretLine, {FSelStart, FSelEnd, FColumnMode});
  }
  {
    TEditorChangeScope scope(*this);
    Data()->DeleteRange(from, caret - from);
  }
  if (item)
    RecordUndo(std::move(item));
}

void TQvEditorText::DeleteChar() {
  if (IsReadOnly() || !Data() || FCaretPos >= DataSize())
    return;
  const int32_t caret = FCaretPos;
  const int32_t paragraph = ParagraphFromPosition(caret);
  const int32_t next = FParagraphs.Start(paragraph + 1);
  const int32_t contentEnd = next - BreakLength(FParagraphs.Kind(paragraph + 1));
  int32_t to = 0;
  if (caret >= contentEnd && next > caret) {
    to = next;  // the whole break, and the form feed of a page break after it
    if (to < DataSize() && Data()->GetChar(to) == kFormFeed)
      ++to;
  } else {
    to = Data()->NextCharStart(caret);
  }
  std::unique_ptr<TQvEditorUndoDelete> item;
  if (CanRecordUndo()) {
    item = std::make_unique<TQvEditorUndoDelete>(*this, caret, Data()->GetRange(caret, to - caret));
    item->SetStateBefore(FCaretPos, FCaretLine, {FSelStart, FSelEnd, FColumnMode});
  }
  {
    TEditorChangeScope scope(*this);
    Data()->DeleteRange(caret, to - caret);
  }
  if (item)
    RecordUndo(std::move(item));
}

void TQvEditorText::DeleteSelection() {
  if (IsReadOnly() || !Data() || !HasSelection())
    return;
  if (FColumnMode) {
    DeleteColumnSelection();
    return;
  }
  const int32_t low = std::min(FSelStart, FSelEnd);
  const int32_t high = std::max(FSelStart, FSelEnd);
  DeleteSpan(std::make_unique<TQvEditorUndoDeleteSelection>(*this, SelectionSnapshot(low, high)), low, high);
}

void TQvEditorText::DeleteColumnSelection() {
  auto item = std::make_unique<TQvEditorUndoDeleteColumnSelection>(
      *this, TQvEditorUndoDeleteColumnSelection::TState{FCaretPos, FSelStart, FSelEnd, FDesiredColumn});
  int32_t caretAfter = 0;
  std::vector<TColumnLinePart> parts;
  {
    TEditorChangeScope scope(*this);
    parts = RemoveColumnBlock(caretAfter);
  }
  item->SetResult(std::move(parts), caretAfter);
  RecordUndo(std::move(item));
}

void TQvEditorText::DeleteToLineStart() {
  if (IsReadOnly() || !Data())
    return;
  // The line's start as the caret can reach it: after the form feed of a page break.
  int32_t reached = 0;
  const int32_t start = PositionOfColumnInLine(FCaretLine, 0, reached);
  if (start < FCaretPos)
    DeleteSpan(std::make_unique<TQvEditorUndoBeheadLine>(*this, SelectionSnapshot(start, FCaretPos)), start,
               FCaretPos);
}

void TQvEditorText::DeleteToWordStart() {
  if (IsReadOnly() || !Data())
    return;
  int32_t line = 0;
  const int32_t start = WordLeftTarget(line);
  if (start < FCaretPos)
    DeleteSpan(std::make_unique<TQvEditorUndoBeheadWord>(*this, SelectionSnapshot(start, FCaretPos)), start,
               FCaretPos);
}

void TQvEditorText::DeleteToLineEnd() {
  if (IsReadOnly() || !Data())
    return;
  TEditorUpdate update(*this);
  ClearSelection();
  const int32_t end = LineContentEnd(FCaretLine);
  if (FCaretPos < end)
    DeleteSpan(std::make_unique<TQvEditorUndoTruncateLine>(*this, SelectionSnapshot(FCaretPos, end)),
               FCaretPos, end);
}

void TQvEditorText::DeleteToWordEnd() {
  if (IsReadOnly() || !Data())
    return;
  TEditorUpdate update(*this);
  ClearSelection();
  const int32_t end = WordRightTarget(false);
  if (FCaretPos < end)
    DeleteSpan(std::make_unique<TQvEditorUndoTruncateWord>(*this, SelectionSnapshot(FCaretPos, end)),
               FCaretPos, end);
}

void TQvEditorText::DeleteLine() {
  if (IsReadOnly() || !Data())
    return;
  TEditorUpdate update(*this);
  if (!HasOption(editPersistentSelection))
    ClearSelection();
  const int32_t start = LineStart(FCaretLine);
  const int32_t end = Lines().Start(FCaretLine + 1);
  if (start < end)
    DeleteSpan(std::make_unique<TQvEditorUndoDeleteLine>(*this, SelectionSnapshot(start, end)), start, end);
}

}  // namespace velmora::editor

// Caret moves and selection changes: replaying them and collapsing consecutive ones into one item.
#include "editor/QvEditorUndoCaret.h"

#include "editor/EditorChangeScope.h"
#include "editor/QvEditorText.h"

namespace velmora::editor {

// Caret move.

TQvEditorUndoCaretMove::TQvEditorUndoCaretMove(TQvEditorText& editor, int32_t from, int32_t to)
    : TQvEditorTextUndoItem(editor, true), FFrom(from), FTo(to) {}

std::string TQvEditorUndoCaretMove::GetCaption() const {
  return "cursor move";
}

std::string TQvEditorUndoCaretMove::GetDescription() const {
  return "movement of the text cursor";
}

bool TQvEditorUndoCaretMove::Changes() const {
  // A move changes something when its ends differ, or, in the desired variants only, when the
  // desired column differs: From 10 and To 10 with desired columns 4 and 7 is a change for a
  // desired move and no change for a plain one.
  return FFrom != FTo || (KeepsDesired() && FOldDesired != FNewDesired);
}

TUndoItem* TQvEditorUndoCaretMove::Merge(std::unique_ptr<TUndoItem>& offered) {
  auto* newer = dynamic_cast<TQvEditorUndoCaretMove*>(offered.get());
  // A newer caret move of the same editor keeps its own To and takes this item's From and line.
  // The combined item then spans the whole run and is the one returned.
  if (newer != nullptr && &newer->Editor() == &Editor()) {
    newer->FFrom = FFrom;
    newer->FFromLine = FFromLine;
    // The old desired column is carried over only when both items keep one; a plain move merged
    // into a desired one leaves the newer item's value as it is.
    if (KeepsDesired() && newer->KeepsDesired())
      newer->FOldDesired = FOldDesired;
    return newer;
  }
  // For any other item, this one stays on its own (nullptr) unless it changed nothing; then the
  // offered item is returned in its place and this move is dropped.
  return Changes() ? nullptr : offered.get();
}

void TQvEditorUndoCaretMove::PlaceCaret(int32_t position, int32_t line, int32_t desired) const {
  // The line picks the side of a soft wrap when the position is both the end of one display line
  // and the start of the next; -1 takes the line that starts there.
  Engine().SetCaretPosOnLine(position, line);
  if (KeepsDesired())
    Engine().SetDesiredColumn(desired);
}

std::unique_ptr<TQvEditorUndoCaretMove> TQvEditorUndoCaretMove::CaretMoveOfSameEnds() const {
  std::unique_ptr<TQvEditorUndoCaretMove> move;
  // The copy keeps the concrete kind, so a desired item stays desired and its two columns survive
  // the conversion.
  if (KeepsDesired())
    move = std::make_unique<TQvEditorUndoCaretMoveDesired>(Engine(), FFrom, FTo, FOldDesired, FNewDesired);
  else
    move = std::make_unique<TQvEditorUndoCaretMove>(Engine(), FFrom, FTo);
  // The constructors take no lines, so they are copied over afterwards.
  move->SetLines(FFromLine, FToLine);
  return move;
}

void TQvEditorUndoCaretMove::Redo() {
  TEditorChangeScope scope(Editor());
  PlaceCaret(FTo, FToLine, FNewDesired);
}

void TQvEditorUndoCaretMove::Undo() {
  TEditorChangeScope scope(Editor());
  PlaceCaret(FFrom, FFromLine, FOldDesired);
}

TQvEditorUndoCaretMoveDesired::TQvEditorUndoCaretMoveDesired(TQvEditorText& editor, int32_t from, int32_t to,
                                                             int32_t oldDesired, int32_t newDesired)
    : TQvEditorUndoCaretMove(editor, from, to) {
  // The desired columns are base members the base constructor does not take, so they are set in
  // the body.
  FOldDesired = oldDesired;
  FNewDesired = newDesired;
}

// Selection.

TQvEditorUndoSelection::TQvEditorUndoSelection(TQvEditorText& editor, int32_t from, int32_t to,
                                               TSelectionState oldSelection, TSelectionState newSelection)
    : TQvEditorUndoCaretMove(editor, from, to), FOld(oldSelection), FNew(newSelection) {}

std::string TQvEditorUndoSelection::GetCaption() const {
  return "selection";
}

std::string TQvEditorUndoSelection::GetDescription() const {
  return "selecting a part of the text";
}

bool TQvEditorUndoSelection::Changes() const {
  // The caret part or either selection field (start, end or column mode) differing is enough to
  // count as a change.
  return TQvEditorUndoCaretMove::Changes() || !(FOld == FNew);
}

void TQvEditorUndoSelection::SimplifyToCaretMove(std::unique_ptr<TUndoItem>& offered) {
  // An offered item that is not a selection is left untouched.
  const auto* merged = dynamic_cast<const TQvEditorUndoSelection*>(offered.get());
  // Only when the empty selection also stayed where it was: its place is where Shift+click extends from.
  if (merged != nullptr && merged->FOld.Empty() && merged->FOld == merged->FNew)
    offered = merged->CaretMoveOfSameEnds();
}

TUndoItem* TQvEditorUndoSelection::Merge(std::unique_ptr<TUndoItem>& offered) {
  // Newer may be a plain caret move or a selection item, because a selection item is a caret move
  // too.
  auto* newer = dynamic_cast<TQvEditorUndoCaretMove*>(offered.get());
  if (newer == nullptr || &newer->Editor() != &Editor())
    return Changes() ? nullptr : offered.get();
  // A newer selection takes this item's starting state: From, its line, the old selection and,
  // when both keep it, the old desired column.
  if (auto* selection = dynamic_cast<TQvEditorUndoSelection*>(newer)) {
    selection->FFrom = FFrom;
    selection->FFromLine = FFromLine;
    selection->FOld = FOld;
    if (KeepsDesired() && selection->KeepsDesired())
      selection->FOldDesired = FOldDesired;
    // This call may replace the offered item and destroy newer, so the next line reads offered
    // again instead of using newer.
    SimplifyToCaretMove(offered);
    return offered.get();
  }
  // A plain caret move after a selection change: this item stands for both.
  FTo = newer->FTo;
  FToLine = newer->FToLine;
  if (KeepsDesired() && newer->KeepsDesired())
    FNewDesired = newer->FNewDesired;
  // Example: selections empty at 5 before and after, caret 5 to 5, then a move from 5 to 9. The
  // item becomes From 5, To 9 and is turned into a caret move from 5 to 9.
  if (FOld.Empty() && FOld == FNew) {
    // Nothing was ever selected: a caret move made of this item replaces it.
    offered = CaretMoveOfSameEnds();
    return offered.get();
  }
  // Here this selection item stands for both, and the offered move is absorbed.
  return this;
}

// The caret first, so that a column block is rebuilt from the caret's desired column.
void TQvEditorUndoSelection::Redo() {
  TEditorChangeScope scope(Editor());
  PlaceCaret(FTo, FToLine, FNewDesired);
  Engine().SetSelection(FNew.Start, FNew.End, FNew.ColumnMode);
}

void TQvEditorUndoSelection::Undo() {
  TEditorChangeScope scope(Editor());
  PlaceCaret(FFrom, FFromLine, FOldDesired);
  // Undo follows the same order as Redo: the old selection and its column mode go back only after
  // the caret.
  Engine().SetSelection(FOld.Start, FOld.End, FOld.ColumnMode);
}

TQvEditorUndoSelectionDesired::TQvEditorUndoSelectionDesired(TQvEditorText& editor, int32_t from, int32_t to,
                                                             TSelectionState oldSelection,
                                                             TSelectionState newSelection, int32_t oldDesired,
                                                             int32_t newDesired)
    : TQvEditorUndoSelection(editor, from, to, oldSelection, newSelection) {
  // As in the desired caret move, the columns are set after the base constructor.
  FOldDesired = oldDesired;
  FNewDesired = newDesired;
}

}  // namespace velmora::editor

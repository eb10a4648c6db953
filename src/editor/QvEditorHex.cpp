// The hex engine's layout, caret, movement, selection and scrolling.
#include "editor/QvEditorHex.h"

#include <algorithm>

#include "editor/EditorChangeScope.h"
#include "editor/HexLayout.h"
#include "editor/QvEditorData.h"

namespace velmora::editor {

TQvEditorHex::TQvEditorHex(TEditorViewHost* view_, const TTextMeasurer* measurer_, TEditorCanvas* canvas_,
                           TEditorClipboard* clipboard_)
    : TQvViewableEditor(view_, measurer_, clipboard_), FCanvas(canvas_) {
  // Metrics must be in place before any caret or scroll use. Char width and line height come from
  // the measurer, and bytes per line and page height from the view's text area. Without a view a
  // line holds 8 bytes and a page holds one line.
  ApplyMetrics();
}

TQvEditorHex::~TQvEditorHex() {
  SetData(nullptr);
}

int32_t TQvEditorHex::DataSize() const {
  return Data() ? Data()->Size() : 0;
}

int32_t TQvEditorHex::LineCount() const {
  // There is always one line more than the full lines. For example, 16 bytes at 8 per line give 3
  // lines, the last one empty, so the caret has a line to stand on behind the last byte. Empty
  // data has one line.
  return DataSize() / FBytesPerLine + 1;
}

std::string TQvEditorHex::LineText(int32_t line) const {
  const int32_t start = LineStart(line);
  const int32_t count = std::clamp(DataSize() - start, 0, FBytesPerLine);
  return hex::LineText(start, Data() ? Data()->GetRange(start, count) : std::string(), FBytesPerLine);
}

int TQvEditorHex::TextLeft() const {
  return View() ? View()->TextArea().Left : 0;
}

int32_t TQvEditorHex::VisibleColumns() const {
  // Integer division, so a partly visible cell does not count as a column.
  return View() ? View()->TextArea().Width() / FCharWidth : 0;
}

int32_t TQvEditorHex::FullyVisibleLines() const {
  return FLinesPerPage;
}

// Metrics.

void TQvEditorHex::ApplyMetrics() {
  if (Measurer()) {
    // Kept at least 1, because the layout, hit testing and scrolling all divide by char width and
    // line height.
    FCharWidth = std::max(Measurer()->TextWidth("0"), 1);
    FLineHeight = std::max(Measurer()->TextHeight("0AJjYy_"), 1);
  }
  const int32_t oldBytesPerLine = FBytesPerLine;
  const int32_t columns = VisibleColumns();
  FBytesPerLine = View() ? hex::BytesPerLineForColumns(columns) : 8;
  if (columns >= hex::kOneGroupWidth)
    FHorzScroll = 0;
  FLinesPerPage = View() ? std::max(View()->TextArea().Height() / FLineHeight, 1) : 1;
  // The first visible byte stays on screen.
  FTopLine = static_cast<int32_t>(int64_t{FTopLine} * oldBytesPerLine / FBytesPerLine);
  // The top may go no further than where the last page is full, or to 0 when the data fits on one
  // page.
  FTopLine = std::clamp(FTopLine, 0, std::max(LineCount() - FLinesPerPage, 0));
  // Re-clamps the scroll to the new line width and visible columns. SetHorzScroll repaints only
  // when the cell count changes.
  SetHorzScroll(GetHorzScroll());
}

void TQvEditorHex::FontChanged() {
  BeginUpdate();
  ApplyMetrics();
  RepaintAll();
  NotifyScrollBars();
  EndUpdateNoScroll();
}

void TQvEditorHex::Resized() {
  // Bytes per line and page height both depend on the text area, so a resize takes the same path
  // as a font change.
  FontChanged();
}

// Caret.

THexCaretState TQvEditorHex::CaretState() const {
  // The full caret state that TCaretRecord compares before and after a request, and that undo
  // items store.
  return {FCaretPos, FInHexPane, FSecondNibble, FSelStart, FSelEnd};
}

// The pane is kept from the current state, and the selection collapses onto the caret.
THexCaretState TQvEditorHex::StateAt(int32_t caret, bool secondNibble) const {
  return {caret, FInHexPane, secondNibble, caret, caret};
}

THexCaretState TQvEditorHex::StateKeepingSelection(int32_t caret, bool secondNibble) const {
  // A persistent selection stays where it is; an empty one goes with the caret.
  if (HasSelection())
    return {caret, FInHexPane, secondNibble, FSelStart, FSelEnd};
  return StateAt(caret, secondNibble);
}

void TQvEditorHex::RestoreCaretState(const THexCaretState& state) {
  TUndoSuspension suspension(*this);
  BeginUpdate();
  // The pane is set before PlaceCaret so that UpdateCaret computes the rectangle in the restored
  // pane. SetSelection clamps the range to the data.
  FInHexPane = state.InHexPane;
  PlaceCaret(state.Caret, state.SecondNibble);
  SetSelection(state.SelStart, state.SelEnd, false);
  EndUpdate();
}

void TQvEditorHex::PlaceCaret(int32_t position, bool secondNibble) {
  // DataSize itself is allowed: it is the place behind the last byte.
  position = std::clamp(position, 0, DataSize());
  // An unchanged position and digit skip repainting and CaretMoved. Callers that change only the
  // pane (SetCaretToPoint, TabKey) invalidate and update the caret themselves.
  if (position == FCaretPos && secondNibble == FSecondNibble)
    return;
  const int32_t oldLine = LineOfPosition(FCaretPos);
  FCaretPos = position;
  FSecondNibble = secondNibble;
  // The old line is repainted as well, so the caret drawn there is erased.
  InvalidateLines(oldLine, oldLine);
  InvalidateLines(LineOfPosition(FCaretPos), LineOfPosition(FCaretPos));
  UpdateCaret();
  CaretMoved();
}

void TQvEditorHex::SetCaretPos(int32_t position) {
  const TCaretRecord record(*this);
  PlaceCaret(position, false);
}

int32_t TQvEditorHex::GetColumn() const {
  return FCaretPos % FBytesPerLine;
}

void TQvEditorHex::SetColumn(int32_t column) {
  const TCaretRecord record(*this);
  // Column BytesPerLine is allowed and lands on the next line's first byte.
  column = std::clamp(column, 0, FBytesPerLine);
  PlaceCaret(LineStart(GetLine()) + column, false);
}

int32_t TQvEditorHex::GetLine() const {
  return LineOfPosition(FCaretPos);
}

void TQvEditorHex::SetLine(int32_t line) {
  const TCaretRecord record(*this);
  // The line is clamped to the last line. PlaceCaret then clamps the position, so on a short last
  // line the caret stops behind the last byte. Example: 20 bytes at 8 per line, caret column 6,
  // SetLine(2) gives 16 + 6 = 22, clamped to 20.
  line = std::clamp(line, 0, DataSize() / FBytesPerLine);
  PlaceCaret(LineStart(line) + GetColumn(), FSecondNibble);
}

TRect TQvEditorHex::RectOfPosition(int32_t position) const {
  if (!View())
    return {};
  const int32_t index = position % FBytesPerLine;
  const int32_t column = FInHexPane ? hex::HexColumn(index) : hex::CharColumn(index, FBytesPerLine);
  // FHorzScroll counts cells, so it is subtracted before the conversion to pixels.
  const int x = TextLeft() + (column - FHorzScroll) * FCharWidth;
  const int y = View()->TextArea().Top + (LineOfPosition(position) - FTopLine) * FLineHeight;
  return {x, y, x + FCharWidth, y + FLineHeight};
}

void TQvEditorHex::UpdateCaret() {
  if (!View())
    return;
  FCaretRect = RectOfPosition(FCaretPos);
  // On the second digit the caret sits one cell right of the byte's first hex digit.
  if (FInHexPane && FSecondNibble) {
    FCaretRect.Left += FCharWidth;
    FCaretRect.Right += FCharWidth;
  }
  View()->SetCaretRect(FCaretRect);
}

// Movement.

int32_t TQvEditorHex::FixedEnd() const {
  // The anchor for an extending move. Example: selection 4..10 with the caret at 10 anchors at 4.
  // When the caret is not on the selection's end, the caret itself is the anchor.
  return HasSelection() && FCaretPos == FSelEnd ? FSelStart : FCaretPos;
}

void TQvEditorHex::EndMove(bool extend, int32_t fixedEnd) {
  // Without Extend, the selection collapses onto the caret unless a persistent selection is set.
  if (extend)
    SetSelection(fixedEnd, FCaretPos, false);
  else if (!(HasOption(editPersistentSelection) && HasSelection()))
    SetSelection(FCaretPos, FCaretPos, false);
}

void TQvEditorHex::MoveRight(bool byWord, bool extend, bool) {
  const TCaretRecord record(*this);
  const int32_t fixed = FixedEnd();
  BeginUpdate();
  // In the hex pane a plain step right first moves to the byte's second digit; every other step
  // goes to the next byte's first digit. PlaceCaret clamps at DataSize, so at the end nothing
  // moves.
  if (FInHexPane && !byWord && !extend && !FSecondNibble && FCaretPos < DataSize())
    PlaceCaret(FCaretPos, true);
  else
    PlaceCaret(FCaretPos + 1, false);
  EndMove(extend, fixed);
  EndUpdate();
}

void TQvEditorHex::MoveLeft(bool byWord, bool extend, bool) {
  const TCaretRecord record(*this);
  const int32_t fixed = FixedEnd();
  BeginUpdate();
  // The mirror of MoveRight: from the second digit back to the first, otherwise to the previous
  // byte. In the hex pane that step lands on the previous byte's second digit, unless the move is
  // by word.
  if (FInHexPane && !byWord && !extend && FSecondNibble)
    PlaceCaret(FCaretPos, false);
  else if (FCaretPos > 0)
    PlaceCaret(FCaretPos - 1, FInHexPane && !byWord);
  EndMove(extend, fixed);
  EndUpdate();
}

void TQvEditorHex::MoveDown(bool byPage, bool extend, bool, bool scroll) {
  const TCaretRecord record(*this);
  const int32_t lines = byPage ? FLinesPerPage : 1;
  const int32_t fixed = FixedEnd();
  BeginUpdate();
  // With Scroll the view moves by the same lines first. ApplyTopLine clamps, so near either end
  // the view may move less than the caret.
  if (scroll)
    ApplyTopLine(FTopLine + lines);
  // SetLine keeps the column and records its own TCaretRecord, but it is nested, so only this
  // method's record adds the undo item.
  SetLine(GetLine() + lines);
  EndMove(extend, fixed);
  EndUpdate();
}

void TQvEditorHex::MoveUp(bool byPage, bool extend, bool, bool scroll) {
  const TCaretRecord record(*this);
  const int32_t lines = byPage ? FLinesPerPage : 1;
  const int32_t fixed = FixedEnd();
  BeginUpdate();
  if (scroll)
    ApplyTopLine(FTopLine - lines);
  SetLine(GetLine() - lines);
  EndMove(extend, fixed);
  EndUpdate();
}

void TQvEditorHex::MoveHome(bool toTextStart, bool extend, bool) {
  const TCaretRecord record(*this);
  const int32_t fixed = FixedEnd();
  BeginUpdate();
  PlaceCaret(toTextStart ? 0 : LineStart(GetLine()), false);
  EndMove(extend, fixed);
  EndUpdate();
}

void TQvEditorHex::MoveEnd(bool toTextEnd, bool extend, bool) {
  const TCaretRecord record(*this);
  const int32_t fixed = FixedEnd();
  BeginUpdate();
  // A full line ends on its last byte: its end is the next line's start, which would take the caret off
  // the line. Only where the data ends within the line can the caret stand behind the last byte.
  const int32_t lineEnd = LineStart(GetLine()) + FBytesPerLine;
  PlaceCaret(toTextEnd ? DataSize() : (lineEnd <= DataSize() ? lineEnd - 1 : DataSize()), false);
  EndMove(extend, fixed);
  EndUpdate();
}

int32_t TQvEditorHex::HitTest(int x, int y, bool& inHexPane, bool& secondNibble) const {
  const TRect area = View() ? View()->TextArea() : TRect{};
  const int offset = y - area.Top;
  // This is a floor division, so points above the area map to lines above the top line. With
  // height 16, offset −1 gives row −1 and offset −17 gives row −2, where a truncating division
  // would give 0 and −1.
  const int row = offset >= 0 ? offset / FLineHeight : -((FLineHeight - 1 - offset) / FLineHeight);
  // The line is clamped to the existing lines, so clicks past the last line hit the last line.
  const int32_t line = std::clamp(FTopLine + row, 0, DataSize() / FBytesPerLine);
  const int32_t column = std::max((x - area.Left) / FCharWidth + FHorzScroll, 0);
  const hex::THexHit hit = hex::HitColumn(column, FBytesPerLine);
  inHexPane = hit.InHexPane;
  secondNibble = hit.SecondNibble;
  // Clamped because the hit index on a short last line can run past the data's end.
  return std::clamp(LineStart(line) + hit.Index, 0, DataSize());
}

void TQvEditorHex::SetCaretToPoint(int x, int y) {
  const TCaretRecord record(*this);
  if (!View())
    return;
  bool inHexPane = true;
  bool secondNibble = false;
  const int32_t position = HitTest(x, y, inHexPane, secondNibble);
  BeginUpdate();
  // PlaceCaret returns early when position and digit are unchanged, so a switch of pane alone must
  // repaint the line itself.
  if (inHexPane != FInHexPane) {
    FInHexPane = inHexPane;
    InvalidateLines(GetLine(), GetLine());
  }
  // The second digit counts only in the hex pane and on an existing byte; behind the last byte the
  // caret takes the first digit.
  PlaceCaret(position, inHexPane && secondNibble && position < DataSize());
  // Called again for the same early-return case: the pane may have changed while the position did
  // not.
  UpdateCaret();
  EndUpdate();
}

int32_t TQvEditorHex::PositionFromPoint(int x, int y, bool strict) {
  if (!View())
    return -1;
  if (strict) {
    const TRect area = View()->TextArea();
    const int32_t row = (y - area.Top) / FLineHeight;
    // In strict mode, points left or right of the area, above it, or below the last line give −1.
    if (x < area.Left || x >= area.Right || y < area.Top || FTopLine + row > DataSize() / FBytesPerLine)
      return -1;
  }
  bool inHexPane = true;
  bool secondNibble = false;
  return HitTest(x, y, inHexPane, secondNibble);
}

TCursorKind TQvEditorHex::GetCursor(int x, int y) const {
  // Without a selection the pointer is always the I-beam.
  if (!View() || !HasSelection())
    return TCursorKind::IBeam;
  bool inHexPane = true;
  bool secondNibble = false;
  return PositionInSelection(HitTest(x, y, inHexPane, secondNibble)) ? TCursorKind::DragSelection
                                                                     : TCursorKind::IBeam;
}

// Selection.

void TQvEditorHex::SetSelection(int32_t start, int32_t end, bool column) {
  const TCaretRecord record(*this);
  // The column flag is stored even when the range is unchanged and the method returns early.
  FColumnMode = column;
  start = std::clamp(start, 0, DataSize());
  end = std::clamp(end, 0, DataSize());
  // An unchanged range skips repainting and NotifySelectionMoved.
  if (start == FSelStart && end == FSelEnd)
    return;
  const int32_t oldLow = SelLow();
  const int32_t oldHigh = SelHigh();
  const bool hadSelection = HasSelection();
  FSelStart = start;
  FSelEnd = end;
  // Both the old and the new lines are repainted, so highlighting left outside the new range is
  // erased.
  if (hadSelection)
    InvalidateLines(LineOfPosition(oldLow), LineOfPosition(oldHigh));
  if (HasSelection())
    InvalidateLines(LineOfPosition(SelLow()), LineOfPosition(SelHigh()));
  NotifySelectionMoved();
}

bool TQvEditorHex::PositionInSelection(int32_t position) const {
  // A half-open range: the byte at SelHigh is outside.
  return HasSelection() && position >= SelLow() && position < SelHigh();
}

std::string TQvEditorHex::GetSelText() const {
  if (!Data() || !HasSelection())
    return {};
  return Data()->GetRange(SelLow(), SelHigh() - SelLow());
}

TRect TQvEditorHex::GetSelectionRect() const {
  if (!View() || !HasSelection())
    return {};
  const TRect area = View()->TextArea();
  const int top = area.Top + (LineOfPosition(SelLow()) - FTopLine) * FLineHeight;
  const int bottom = area.Top + (LineOfPosition(SelHigh() - 1) - FTopLine + 1) * FLineHeight;
  return {area.Left, top, area.Right, bottom};
}

void TQvEditorHex::SelectAll() {
  SetSelection(0, DataSize(), false);
}

void TQvEditorHex::SelectParagraphs() {
  const TCaretRecord record(*this);
  // Widens the selection to whole lines. The last byte, not SelHigh, picks the final line.
  // Example: selection 3..8 at 8 per line gives 0..8. Without a selection, the collapsed range's
  // position picks the line.
  const int32_t low = LineStart(LineOfPosition(SelLow()));
  const int32_t high = HasSelection() ? SelHigh() - 1 : SelHigh();
  const int32_t end = std::min(LineStart(LineOfPosition(high) + 1), DataSize());
  BeginUpdate();
  SetSelection(low, end, false);
  PlaceCaret(end, false);
  EndUpdate();
}

void TQvEditorHex::SelectWord() {
  const TCaretRecord record(*this);
  // A byte has no words: the caret only returns to the byte's first digit.
  PlaceCaret(FCaretPos, false);
}

void TQvEditorHex::DoubleClick(int x, int y) {
  const TCaretRecord record(*this);
  BeginUpdate();
  SetCaretToPoint(x, y);
  // The selection collapses onto the clicked byte, since SelectWord selects nothing.
  SetSelection(FCaretPos, FCaretPos, false);
  SelectWord();
  EndUpdate();
}

// Scrolling.

void TQvEditorHex::ApplyTopLine(int32_t line) {
  // The upper bound equals LineCount − LinesPerPage; the lower bound of 0 is applied last, for
  // data shorter than a page. Example: 100 bytes, 8 per line, 5 lines per page gives a top line of
  // at most 8.
  line = std::max(std::min(line, DataSize() / FBytesPerLine - FLinesPerPage + 1), 0);
  if (line == FTopLine)
    return;
  FTopLine = line;
  RepaintAll();
  UpdateCaret();
  NotifyScrollBars();
}

void TQvEditorHex::SetTopLine(int32_t line) {
  ApplyTopLine(line);
}

int TQvEditorHex::GetWidestLine() const {
  return hex::LineColumns(FBytesPerLine) * FCharWidth;
}

void TQvEditorHex::SetHorzScroll(int x) {
  // Pixels are turned into whole cells. The bound keeps the line's last column at the view's right
  // edge.
  const int cells = std::max(std::min(x / FCharWidth, hex::LineColumns(FBytesPerLine) - VisibleColumns()), 0);
  if (cells == FHorzScroll)
    return;
  FHorzScroll = cells;
  RepaintAll();
  UpdateCaret();
  NotifyScrollBars();
}

TScrollInfo TQvEditorHex::GetScrollInfo(TScrollBar bar, int& divisor) const {
  TScrollInfo info;
  if (bar == TScrollBar::Vertical) {
    const int32_t range = DataSize() / FBytesPerLine;
    // The divisor keeps Max below 32768. Example: a range of 100000 lines gives divisor 100000 >>
    // 15 = 3, plus 1, so 4, and Max 25000.
    divisor = (range >> 15) + 1;
    info.Max = range / divisor;
    info.Page = FLinesPerPage / divisor;
    info.Pos = FTopLine / divisor;
    return info;
  }
  // In character cells; the view multiplies back by the divisor, which makes them pixels again.
  divisor = FCharWidth;
  info.Max = hex::LineColumns(FBytesPerLine) - 1;
  info.Page = VisibleColumns();
  info.Pos = FHorzScroll;
  return info;
}

void TQvEditorHex::ScrollPageDown() {
  ApplyTopLine(FTopLine + FLinesPerPage);
}

void TQvEditorHex::ScrollPageUp() {
  ApplyTopLine(FTopLine - FLinesPerPage);
}

void TQvEditorHex::CaretIntoView() {
  BeginUpdate();
  // Here the caret moves into the view, not the view to the caret; the column is kept by SetLine.
  if (GetLine() < FTopLine)
    SetLine(FTopLine);
  else if (GetLine() >= FTopLine + FullyVisibleLines())
    SetLine(FTopLine + FullyVisibleLines() - 1);
  EndUpdateNoScroll();
}

void TQvEditorHex::ScrollToCaret() {
  const int32_t line = GetLine();
  if (line < FTopLine)
    ApplyTopLine(line);
  else if (line >= FTopLine + FullyVisibleLines())
    ApplyTopLine(line - FullyVisibleLines() + 1);
  const int32_t index = GetColumn();
  // The second digit counts as one more cell, so the view follows the caret onto it.
  const int32_t column =
      FInHexPane ? hex::HexColumn(index) + (FSecondNibble ? 1 : 0) : hex::CharColumn(index, FBytesPerLine);
  if (column < FHorzScroll)
    SetHorzScroll(column * FCharWidth);
  else if (column >= FHorzScroll + VisibleColumns())
    SetHorzScroll((column - VisibleColumns() + 1) * FCharWidth);
}

void TQvEditorHex::CenterCaret(bool onlyIfHidden) {
  const bool hidden = GetLine() < FTopLine || GetLine() >= FTopLine + FullyVisibleLines();
  if (!onlyIfHidden || hidden)
    ApplyTopLine(GetLine() - FLinesPerPage / 2);
  ScrollToCaret();
}

std::vector<int32_t> TQvEditorHex::GetPageStarts() const {
  std::vector<int32_t> starts;
  // Pages are counted in lines, each LinesPerPage lines long.
  for (int32_t line = 0; line < LineCount(); line += FLinesPerPage)
    starts.push_back(line);
  return starts;
}

// The data's notifications.

void TQvEditorHex::DataReset() {
  BeginUpdate();
  // The pane and the horizontal scroll are kept; every position goes back to the start.
  FCaretPos = 0;
  FSecondNibble = false;
  FSelStart = FSelEnd = 0;
  FTopLine = 0;
  FBlockAnchor = 0;
  RepaintAll();
  UpdateCaret();
  CaretMoved();
  NotifyScrollBars();
  EndUpdateNoScroll();
}

void TQvEditorHex::DataInserted(int32_t position, std::string_view insertedText) {
  const auto count = static_cast<int32_t>(insertedText.size());
  // Only positions strictly after the insertion point move. Example: inserting 3 bytes at 5 moves
  // a caret at 10 to 13, while a caret at 5 stays in front of the new bytes. Edit sets the final
  // caret afterwards through RestoreCaretState.
  const auto shift = [&](int32_t& at) {
    if (at > position)
      at += count;
  };
  shift(FCaretPos);
  shift(FSelStart);
  shift(FSelEnd);
  shift(FBlockAnchor);
  // Every following line shifts, so everything from the insertion line on is repainted.
  InvalidateLines(LineOfPosition(position), INT32_MAX);
  NotifyScrollBars();
}

void TQvEditorHex::DataDeleted(int32_t position, int32_t count, std::string_view deletedText) {
  FLastDeleted.assign(deletedText);
  const auto shift = [&](int32_t& at) {
    // Positions inside the deleted range collapse onto its start. Example: deleting 4 bytes at 10
    // moves 12 to 10 and 20 to 16.
    if (at > position)
      at = std::max(at - count, position);
  };
  shift(FCaretPos);
  shift(FSelStart);
  shift(FSelEnd);
  shift(FBlockAnchor);
  // Behind the last byte there is no byte, so there is no second digit either.
  if (FCaretPos >= DataSize())
    FSecondNibble = false;
  InvalidateLines(LineOfPosition(position), INT32_MAX);
  // The last lines may be gone: the top line stays within the data.
  ApplyTopLine(FTopLine);
  NotifyScrollBars();
}

}  // namespace velmora::editor

// The text engine's caret and selection: placing them, moving them, hit testing and scrolling.
#include <algorithm>

#include "editor/QvEditorText.h"
#include "editor/TextColumns.h"
#include "model/Utf8.h"

#include <memory>

namespace velmora::editor {

namespace {

// Both horizontal scroll rules keep the caret this many character widths inside the text area.
constexpr int kScrollMarginChars = 8;

}  // namespace

// Geometry.

int TQvEditorText::TextLeft() const {
  // Text starts after the margin, so every pixel conversion in this file adds FMarginWidth to the
  // text area's left edge; without a view the area counts as starting at 0.
  return (View() ? View()->TextArea().Left : 0) + FMarginWidth;
}

int TQvEditorText::VisibleTextWidth() const {
  // Clamped at 0, so a margin wider than the text area gives no room rather than a negative width.
  return std::max((View() ? View()->TextArea().Width() : 0) - FMarginWidth, 0);
}

int32_t TQvEditorText::FullyVisibleLines() const {
  // A partly shown last row is not counted, because FLinesPerPage is found by whole-row division
  // in RecomputeLinesPerPage.
  return FLinesPerPage;
}

void TQvEditorText::RecomputeLinesPerPage() {
  const int height = View() ? View()->TextArea().Height() : 0;
  // Whole rows only and at least one: a height of 100 with a line height of 16 gives 6. The inner
  // max keeps a zero line height from dividing by zero.
  FLinesPerPage = std::max(height / std::max(FLineHeight, 1), 1);
}

int32_t TQvEditorText::SnapToCharacter(int32_t position, bool backward) const {
  // Moves a position off a place the caret may not stand; backward chooses which neighbour it goes
  // to.
  if (!Data())
    return position;
  // Position 5 between a CR at 4 and an LF at 5 becomes 4 going backward and 6 going forward.
  if (position > 0 && position < DataSize() && Data()->GetChar(position) == '\n' &&
      Data()->GetChar(position - 1) == '\r')
    return backward ? position - 1 : position + 1;  // never between the CR and the LF of one break
  // Only a UTF-8 trailing byte needs moving; a lead byte, an ASCII byte or an invalid byte is
  // already a boundary.
  if (Data()->CharKind(position) != TQvEditorData::kTrailByte)
    return position;
  return backward ? Data()->PreviousCharStart(position) : Data()->NextCharStart(position);
}

int32_t TQvEditorText::ColumnOfPosition(int32_t line, int32_t position) const {
  // Converts a text position on a line into a display column, with TABs expanded by FTabWidth.
  return ColumnOfOffset(LineText(line), position - LineStart(line), FTabWidth);
}

int32_t TQvEditorText::PositionOfColumnInLine(int32_t line, int32_t column, int32_t& reached) const {
  // Negative columns count as 0. reached receives the column OffsetOfColumn actually landed on;
  // every caller in this file ignores it.
  const TColumnPlace place = OffsetOfColumn(LineText(line), std::max(column, 0), FTabWidth);
  reached = place.Column;
  return LineStart(line) + place.Offset;
}

int TQvEditorText::PixelOfPosition(int32_t line, int32_t position) const {
  const std::string text = LineText(line);
  // The offset is clamped into the line, so a position past the line's text measures the whole
  // line.
  const auto offset = std::clamp<int32_t>(position - LineStart(line), 0, static_cast<int32_t>(text.size()));
  if (!Measurer())
    return ColumnOfOffset(text, offset, FTabWidth) * FCharWidth;
  // With a measurer the TAB-expanded prefix is measured, so proportional fonts and TAB stops both
  // count.
  return Measurer()->TextWidth(ExpandTabs(text, 0, offset, 0, FTabWidth));
}

// Caret.

void TQvEditorText::PlaceCaret(int32_t position, int32_t preferLine, bool keepDesired) {
  // Every caret move goes through here: clamp, choose the line to show it on, update columns,
  // record an undo step, then refresh the caret rectangle.
  position = std::clamp(position, 0, DataSize());
  int32_t line = LineFromPosition(position);
  // The end of a soft-wrapped line is the start of the next: shown on the line the caret came from.
  if (preferLine >= 0 && preferLine == line - 1 && Lines().Kind(line) == kBreakNone &&
      LineStart(line) == position)
    line = preferLine;
  // A page-breaking form feed is never shown, so the caret never stands before it.
  if (position == LineStart(line) && position < LineContentEnd(line) &&
      Data()->GetChar(position) == kFormFeed)
    ++position;
  // The old state is kept so that the undo item can restore caret, line and desired column
  // together.
  const int32_t from = FCaretPos;
  const int32_t fromLine = FCaretLine;
  const int32_t oldDesired = FDesiredColumn;
  FCaretPos = position;
  FCaretLine = line;
  FCaretColumn = ColumnOfPosition(line, position);
  // keepDesired lets vertical moves keep aiming at the column the caret had before passing shorter
  // lines.
  if (!keepDesired)
    FDesiredColumn = FCaretColumn;
  // An undo item is made only when position, shown line or desired column changed, so repeated
  // placing at one spot records nothing.
  if ((from != FCaretPos || fromLine != FCaretLine || oldDesired != FDesiredColumn) && CanRecordUndo()) {
    auto move =
        std::make_unique<TQvEditorUndoCaretMoveDesired>(*this, from, FCaretPos, oldDesired, FDesiredColumn);
    move->SetLines(fromLine, FCaretLine);
    RecordUndo(std::move(move));
  }
  // UpdateCaret must run after the fields are set, since it reads FCaretLine and FCaretPos.
  UpdateCaret();
  CaretMoved();
}

void TQvEditorText::SetCaretPos(int32_t position) {
  if (!Data())
    return;
  // FHitLine, set by PositionFromPoint, is the preferred line, so a click at the end of a wrapped
  // row keeps the caret on that row. The clamp comes first because SnapToCharacter reads the
  // character at the position.
  PlaceCaret(SnapToCharacter(std::clamp(position, 0, DataSize()), false), FHitLine, false);
}

void TQvEditorText::SetCaretPosOnLine(int32_t position, int32_t line) {
  if (!Data())
    return;
  // As SetCaretPos, but the caller names the preferred line.
  PlaceCaret(SnapToCharacter(std::clamp(position, 0, DataSize()), false), line, false);
}

void TQvEditorText::SetColumn(int32_t column) {
  if (!Data())
    return;
  int32_t reached = 0;
  // The column is looked up on the caret's own line, and the desired column is reset to where the
  // caret lands.
  const int32_t position = PositionOfColumnInLine(FCaretLine, column, reached);
  PlaceCaret(position, FCaretLine, false);
}

void TQvEditorText::SetLine(int32_t line) {
  if (!Data())
    return;
  // Out-of-range lines stop at the first or last line.
  line = std::clamp(line, 0, LineCount() - 1);
  // Staying on the same line returns early, so the desired column is left untouched, for example
  // when MoveUp is pressed on the first line.
  if (line == FCaretLine)
    return;
  int32_t reached = 0;
  const int32_t position = PositionOfColumnInLine(line, FDesiredColumn, reached);
  // keepDesired is true, so after landing on a short line a later move to a longer one aims at
  // FDesiredColumn again.
  PlaceCaret(position, line, true);
}

void TQvEditorText::SetParagraph(int32_t paragraph) {
  // A paragraph is reached through the line LineOfParagraph gives for it, so the desired column is
  // kept as in SetLine.
  SetLine(LineOfParagraph(paragraph));
}

void TQvEditorText::UpdateCaret() {
  // Computes the caret rectangle in view pixels and hands it to the view; nothing happens without
  // a view or data.
  if (!View() || !Data())
    return;
  const TRect area = View()->TextArea();
  const int x = TextLeft() - FHorzScroll + PixelOfPosition(FCaretLine, FCaretPos);
  // Rows above FTopLine give a negative offset, placing the caret above the text area.
  const int y = area.Top + (FCaretLine - FTopLine) * FLineHeight;
  int width = FCharWidth;
  // A block caret over a character is as wide as that character: with prefix widths of 40 and 47
  // it is 7 pixels. At a line end, or without a measurer, it stays one cell wide.
  if (View()->CaretShape() == TCaretShape::Block && FCaretPos < LineContentEnd(FCaretLine) && Measurer()) {
    const std::string text = LineText(FCaretLine);
    const int32_t offset = FCaretPos - LineStart(FCaretLine);
    const int32_t next = static_cast<int32_t>(model::Utf8NextCharStart(text, static_cast<size_t>(offset)));
    width = Measurer()->TextWidth(ExpandTabs(text, 0, next, 0, FTabWidth)) -
            Measurer()->TextWidth(ExpandTabs(text, 0, offset, 0, FTabWidth));
  }
  // The width is at least 1, so a zero-width character still shows a caret.
  FCaretRect = {x, y, x + std::max(width, 1), y + FLineHeight};
  View()->SetCaretRect(FCaretRect);
}

// Movement.

int32_t TQvEditorText::FixedEnd() const {
  // The anchor that stays put when a move extends the selection: the selection's start when the
  // caret sits on its end, otherwise the caret itself.
  return HasSelection() && FCaretPos == FSelEnd ? FSelStart : FCaretPos;
}

void TQvEditorText::EndMove(bool extend, bool column, int32_t fixedEnd) {
  // Called after PlaceCaret: extending spans from the anchor to the new caret; otherwise the
  // selection collapses onto the caret unless editPersistentSelection keeps it. EndUpdate closes
  // the BeginUpdate of the move.
  if (extend)
    SetSelection(fixedEnd, FCaretPos, column);
  else if (!(HasOption(editPersistentSelection) && HasSelection()))
    SetSelection(FCaretPos, FCaretPos, false);
  EndUpdate();
}

bool TQvEditorText::IsWordCharAt(int32_t position) const {
  // Positions outside the text are never word characters, which ends the word scans at both ends.
  if (position < 0 || position >= DataSize())
    return false;
  const unsigned char byte = static_cast<unsigned char>(Data()->GetChar(position));
  // ASCII bytes are looked up directly in the WordChars set.
  if (byte < 0x80)
    return WordChars().test(byte);
  char window[4];
  // Up to four bytes are read, the longest UTF-8 sequence, fewer near the end of the text.
  const int32_t length = std::min<int32_t>(4, DataSize() - position);
  for (int32_t i = 0; i < length; ++i)
    window[i] = Data()->GetChar(position + i);
  const model::TUtf8Char ch = model::DecodeUtf8At(std::string_view(window, static_cast<size_t>(length)), 0);
  // An invalid sequence never counts as a word character.
  return ch.Valid && IsWordChar(ch.CodePoint);
}

void TQvEditorText::MoveLeft(bool byWord, bool extend, bool column) {
  if (!Data())
    return;
  BeginUpdate();
  const int32_t fixed = FixedEnd();
  const int32_t line = FCaretLine;
  const int32_t lineStart = LineStart(line);
  if (!byWord) {
    // Inside a line the caret steps back one whole character.
    if (FCaretColumn > 0)
      PlaceCaret(Data()->PreviousCharStart(FCaretPos), line, false);
    else if (line > 0 && Lines().Kind(line) == kBreakNone)
      PlaceCaret(Data()->PreviousCharStart(lineStart), line - 1, false);  // across a soft wrap
    else if (line > 0)
      PlaceCaret(LineContentEnd(line - 1), line - 1, false);
  } else {
    int32_t targetLine = line;
    const int32_t target = WordLeftTarget(targetLine);
    PlaceCaret(target, targetLine, false);
  }
  EndMove(extend, column, fixed);
}

int32_t TQvEditorText::WordLeftTarget(int32_t& targetLine) const {
  const int32_t line = FCaretLine;
  targetLine = line;
  const int32_t lineStart = LineStart(line);
  int32_t p = FCaretPos;
  // First skips the non-word characters before the caret, then the word before them: in "foo  bar"
  // from after "bar" the target is the start of "bar"; from the start of "bar" it is the start of
  // "foo".
  while (p > lineStart && !IsWordCharAt(Data()->PreviousCharStart(p)))
    p = Data()->PreviousCharStart(p);
  if (p > lineStart) {
    while (p > lineStart && IsWordCharAt(Data()->PreviousCharStart(p)))
      p = Data()->PreviousCharStart(p);
    return p;
  }
  // With nothing left on the line the target is the previous line's content end, or 0 on the first
  // line.
  if (line == 0)
    return 0;
  targetLine = line - 1;
  return LineContentEnd(line - 1);
}

int32_t TQvEditorText::WordRightTarget(bool extend) const {
  // The scan stays inside the caret's line unless the caret already stands at or past its content
  // end.
  const int32_t end = LineContentEnd(FCaretLine);
  const int32_t size = DataSize();
  int32_t p = FCaretPos;
  if (FCaretPos >= end) {
    // At a line's end the search goes on into the following text.
    while (p < size && !IsWordCharAt(p))
      p = Data()->NextCharStart(p);
    return p;
  }
  // A plain move skips the rest of the word and then the gap, landing on the next word's start; an
  // extending move skips the gap and then the word, landing on its end. In "ab cd" from 0 that is
  // 3 and 2.
  if (!extend) {
    while (p < end && IsWordCharAt(p))
      p = Data()->NextCharStart(p);
    while (p < end && !IsWordCharAt(p))
      p = Data()->NextCharStart(p);
  } else {
    while (p < end && !IsWordCharAt(p))
      p = Data()->NextCharStart(p);
    while (p < end && IsWordCharAt(p))
      p = Data()->NextCharStart(p);
  }
  return p;
}

void TQvEditorText::MoveRight(bool byWord, bool extend, bool column) {
  if (!Data())
    return;
  BeginUpdate();
  const int32_t fixed = FixedEnd();
  const int32_t line = FCaretLine;
  const int32_t end = LineContentEnd(line);
  if (!byWord) {
    // Before the line's content end the caret steps forward one whole character and its line is
    // found from the position.
    if (FCaretPos < end)
      PlaceCaret(Data()->NextCharStart(FCaretPos), -1, false);
    else if (line + 1 < LineCount() && Lines().Kind(line + 1) == kBreakNone)
      PlaceCaret(Data()->NextCharStart(FCaretPos), line + 1, false);  // across a soft wrap
    else if (line + 1 < LineCount())
      PlaceCaret(LineStart(line + 1), -1, false);
  } else {
    // A word target reached from inside the line prefers that line, so the end of a soft-wrapped
    // row stays on its row.
    PlaceCaret(WordRightTarget(extend), FCaretPos >= end ? -1 : line, false);
  }
  EndMove(extend, column, fixed);
}

void TQvEditorText::MoveUp(bool byPage, bool extend, bool column, bool scroll) {
  if (!Data())
    return;
  BeginUpdate();
  const int32_t fixed = FixedEnd();
  // A page is FLinesPerPage rows, the fully visible ones only.
  const int32_t count = byPage ? FLinesPerPage : 1;
  // With scroll set the view moves first by the same count, so the caret keeps its place on
  // screen; ApplyTopLine clamps at the text's ends.
  if (scroll)
    ApplyTopLine(FTopLine - count);
  // SetLine keeps the desired column and clamps, so a move past the first line stops there.
  SetLine(FCaretLine - count);
  // The same selection rule as EndMove, but the update ends with EndUpdateNoScroll when the view
  // has already been scrolled here.
  if (extend)
    SetSelection(fixed, FCaretPos, column);
  else if (!(HasOption(editPersistentSelection) && HasSelection()))
    SetSelection(FCaretPos, FCaretPos, false);
  if (scroll)
    EndUpdateNoScroll();
  else
    EndUpdate();
}

void TQvEditorText::MoveDown(bool byPage, bool extend, bool column, bool scroll) {
  if (!Data())
    return;
  BeginUpdate();
  const int32_t fixed = FixedEnd();
  const int32_t count = byPage ? FLinesPerPage : 1;
  // Mirrors MoveUp: the view moves down first when scroll is set, then the caret moves by the same
  // count.
  if (scroll)
    ApplyTopLine(FTopLine + count);
  SetLine(FCaretLine + count);
  if (extend)
    SetSelection(fixed, FCaretPos, column);
  else if (!(HasOption(editPersistentSelection) && HasSelection()))
    SetSelection(FCaretPos, FCaretPos, false);
  if (scroll)
    EndUpdateNoScroll();
  else
    EndUpdate();
}

void TQvEditorText::MoveHome(bool toTextStart, bool extend, bool column) {
  if (!Data())
    return;
  BeginUpdate();
  const int32_t fixed = FixedEnd();
  if (toTextStart) {
    // The text start is position 0; otherwise column 0 of the caret's line, which
    // PositionOfColumnInLine maps to the start the caret can reach.
    PlaceCaret(0, -1, false);
  } else {
    int32_t reached = 0;
    PlaceCaret(PositionOfColumnInLine(FCaretLine, 0, reached), -1, false);
  }
  EndMove(extend, column, fixed);
}

void TQvEditorText::MoveEnd(bool toTextEnd, bool extend, bool column) {
  if (!Data())
    return;
  BeginUpdate();
  const int32_t fixed = FixedEnd();
  if (toTextEnd)
    PlaceCaret(DataSize(), -1, false);
  else
    PlaceCaret(LineContentEnd(FCaretLine), FCaretLine, false);
  EndMove(extend, column, fixed);
}

// Hit testing.

int32_t TQvEditorText::HitTest(int x, int y, bool strict, int32_t& line) const {
  // line is reset first so every early return reports -1. In strict mode points outside the text
  // give -1; otherwise they are clamped onto the nearest text.
  line = -1;
  if (!View() || !Data())
    return -1;
  const TRect area = View()->TextArea();
  const int textLeft = TextLeft();
  if (y < area.Top) {
    if (strict)
      return -1;
    y = area.Top;
  }
  if (x < textLeft) {
    if (strict)
      return -1;
    x = textLeft;
  }
  // Rows are counted from the top of the text area in whole line heights.
  int32_t row = (y - area.Top) / FLineHeight;
  // A partly visible last row counts only when most of it shows.
  if (area.Top + row * FLineHeight + FLineHeight * 13 / 16 > area.Bottom && row > 0) {
    if (strict)
      return -1;
    --row;
  }
  line = FTopLine + row;
  if (line >= LineCount()) {
    if (strict) {
      line = -1;
      return -1;
    }
    // Past the last line a loose hit goes to the last line.
    line = LineCount() - 1;
  }
  // px is in line coordinates, horizontal scroll included.
  const int px = x - textLeft + FHorzScroll;
  const std::string text = LineText(line);
  const int32_t start = LineStart(line);
  const bool block = View()->CaretShape() == TCaretShape::Block;
  if (FMonospaced || !Measurer()) {
    // A block caret takes the cell under X, a bar caret the nearest boundary: with 8-pixel cells
    // and px 13, block gives column 1 and bar (13+4)/8 = 2.
    const int32_t column = block ? px / FCharWidth : (px + FCharWidth / 2) / FCharWidth;
    const TColumnPlace place = OffsetOfColumn(text, column, FTabWidth);
    // In strict mode a column that lies beyond the line's text is a miss.
    if (strict && place.Column < column && place.Offset >= static_cast<int32_t>(text.size()))
      return -1;
    return start + place.Offset;
  }
  // Proportional: character by character to the boundary nearest X (for a block caret: the one left of X).
  int left = 0;
  // A form feed starting the line is never shown, so it takes no width and is never hit.
  int32_t offset = (!text.empty() && text[0] == kFormFeed) ? 1 : 0;
  int32_t column = 0;
  while (offset < static_cast<int32_t>(text.size())) {
    const TColumnStep step = ColumnStep(text, offset, column, FTabWidth);
    // A TAB is measured as spaces filling its columns, matching what PixelOfPosition measures.
    const std::string shown =
        text[static_cast<size_t>(offset)] == '\t'
            ? std::string(static_cast<size_t>(step.Columns), ' ')
            : text.substr(static_cast<size_t>(offset), static_cast<size_t>(step.Length));
    const int right = left + Measurer()->TextWidth(shown);
    if (px < right) {
      // A bar caret moves to the right boundary when X is closer to it than to the left one.
      if (!block && px - left > right - px)
        offset += step.Length;
      return start + offset;
    }
    left = right;
    column += step.Columns;
    offset += step.Length;
  }
  // Past the end of the line's text a strict hit misses; a loose one lands at the line's end.
  if (strict && px > left)
    return -1;
  return start + offset;
}

int32_t TQvEditorText::PositionFromPoint(int x, int y, bool strict) {
  int32_t line = -1;
  const int32_t position = HitTest(x, y, strict, line);
  // The hit line is remembered for SetCaretPos, so a click at the end of a wrapped row keeps the
  // caret there; a miss clears it.
  FHitLine = position < 0 ? -1 : line;
  return position;
}

void TQvEditorText::SetCaretToPoint(int x, int y) {
  // The non-strict hit clamps every point onto text, so it fails only without a view or data.
  const int32_t position = PositionFromPoint(x, y, false);
  if (position >= 0)
    SetCaretPos(position);
}

// A position's cell in view pixels, found from LineFromPosition with no preferred line and always
// one cell wide; empty without a view or data.
TRect TQvEditorText::RectOfPosition(int32_t position) const {
  if (!View() || !Data())
    return {};
  position = std::clamp(position, 0, DataSize());
  const int32_t line = LineFromPosition(position);
  const int x = TextLeft() - FHorzScroll + PixelOfPosition(line, position);
  const int y = View()->TextArea().Top + (line - FTopLine) * FLineHeight;
  return {x, y, x + FCharWidth, y + FLineHeight};
}

TRect TQvEditorText::GetSelectionRect() const {
  if (!View() || !HasSelection())
    return {};
  const TRect area = View()->TextArea();
  if (FColumnMode) {
    const int left = TextLeft() - FHorzScroll;
    // Column blocks exist only with a monospaced font, so columns times FCharWidth give pixels;
    // FColRight and FColLastLine are inclusive, hence the +1.
    return {left + FColLeft * FCharWidth, area.Top + (FColFirstLine - FTopLine) * FLineHeight,
            left + (FColRight + 1) * FCharWidth, area.Top + (FColLastLine - FTopLine + 1) * FLineHeight};
  }
  const TRect low = RectOfPosition(std::min(FSelStart, FSelEnd));
  const TRect high = RectOfPosition(std::max(FSelStart, FSelEnd));
  // A selection on one row spans exactly; one over several rows spans the full width from the
  // text's left edge to the area's right.
  if (low.Top == high.Top)
    return {low.Left, low.Top, high.Left, high.Bottom};
  return {TextLeft(), low.Top, area.Right, high.Bottom};
}

TCursorKind TQvEditorText::GetCursor(int x, int y) const {
  if (!View())
    return TCursorKind::IBeam;
  // Over the margin the cursor is an arrow; left of the text area the hit test decides.
  if (x < TextLeft() && x >= View()->TextArea().Left)
    return TCursorKind::Arrow;
  int32_t line = -1;
  // A strict hit, so a point beyond the text never counts as inside the selection.
  const int32_t position = HitTest(x, y, true, line);
  if (position >= 0 && HasSelection() && PositionInSelection(position))
    return TCursorKind::DragSelection;
  return TCursorKind::IBeam;
}

// Selection.

void TQvEditorText::SelectionLines(int32_t& first, int32_t& last) const {
  // Column mode keeps its line range in fields; a stream selection's lines come from its two ends.
  if (FColumnMode) {
    first = FColFirstLine;
    last = FColLastLine;
    return;
  }
  first = LineFromPosition(std::min(FSelStart, FSelEnd));
  last = LineFromPosition(std::max(FSelStart, FSelEnd));
}

void TQvEditorText::UpdateColumnBlock() {
  // The rows are those of both selection ends, but the columns run from the start's column to
  // FDesiredColumn, not to the end's column, so a block dragged across short lines keeps its
  // width.
  const int32_t startLine = LineFromPosition(FSelStart);
  const int32_t endLine = LineFromPosition(FSelEnd);
  FColFirstLine = std::min(startLine, endLine);
  FColLastLine = std::max(startLine, endLine);
  const int32_t startColumn = ColumnOfPosition(startLine, FSelStart);
  // Start column 4 and desired column 10 give columns 4 to 9; the reverse gives the same block.
  FColLeft = std::min(startColumn, FDesiredColumn);
  // The caret's column itself is not in the block.
  FColRight = std::max(FColLeft, std::max(startColumn, FDesiredColumn) - 1);
}

void TQvEditorText::SetSelection(int32_t start, int32_t end, bool column) {
  if (!Data())
    return;
  // A selection snaps outwards; an empty one snaps as the caret does, and stays empty.
  const bool empty = start == end;
  const bool forward = start < end;
  start = SnapToCharacter(std::clamp(start, 0, DataSize()), forward);
  end = empty ? start : SnapToCharacter(std::clamp(end, 0, DataSize()), !forward);
  // A column block needs a monospaced font and no word wrap; otherwise the request becomes a
  // stream selection.
  const bool columnMode = column && FMonospaced && FWordWrap == 0;
  // The old block and lines are taken before the fields change, so the repaint can cover both the
  // old and the new extent.
  const int32_t oldRight = FColRight;
  const int32_t oldLeft = FColLeft;
  int32_t oldFirst = 0;
  int32_t oldLast = 0;
  SelectionLines(oldFirst, oldLast);
  const bool wasColumn = FColumnMode;
  const int32_t oldStart = FSelStart;
  const int32_t oldEnd = FSelEnd;
  FSelStart = start;
  FSelEnd = end;
  FColumnMode = columnMode;
  if (columnMode)
    UpdateColumnBlock();
  // An unchanged selection returns before any undo item or repaint.
  if (start == oldStart && end == oldEnd && columnMode == wasColumn &&
      (!columnMode || (FColRight == oldRight && FColLeft == oldLeft)))
    return;
  // The undo item keeps the caret and desired column as they are and records only the selection's
  // before and after states.
  if (CanRecordUndo()) {
    auto selection = std::make_unique<TQvEditorUndoSelectionDesired>(
        *this, FCaretPos, FCaretPos, TQvEditorUndoSelection::TSelectionState{oldStart, oldEnd, wasColumn},
        TQvEditorUndoSelection::TSelectionState{start, end, columnMode}, FDesiredColumn, FDesiredColumn);
    selection->SetLines(FCaretLine, FCaretLine);
    RecordUndo(std::move(selection));
  }
  int32_t first = 0;
  int32_t last = 0;
  SelectionLines(first, last);
  // Column blocks and paragraph numbering repaint the whole union of old and new lines.
  const bool whole = columnMode || wasColumn || FNumberLines == TNumberLines::numParas;
  // When only the end moved, only the lines between its old and new places are repainted.
  if (!whole && start == oldStart) {
    // One end moved: only the lines between its old and new place change.
    InvalidateLines(LineFromPosition(std::min(oldEnd, end)), LineFromPosition(std::max(oldEnd, end)));
  } else {
    InvalidateLines(std::min(first, oldFirst), std::max(last, oldLast));
  }
  // Listeners hear of the change only after fields, undo and repaint are done.
  NotifySelectionMoved();
}

bool TQvEditorText::PositionInSelection(int32_t position) const {
  if (!HasSelection() || !Data())
    return false;
  if (!FColumnMode)
    return position >= std::min(FSelStart, FSelEnd) && position < std::max(FSelStart, FSelEnd);
  const int32_t line = LineFromPosition(position);
  if (line < FColFirstLine || line > FColLastLine)
    return false;
  const int32_t column = ColumnOfPosition(line, position);
  // In a column block both line and column bounds are inclusive.
  return column >= FColLeft && column <= FColRight;
}

void TQvEditorText::SelectAll() {
  SetSelection(0, DataSize(), false);
}

void TQvEditorText::SelectWord() {
  if (!Data())
    return;
  // The caret's side is remembered so the grown selection keeps the caret on the same end.
  const bool caretOnLow = HasSelection() && FCaretPos == std::min(FSelStart, FSelEnd);
  int32_t low = std::min(FSelStart, FSelEnd);
  int32_t high = std::max(FSelStart, FSelEnd);
  // Without a selection the word is grown around the caret; with no word characters next to it the
  // selection stays empty.
  if (!HasSelection())
    low = high = FCaretPos;
  while (low > 0 && IsWordCharAt(Data()->PreviousCharStart(low)))
    low = Data()->PreviousCharStart(low);
  while (high < DataSize() && IsWordCharAt(high))
    high = Data()->NextCharStart(high);
  BeginUpdate();
  if (caretOnLow) {
    // Reversed so the caret sits at FSelEnd, the end FixedEnd treats as moving.
    SetSelection(high, low, false);
    PlaceCaret(low, -1, false);
  } else {
    SetSelection(low, high, false);
    // The current line is preferred, so a word ending a soft-wrapped row keeps the caret on that
    // row.
    PlaceCaret(high, FCaretLine, false);
  }
  EndUpdate();
}

void TQvEditorText::SelectParagraphs() {
  if (!Data())
    return;
  // Grows the selection, or the caret when nothing is selected, to whole paragraphs.
  SelectParagraphRange(std::min(FSelStart, FSelEnd), std::max(FSelStart, FSelEnd));
}

void TQvEditorText::SelectParagraphRange(int32_t low, int32_t high) {
  const int32_t first = ParagraphFromPosition(low);
  // high - 1 keeps a selection that ends exactly at a paragraph's start out of that paragraph: 0
  // to 10 with paragraph 1 starting at 10 selects only paragraph 0.
  const int32_t last = ParagraphFromPosition(high > low ? high - 1 : high);
  const int32_t end = FParagraphs.Start(last + 1);
  BeginUpdate();
  SetSelection(FParagraphs.Start(first), end, false);
  // The caret goes to the end of the last paragraph, break included.
  PlaceCaret(end, -1, false);
  EndUpdate();
}

void TQvEditorText::DoubleClick(int x, int y) {
  if (!Data() || !View())
    return;
  // A double click in the margin with numbering shown selects the clicked row up to the next row's
  // start; with paragraph numbering, the whole paragraph.
  if (x < TextLeft() && FNumberLines != TNumberLines::numNone) {
    // The row is clamped, so a click below the text selects the last line.
    const int32_t line =
        std::clamp(FTopLine + (y - View()->TextArea().Top) / FLineHeight, 0, LineCount() - 1);
    int32_t start = LineStart(line);
    int32_t end = Lines().Start(line + 1);
    if (FNumberLines == TNumberLines::numParas) {
      const int32_t paragraph = ParagraphFromPosition(start);
      start = FParagraphs.Start(paragraph);
      end = FParagraphs.Start(paragraph + 1);
    }
    BeginUpdate();
    SetSelection(start, end, false);
    PlaceCaret(end, -1, false);
    EndUpdate();
    return;
  }
  BeginUpdate();
  SetCaretToPoint(x, y);
  // The selection collapses first because SelectWord grows an existing selection rather than
  // starting fresh.
  SetSelection(FCaretPos, FCaretPos, false);
  SelectWord();
  EndUpdate();
}

// Copies the inclusive columns left to right of one line.
std::string TQvEditorText::SliceColumns(int32_t line, int32_t left, int32_t right) const {
  const std::string text = LineText(line);
  std::string out;
  int32_t column = 0;
  for (int32_t offset = 0; offset < static_cast<int32_t>(text.size());) {
    const TColumnStep step = ColumnStep(text, offset, column, FTabWidth);
    if (text[static_cast<size_t>(offset)] == '\t') {
      // A TAB is as many spaces as its columns inside the block.
      const int32_t from = std::max(column, left);
      // A TAB contributes spaces only for its columns inside the block: one covering columns 2 to
      // 3 with a block of 3 to 5 gives one space.
      const int32_t to = std::min(column + step.Columns - 1, right);
      if (to >= from)
        out.append(static_cast<size_t>(to - from + 1), ' ');
    } else if (step.Columns > 0 && column >= left && column <= right) {
      out.append(text, static_cast<size_t>(offset), static_cast<size_t>(step.Length));
    }
    column += step.Columns;
    offset += step.Length;
    // Once past the right column the rest of the line is not scanned.
    if (column > right)
      break;
  }
  return out;
}

std::string TQvEditorText::GetSelText() const {
  if (!Data() || !HasSelection())
    return {};
  if (!FColumnMode) {
    const int32_t low = std::min(FSelStart, FSelEnd);
    // A stream selection is copied as it stands, line breaks included.
    return Data()->GetRange(low, std::max(FSelStart, FSelEnd) - low);
  }
  const std::string lineBreak = LineBreakText();
  std::string out;
  for (int32_t line = FColFirstLine; line <= FColLastLine; ++line) {
    out += SliceColumns(line, FColLeft, FColRight);
    // Each block row ends with the text's line break, the last row included.
    out += lineBreak;
  }
  return out;
}

// Scrolling.

void TQvEditorText::ApplyTopLine(int32_t line) {
  // The bottom limit first, so that a text shorter than a page clamps to 0.
  line = std::max(std::min(line, LineCount() - FLinesPerPage), 0);
  // An unchanged top line skips the repaint and notifications.
  if (line == FTopLine)
    return;
  // The caret rectangle is recomputed because it is stored relative to FTopLine.
  FTopLine = line;
  RepaintAll();
  UpdateCaret();
  NotifyScrollBars();
}

void TQvEditorText::SetTopLine(int32_t line) {
  // Public entry for ApplyTopLine, with its clamping.
  ApplyTopLine(line);
}

void TQvEditorText::SetHorzScroll(int x) {
  const int areaWidth = View() ? View()->TextArea().Width() : 0;
  const int extra = FWordWrap == 0 ? kScrollMarginChars * FCharWidth : 0;
  // Scrolling stops where the widest line's end is in view; without word wrap 8 character widths
  // more are allowed: widest 800, margin 40, area 600 and 8-pixel cells give at most 304.
  x = std::max(std::min(x, FWidestLine + FMarginWidth - areaWidth + extra), 0);
  if (x == FHorzScroll)
    return;
  FHorzScroll = x;
  RepaintAll();
  UpdateCaret();
  NotifyScrollBars();
}

TScrollInfo TQvEditorText::GetScrollInfo(TScrollBar bar, int& divisor) const {
  TScrollInfo info;
  if (bar == TScrollBar::Vertical) {
    const int32_t range = std::max(LineCount() - 1, 0);
    // Values are divided so they fit in 15 bits: a range of 100000 gives a divisor of 4 and a
    // maximum of 25000.
    divisor = (range >> 15) + 1;
    info.Max = range / divisor;
    info.Page = FLinesPerPage / divisor;
    info.Pos = FTopLine / divisor;
    return info;
  }
  divisor = 1;
  if (FWordWrap == -1) {
    // A FWordWrap of -1 gets no horizontal scrolling; Max of -1 marks the bar as empty.
    info.Max = -1;
    return info;
  }
  int visible = VisibleTextWidth();
  if (FNumberLines != TNumberLines::numNone)
    visible = std::max(visible - 6 * FCharWidth, 0);
  // The range is at least the current scroll plus the visible width, so the thumb's position never
  // lies past its maximum.
  const int range = std::max(FWidestLine, FHorzScroll + visible);
  divisor = (range >> 15) + 1;
  info.Max = range / divisor;
  info.Page = visible / divisor;
  info.Pos = FHorzScroll / divisor;
  return info;
}

void TQvEditorText::ScrollPageDown() {
  // ApplyTopLine clamps, so paging near either end stops at the text's limits.
  ApplyTopLine(FTopLine + FLinesPerPage);
}

void TQvEditorText::ScrollPageUp() {
  ApplyTopLine(FTopLine - FLinesPerPage);
}

// Moves the caret, not the view: onto the nearest fully visible row through SetLine, then onto a
// visible column through SetColumn.
void TQvEditorText::CaretIntoView() {
  if (!Data())
    return;
  BeginUpdate();
  if (FCaretLine < FTopLine)
    SetLine(FTopLine);
  else if (FCaretLine >= FTopLine + FullyVisibleLines())
    SetLine(FTopLine + FullyVisibleLines() - 1);
  const int x = PixelOfPosition(FCaretLine, FCaretPos);
  if (FWordWrap != -1 && x < FHorzScroll)
    SetColumn((FHorzScroll + FCharWidth - 1) / FCharWidth);
  else if (FWordWrap != -1 && x > FHorzScroll + VisibleTextWidth() - FCharWidth)
    SetColumn(std::max((FHorzScroll + VisibleTextWidth()) / FCharWidth - 1, 0));
  // EndUpdateNoScroll closes the batch, since here the caret follows the view.
  EndUpdateNoScroll();
}

// Moves the view, not the caret: vertically to the nearest placement showing the caret's row, then
// horizontally unless FWordWrap is -1.
void TQvEditorText::ScrollToCaret() {
  if (!Data())
    return;
  if (FCaretLine < FTopLine)
    ApplyTopLine(FCaretLine);
  else if (FCaretLine >= FTopLine + FullyVisibleLines())
    ApplyTopLine(FCaretLine - FullyVisibleLines() + 1);
  if (FWordWrap == -1)
    return;
  const int x = PixelOfPosition(FCaretLine, FCaretPos);
  const int margin = kScrollMarginChars * FCharWidth;
  // FWidestLine grows to cover the caret, so SetHorzScroll's clamp does not stop short of it.
  FWidestLine = std::max(FWidestLine, x + FCharWidth);
  if (x < FHorzScroll)
    SetHorzScroll(x - margin);
  else if (x > FHorzScroll + VisibleTextWidth() - FCharWidth)
    SetHorzScroll(x - VisibleTextWidth() + margin);
}

void TQvEditorText::CenterCaret(bool onlyIfHidden) {
  if (!Data())
    return;
  const bool hidden = FCaretLine < FTopLine || FCaretLine >= FTopLine + FullyVisibleLines();
  if (!onlyIfHidden || hidden)
    ApplyTopLine(FCaretLine - FLinesPerPage / 2);
  // ScrollToCaret then handles the horizontal direction, and the vertical one when nothing was
  // moved.
  ScrollToCaret();
}

}  // namespace velmora::editor

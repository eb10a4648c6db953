// The text engine's indexes: building them, keeping them in step with edits, word wrap and the settings
// that change how lines are laid out.
#include "editor/QvEditorText.h"

#include <algorithm>

#include "editor/EditorChangeScope.h"
#include "editor/TextColumns.h"
#include "editor/WordWrap.h"

namespace velmora::editor {

namespace {

// Wrapping more than this many bytes reports progress and may be cancelled.
constexpr int32_t kWrapProgressThreshold = 1 << 20;
constexpr int kWrapProgressId = 1;

TByteSet DefaultWrapDelimiters() {
  TByteSet set;
  set.set('\t');
  set.set(' ');
  set.set('-');
  return set;
}

}  // namespace

TQvEditorText::TQvEditorText(TEditorViewHost* view_, const TTextMeasurer* measurer_, TEditorCanvas* canvas_,
                             TEditorClipboard* clipboard_)
    : TQvViewableEditor(view_, measurer_, clipboard_),
      FCanvas(canvas_),
      FWrapDelimiters(DefaultWrapDelimiters()) {
  if (Measurer())
    FontChanged();
}

TQvEditorText::~TQvEditorText() = default;

int32_t TQvEditorText::DataSize() const {
  return Data() ? Data()->Size() : 0;
}

int32_t TQvEditorText::LineContentEnd(int32_t line) const {
  const TLineIndex& lines = Lines();
  if (line >= lines.LineCount())
    return DataSize();
  return lines.Start(line + 1) - BreakLength(lines.Kind(line + 1));
}

int32_t TQvEditorText::LineOfParagraph(int32_t paragraph) const {
  paragraph = std::clamp(paragraph, 0, ParagraphCount() - 1);
  return Wrapping() ? FLines.LineFromPosition(FParagraphs.Start(paragraph)) : paragraph;
}

std::string TQvEditorText::LineText(int32_t line) const {
  if (!Data() || line < 0 || line >= LineCount())
    return {};
  const int32_t start = LineStart(line);
  return Data()->GetRange(start, LineContentEnd(line) - start);
}

// Building.

void TQvEditorText::BuildParagraphs() {
  FBreakCounts = {};
  std::vector<TLineEntry> entries;
  const int32_t size = DataSize();
  entries.reserve(static_cast<size_t>(size / 64 + 2048));
  entries.push_back({0, kBreakNone});
  if (size > 0)
    FindBreaks(Data()->ContiguousView(), 0, '\0', '\0', entries, FBreakCounts);
  entries.push_back({size, kBreakNone});
  FParagraphs.Assign(entries);
  FLineBreakStyle = FBreakCounts.Dominant();
}

void TQvEditorText::AppendWrappedLines(int32_t firstParagraph, int32_t lastParagraph,
                                       std::vector<TLineEntry>& out, bool reportProgress,
                                       bool& cancelled) const {
  TWrapSettings settings;
  settings.TabWidth = FTabWidth;
  settings.Delimiters = FWrapDelimiters;
  settings.CharWidth = FCharWidth;
  settings.Measurer = Measurer();
  if (FWordWrap > 0) {
    settings.Columns = FWordWrap;
  } else if (FMonospaced || !Measurer()) {
    settings.Columns = std::max(VisibleTextWidth() / std::max(FCharWidth, 1), 1);
  } else {
    const int least = Measurer()->TextWidth("XXX");
    settings.WidthPixels = std::max(VisibleTextWidth(), least);
  }
  std::vector<int32_t> starts;
  int32_t nextReport = 0;
  for (int32_t p = firstParagraph; p <= lastParagraph; ++p) {
    const int32_t start = FParagraphs.Start(p);
    out.push_back({start, FParagraphs.Kind(p)});
    const int32_t end = FParagraphs.Start(p + 1) - BreakLength(FParagraphs.Kind(p + 1));
    if (end - start <= 0)
      continue;
    starts.clear();
    WrapParagraph(Data()->RangeView(start, end - start), settings, starts);
    for (int32_t offset : starts)
      out.push_back({start + offset, kBreakNone});
    if (reportProgress && start >= nextReport) {
      nextReport = start + (1 << 16);
      if (!View()->ProgressUpdate(start)) {
        cancelled = true;
        return;
      }
    }
  }
}

void TQvEditorText::BuildLines() {
  if (!Wrapping()) {
    FLines.Reset(0);
    return;
  }
  const int32_t size = DataSize();
  const bool reportProgress = View() != nullptr && size > kWrapProgressThreshold;
  if (reportProgress)
    View()->ProgressStart(kWrapProgressId, size, true);
  std::vector<TLineEntry> entries;
  entries.reserve(static_cast<size_t>(FParagraphs.EntryCount()) + static_cast<size_t>(size / 64));
  bool cancelled = false;
  AppendWrappedLines(0, ParagraphCount() - 1, entries, reportProgress, cancelled);
  if (reportProgress)
    View()->ProgressStop();
  if (cancelled) {
    // The user stopped the wrap: the text is shown unwrapped instead.
    FWordWrap = 0;
    FLines.Reset(0);
    return;
  }
  entries.push_back({size, kBreakNone});
  FLines.Assign(entries);
  FWrapWidth = VisibleTextWidth();
}

// Incremental upkeep.
//
// Whether a break ends at position E (an entry with start E) depends only on the bytes E-2, E-1 and E: an
// LF at E-1 (after a CR: CR LF), or a CR at E-1 not followed by an LF. After replacing Removed bytes at
// Position by Inserted ones, an entry is unchanged when those three bytes lie wholly before Position or
// wholly after the new bytes; so the entries with a start from Position to Position + Removed + 1 are
// dropped, the later ones shifted, and the breaks ending from Position to Position + Inserted + 1 are
// found again in the new bytes.
void TQvEditorText::UpdateIndexes(int32_t position, int32_t removed, int32_t inserted) {
  const int32_t size = DataSize();
  const int32_t delta = inserted - removed;
  const int32_t sentinel = FParagraphs.EntryCount() - 1;
  const int32_t low = std::max(position, 1);
  int32_t first = std::max(FParagraphs.FirstEntryFrom(low), 1);
  int32_t afterRemoved = std::min(FParagraphs.FirstEntryFrom(position + removed + 2), sentinel);
  first = std::min(first, afterRemoved);

  // The display lines of the paragraphs first-1 .. afterRemoved-1, in the old positions.
  int32_t lineFirst = 0;
  int32_t lineEnd = 0;
  const bool wrapping =
      Wrapping() && FLines.LineCount() > 0 && FLines.Start(FLines.EntryCount() - 1) == size - delta;
  if (wrapping) {
    lineFirst = FLines.LineFromPosition(FParagraphs.Start(first - 1));
    lineEnd = afterRemoved == sentinel ? FLines.EntryCount() - 1
                                       : FLines.LineFromPosition(FParagraphs.Start(afterRemoved));
  }

  for (int32_t e = first; e < afterRemoved; ++e)
    --FBreakCounts.Count[FParagraphs.Kind(e)];
  FParagraphs.Remove(first, afterRemoved - first);
  FParagraphs.ShiftFrom(first, delta);

  std::vector<TLineEntry> found;
  const int32_t high = std::min(position + inserted + 1, size);
  if (high >= low) {
    const char before = low >= 2 ? Data()->GetChar(low - 2) : '\0';
    const char after = Data()->GetChar(high);
    FindBreaks(Data()->RangeView(low - 1, high - low + 1), low - 1, before, after, found, FBreakCounts);
  }
  FParagraphs.Insert(first, found.data(), static_cast<int32_t>(found.size()));
  FLineBreakStyle = FBreakCounts.Dominant();

  if (wrapping) {
    FLines.Remove(lineFirst, lineEnd - lineFirst);
    FLines.ShiftFrom(lineFirst, delta);
    std::vector<TLineEntry> wrapped;
    bool cancelled = false;
    AppendWrappedLines(first - 1, first - 1 + static_cast<int32_t>(found.size()), wrapped, false, cancelled);
    FLines.Insert(lineFirst, wrapped.data(), static_cast<int32_t>(wrapped.size()));
  }
}

void TQvEditorText::DataReset() {
  BuildParagraphs();
  BuildLines();
  FHitLine = -1;
  // The new text may have a character or a CR LF where the caret stood.
  const int32_t caret = SnapToCharacter(std::clamp(FCaretPos, 0, DataSize()), true);
  FColumnMode = false;
  FBlockAnchor = SnapToCharacter(std::clamp(FBlockAnchor, 0, DataSize()), true);
  FSelStart = FSelEnd = caret;
  UpdateMargin();
  TUndoSuspension quiet(*this);  // the caret is only kept inside the new text
  BeginUpdate();
  PlaceCaret(caret, -1, false);
  SetTopLine(FTopLine);
  RepaintAll();
  NotifySelectionMoved();
  DataChanged();
  EndUpdateNoScroll();
}

void TQvEditorText::DataInserted(int32_t position, std::string_view insertedText) {
  const auto count = static_cast<int32_t>(insertedText.size());
  FLastInserted.assign(insertedText);
  const int32_t linesBefore = LineCount();
  if (count == DataSize()) {
    // The data was empty: index everything afresh, and the caret goes to the end.
    BuildParagraphs();
    BuildLines();
    FSelStart = FSelEnd = FBlockAnchor = count;
    FCaretPos = count;
    AfterEdit(0, 0, -1);
    return;
  }
  const int32_t firstLine = LineFromPosition(std::max(position - 1, 0));
  UpdateIndexes(position, 0, count);
  const int32_t lastLine = LineFromPosition(position + count);

  FCaretPos += FCaretPos >= position ? count : 0;
  if (FSelStart == FSelEnd) {
    if (FSelStart >= position)
      FSelStart = FSelEnd = FSelStart + count;
  } else {
    int32_t& low = FSelStart < FSelEnd ? FSelStart : FSelEnd;
    int32_t& high = FSelStart < FSelEnd ? FSelEnd : FSelStart;
    // Text inserted right at the end of a selection is not taken into it.
    if (high > position)
      high += count;
    if (low >= position)
      low += count;
  }
  if (FBlockAnchor > position)
    FBlockAnchor += count;
  SnapPositionsAfterEdit(false);
  AfterEdit(firstLine, lastLine, linesBefore);
}

void TQvEditorText::DataDeleted(int32_t position, int32_t count, std::string_view deletedText) {
  FLastDeleted.assign(deletedText);
  if (DataSize() == 0) {
    DataReset();
    return;
  }
  const int32_t linesBefore = LineCount();
  const int32_t firstLine = LineFromPosition(std::max(position - 1, 0));
  UpdateIndexes(position, count, 0);
  auto adjust = [&](int32_t& p) {
    if (p >= position + count)
      p -= count;
    else if (p > position)
      p = position;
  };
  adjust(FCaretPos);
  adjust(FSelStart);
  adjust(FSelEnd);
  adjust(FBlockAnchor);
  SnapPositionsAfterEdit(true);
  AfterEdit(firstLine, LineFromPosition(position), linesBefore);
}

void TQvEditorText::SnapPositionsAfterEdit(bool backward) {
  // The bytes on either side of an edit can join into one UTF-8 sequence or one CR LF, also around a
  // position the edit did not shift. A selection snaps outwards, so it keeps all it held; the caret goes
  // with the end it stands at, else the way of the edit (back after a deletion, on after an insert).
  int32_t& low = FSelStart <= FSelEnd ? FSelStart : FSelEnd;
  int32_t& high = FSelStart <= FSelEnd ? FSelEnd : FSelStart;
  const bool empty = low == high;
  const bool atLow = FCaretPos == low;
  const bool atHigh = FCaretPos == high;
  low = SnapToCharacter(low, empty ? backward : true);
  high = empty ? low : SnapToCharacter(high, false);
  FCaretPos = atLow ? low : atHigh ? high : SnapToCharacter(FCaretPos, backward);
  FBlockAnchor = SnapToCharacter(FBlockAnchor, true);
}

void TQvEditorText::AfterEdit(int32_t firstChangedLine, int32_t lastChangedLine, int32_t lineCountBefore) {
  // The caret shift an edit causes is part of the edit, not an undo step of its own.
  TUndoSuspension quiet(*this);
  BeginUpdate();
  const int oldMargin = FMarginWidth;
  UpdateMargin();
  if (oldMargin != FMarginWidth && FWordWrap == -1)
    BuildLines();
  FHitLine = -1;
  PlaceCaret(FCaretPos, -1, false);
  if (FColumnMode)
    UpdateColumnBlock();
  SetTopLine(FTopLine);
  if (oldMargin != FMarginWidth || lineCountBefore < 0)
    RepaintAll();
  else if (LineCount() == lineCountBefore)
    InvalidateLines(firstChangedLine, lastChangedLine);
  else
    InvalidateLines(firstChangedLine, INT32_MAX);
  EndUpdateNoScroll();
}

std::vector<TColumnLinePart> TQvEditorText::RemoveColumnBlock(int32_t& caretAfter) {
  const int32_t first = FColFirstLine;
  const int32_t left = FColLeft;
  const int32_t right = FColRight;
  std::vector<TColumnLinePart> parts;
  TEditorUpdate update(*this);
  // From the bottom up, so that the lines above keep their numbers and positions; the breaks are never
  // touched.
  for (int32_t line = FColLastLine; line >= first; --line) {
    const std::string text = LineText(line);
    int32_t from = -1;
    int32_t to = -1;
    int32_t spaces = 0;  // the parts of straddling TABs that lie outside the block stay as spaces
    int32_t column = 0;
    for (int32_t offset = 0; offset < static_cast<int32_t>(text.size());) {
      const TColumnStep step = ColumnStep(text, offset, column, FTabWidth);
      const int32_t end = column + step.Columns;
      if (step.Columns > 0 && end > left && column <= right) {
        if (from < 0) {
          from = offset;
          spaces += std::max(left - column, 0);
        }
        to = offset + step.Length;
        if (end - 1 > right)
          spaces += end - 1 - right;
      }
      if (column > right)
        break;
      column = end;
      offset += step.Length;
    }
    if (from < 0)
      continue;
    TColumnLinePart part;
    part.Position = LineStart(line) + from;
    part.Text = Data()->DeleteRange(part.Position, to - from);
    part.Spaces.assign(static_cast<size_t>(spaces), ' ');
    Data()->Insert(part.Position, part.Spaces);
    parts.push_back(std::move(part));
  }
  std::reverse(parts.begin(), parts.end());
  int32_t reached = 0;
  caretAfter = PositionOfColumnInLine(first, left, reached);
  SetSelection(caretAfter, caretAfter, false);
  PlaceCaret(caretAfter, first, false);
  return parts;
}

// Settings that change the layout.

int32_t TQvEditorText::TopPosition() const {
  return FTopLine < LineCount() ? LineStart(FTopLine) : 0;
}

void TQvEditorText::RebuildLinesKeepingTop(int32_t topPosition, bool dropColumnSelection) {
  const int32_t caret = FCaretPos;
  const int32_t caretLine = FCaretLine;
  const int32_t desired = FDesiredColumn;
  const TQvEditorUndoSelection::TSelectionState selection{FSelStart, FSelEnd, FColumnMode};
  // A caret at the end of a soft-wrapped line stays on that side where the new lines wrap there too.
  const bool atWrapEnd = CaretAtWrapEnd();
  BuildLines();
  FTopLine = std::min(LineFromPosition(topPosition), std::max(LineCount() - 1, 0));
  BeginUpdate();
  {
    TUndoSuspension quiet(*this);
    if (dropColumnSelection && FColumnMode) {
      FColumnMode = false;
      FSelEnd = FSelStart;
      NotifySelectionMoved();
    }
    PlaceCaret(caret, atWrapEnd ? LineFromPosition(caret) - 1 : -1, true);
    if (FColumnMode)
      UpdateColumnBlock();
  }
  // What the new layout changed of the caret's side or the selection is an undo step like a caret move, so
  // that undoing and redoing across it restores the state each edit was made in.
  const TQvEditorUndoSelection::TSelectionState now{FSelStart, FSelEnd, FColumnMode};
  if (CanRecordUndo() && (atWrapEnd != CaretAtWrapEnd() || !(selection == now))) {
    auto item = std::make_unique<TQvEditorUndoSelectionDesired>(*this, caret, FCaretPos, selection, now,
                                                                desired, FDesiredColumn);
    item->SetLines(caretLine, FCaretLine);
    RecordUndo(std::move(item));
  }
  SetTopLine(FTopLine);
  RepaintAll();
  NotifyScrollBars();
  EndUpdateNoScroll();
}

bool TQvEditorText::CaretAtWrapEnd() const {
  return FCaretLine + 1 < LineCount() && Lines().Kind(FCaretLine + 1) == kBreakNone &&
         LineStart(FCaretLine + 1) == FCaretPos;
}

void TQvEditorText::SetWordWrap(int wrap) {
  wrap = std::max(wrap, -1);
  if (wrap == FWordWrap)
    return;
  const int32_t top = TopPosition();
  FWordWrap = wrap;
  if (wrap != 0)
    FHorzScroll = 0;
  // Wrapped lines have no columns to select.
  RebuildLinesKeepingTop(top, wrap != 0);
}

void TQvEditorText::SetTabWidth(int width) {
  if (width <= 0 || width == FTabWidth)
    return;
  const int32_t top = TopPosition();
  FTabWidth = width;
  RebuildLinesKeepingTop(top, false);
}

void TQvEditorText::SetWrapDelimiters(const TByteSet& delimiters) {
  if (delimiters == FWrapDelimiters)
    return;
  const int32_t top = TopPosition();
  FWrapDelimiters = delimiters;
  if (FWordWrap != 0)
    RebuildLinesKeepingTop(top, false);
}

void TQvEditorText::SetNumberLines(TNumberLines mode) {
  if (mode == FNumberLines)
    return;
  const int32_t top = TopPosition();
  FNumberLines = mode;
  UpdateMargin();
  if (FWordWrap == -1)
    RebuildLinesKeepingTop(top, false);
  else
    RepaintAll();
}

void TQvEditorText::SetShowParaMarkers(bool show) {
  if (show != FShowParaMarkers) {
    FShowParaMarkers = show;
    RepaintAll();
  }
}

void TQvEditorText::SetShowSpaces(bool show) {
  if (show != FShowSpaces) {
    FShowSpaces = show;
    RepaintAll();
  }
}

void TQvEditorText::SetLineBreakStyle(uint8_t style) {
  if (style >= kBreakCrLf && style <= kBreakCr)
    FLineBreakStyle = style;
}

void TQvEditorText::NextWordToCheck(int32_t& start, int32_t& end, const TByteSet& wordChars) const {
  const int32_t size = DataSize();
  for (int32_t p = std::max(start, 0); p < size;) {
    while (p < size && !wordChars.test(static_cast<unsigned char>(Data()->GetChar(p))))
      ++p;
    int32_t q = p;
    while (q < size && wordChars.test(static_cast<unsigned char>(Data()->GetChar(q))))
      ++q;
    if (p >= size)
      break;
    const char first = Data()->GetChar(p);
    if (first < '0' || first > '9') {
      start = p;
      end = q;
      return;
    }
    p = q;
  }
  start = -1;
  end = -1;
}

}  // namespace velmora::editor

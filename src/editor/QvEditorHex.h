// The hex engine: the bytes of a data object as lines of an offset, hex digit pairs and characters, with
// the caret in either pane, overwrite and insert, selection, the clipboard, undo and painting through the
// view's ports.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/EditorCanvas.h"
#include "editor/QvEditorUndoHex.h"
#include "editor/QvViewableEditor.h"
#include "editor/UndoBase.h"
#include "editor/VisibleLines.h"

namespace velmora::editor {

// Line L holds the bytes from L × BytesPerLine on; the line count and every line's place are computed, so
// nothing is stored per line and a data of any size opens at once. The caret is a byte position plus the
// pane it stands in and, in the hex pane, the digit. Selections are byte ranges (column mode is recorded
// but has no effect). Horizontal scrolling counts character cells; the view sees pixels.
class TQvEditorHex : public TQvViewableEditor {
 public:
  // Canvas receives the drawing of PaintRect; it may be null for an engine that never paints.
  TQvEditorHex(TEditorViewHost* view_, const TTextMeasurer* measurer_, TEditorCanvas* canvas_,
               TEditorClipboard* clipboard_ = nullptr);
  ~TQvEditorHex() override;

  // Layout.
  int32_t BytesPerLine() const { return FBytesPerLine; }
  int32_t LineCount() const;
  int32_t LineOfPosition(int32_t position) const { return position / FBytesPerLine; }
  int32_t LineStart(int32_t line) const { return line * FBytesPerLine; }
  // The line as it is shown (offset, hex pane, character pane).
  std::string LineText(int32_t line) const;
  int CharWidth() const { return FCharWidth; }
  int32_t LinesPerPage() const { return FLinesPerPage; }
  int HorzScrollCells() const { return FHorzScroll; }

  // Caret.
  bool InHexPane() const { return FInHexPane; }
  bool SecondNibble() const { return FSecondNibble; }
  THexCaretState CaretState() const;
  // Puts caret, pane, digit and selection back as State says (clamped to the data); records nothing. The
  // requests below (movements, clicks, selections) each record a caret-only undo step.
  void RestoreCaretState(const THexCaretState& state);

  int32_t GetColumn() const override;
  void SetColumn(int32_t column) override;
  int32_t GetLine() const override;
  void SetLine(int32_t line) override;
  int32_t GetParagraph() const override { return GetLine(); }
  void SetParagraph(int32_t paragraph) override { SetLine(paragraph); }
  TRect GetCaretRect() const override { return FCaretRect; }
  int32_t GetCaretPos() const override { return FCaretPos; }
  void SetCaretPos(int32_t position) override;
  bool HasSelection() const override { return FSelStart != FSelEnd; }
  int GetHorzScroll() const override { return FHorzScroll * FCharWidth; }
  void SetHorzScroll(int x) override;
  int GetWidestLine() const override;
  int32_t GetSelStart() const override { return FSelStart; }
  int32_t GetSelEnd() const override { return FSelEnd; }
  std::string GetSelText() const override;
  int32_t GetTopLine() const override { return FTopLine; }
  void SetTopLine(int32_t line) override;
  std::vector<int32_t> GetPageStarts() const override;
  void FontChanged() override;
  TCursorKind GetCursor(int x, int y) const override;
  int GetLineHeight() const override { return FLineHeight; }
  TScrollInfo GetScrollInfo(TScrollBar bar, int& divisor) const override;
  void Resized() override;

  // Movement.
  void MoveDown(bool byPage, bool extend, bool column, bool scroll) override;
  void MoveEnd(bool toTextEnd, bool extend, bool column) override;
  void MoveHome(bool toTextStart, bool extend, bool column) override;
  void MoveLeft(bool byWord, bool extend, bool column) override;
  void MoveRight(bool byWord, bool extend, bool column) override;
  void MoveUp(bool byPage, bool extend, bool column, bool scroll) override;
  void SetCaretToPoint(int x, int y) override;

  // Selection and the clipboard.
  bool CopyToClipboard(bool append) override;
  void DoubleClick(int x, int y) override;
  int32_t PositionFromPoint(int x, int y, bool strict) override;
  TRect RectOfPosition(int32_t position) const override;
  TRect GetSelectionRect() const override;
  bool PositionInSelection(int32_t position) const override;
  void SetSelection(int32_t start, int32_t end, bool column) override;
  void SelectAll() override;
  void SelectParagraphs() override;
  void SelectWord() override;

  // Scrolling and painting.
  void ScrollPageDown() override;
  void ScrollPageUp() override;
  void CaretIntoView() override;
  void PaintRect(const TRect& rect) override;
  void PaintLinesFrom(int32_t first, int32_t last) override;
  void ScrollToCaret() override;
  void CenterCaret(bool onlyIfHidden) override;
  void UpdateCaret() override;
  int MarginWidth() const override { return 0; }

  // Editing. Typing in the character pane puts in the character's bytes (over the bytes at the caret in
  // overwrite mode); in the hex pane only hex digits count and change one half of a byte at a time (see
  // TypeHexDigit). Tab switches panes, Enter goes to the next line's first byte, and the deletions to a
  // word's or a line's edge only delete a selection.
  void TypeChar(std::string_view ch) override;
  bool InsertText(std::string_view text) override;
  void NewLine() override;
  void InsertPageBreak() override;
  void TabKey(bool shift) override;
  void Backspace() override;
  void DeleteChar() override;
  void DeleteSelection() override;
  void DeleteLine() override;
  void DeleteToLineStart() override { DeleteSelection(); }
  void DeleteToLineEnd() override { DeleteSelection(); }
  void DeleteToWordStart() override { DeleteSelection(); }
  void DeleteToWordEnd() override { DeleteSelection(); }
  void DuplicateLine() override;
  void DuplicateSelection(int32_t position) override;
  void MoveSelectionTo(int32_t position) override;
  // Copy takes the selection's bytes, or without one the caret's line; Append puts them behind the bytes
  // on the clipboard. Any byte goes through unchanged, NUL included.
  bool CutToClipboard(bool append) override;
  bool Paste(bool swap) override;

  // Count bytes at Position replaced by Bytes, as undo and redo replay it: nothing recorded.
  void ReplaceBytes(int32_t position, int32_t count, std::string_view bytes);
  const std::string& LastDeleted() const { return FLastDeleted; }

  // The data's notifications.
  void DataReset() override;
  void DataDeleted(int32_t position, int32_t count, std::string_view deletedText) override;
  void DataInserted(int32_t position, std::string_view insertedText) override;

 protected:
  void FinishUpdate(bool scroll) override;
  TLineWindow LineWindow() const override;

 private:
  // Records one caret-only undo item for a movement or selection change made on request, when the caret
  // state changed; nested requests record once, at the outermost.
  class TCaretRecord;

  int32_t DataSize() const;
  int TextLeft() const;
  int32_t VisibleColumns() const;
  int32_t FullyVisibleLines() const;
  void ApplyMetrics();
  void ApplyTopLine(int32_t line);
  // Moves the caret to Position (clamped) with the pane's digit state, repainting both caret lines.
  void PlaceCaret(int32_t position, bool secondNibble);
  int32_t FixedEnd() const;
  void EndMove(bool extend, int32_t fixedEnd);
  int32_t SelLow() const { return std::min(FSelStart, FSelEnd); }
  int32_t SelHigh() const { return std::max(FSelStart, FSelEnd); }
  bool ReplacesSelection() const { return HasSelection() && !HasOption(editPersistentSelection); }
  // The bytes at Position as a hit at (X, Y) gives them; Line and Hit say where exactly.
  int32_t HitTest(int x, int y, bool& inHexPane, bool& secondNibble) const;

  // Replaces Count bytes at Position by Bytes and puts the caret as After says, as one undo step of
  // Kind. A change that replaces nothing by nothing does nothing.
  void Edit(THexEditKind kind, int32_t position, int32_t count, std::string_view bytes,
            const THexCaretState& after);
  // Bytes over the selection (unless persistent) or at the caret, the caret behind them; with
  // SelectInserted the new bytes are selected.
  bool InsertBytes(THexEditKind kind, std::string_view bytes, bool selectInserted);
  void TypeHexDigit(int value);
  // The caret at Caret in the current pane, without a selection.
  THexCaretState StateAt(int32_t caret, bool secondNibble = false) const;
  // The same, but keeping a selection there is (a persistent one that typing does not replace).
  THexCaretState StateKeepingSelection(int32_t caret, bool secondNibble) const;
  std::string CaretLineBytes() const;

  // Repainting.
  void PaintLine(int32_t line, int top);
  void PaintPanes(int32_t line, int top, std::string_view bytes);

  TEditorCanvas* FCanvas;
  int32_t FBytesPerLine = 8;
  int32_t FCaretPos = 0;
  bool FInHexPane = true;
  bool FSecondNibble = false;
  int FHorzScroll = 0;  // in character cells
  int32_t FSelStart = 0;
  int32_t FSelEnd = 0;
  int32_t FTopLine = 0;
  TRect FCaretRect;
  int FCharWidth = 8;
  int FLineHeight = 16;
  int32_t FLinesPerPage = 1;
  std::string FLastDeleted;
  int FCaretRecordDepth = 0;
};

class TQvEditorHex::TCaretRecord {
 public:
  explicit TCaretRecord(TQvEditorHex& engine)
      : FEngine(engine), FOuter(engine.FCaretRecordDepth++ == 0), FBefore(engine.CaretState()) {}
  ~TCaretRecord() {
    --FEngine.FCaretRecordDepth;
    if (FOuter && FEngine.CanRecordUndo() && !(FEngine.CaretState() == FBefore))
      FEngine.Undo()->Add(std::make_unique<TQvEditorUndoHexCaret>(FEngine, FBefore, FEngine.CaretState()));
  }
  TCaretRecord(const TCaretRecord&) = delete;
  TCaretRecord& operator=(const TCaretRecord&) = delete;

 private:
  TQvEditorHex& FEngine;
  bool FOuter;
  THexCaretState FBefore;
};

}  // namespace velmora::editor

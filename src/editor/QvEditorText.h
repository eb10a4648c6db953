// The text engine: paragraphs and display lines of a data object, word wrap, the caret and the selection,
// movement, scrolling, hit testing and painting through the view's ports.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/CharacterTables.h"
#include "editor/EditorCanvas.h"
#include "editor/LineBreaks.h"
#include "editor/LineIndex.h"
#include "editor/QvEditorData.h"
#include "editor/QvEditorUndoCaret.h"
#include "editor/QvEditorUndoDeletes.h"
#include "editor/QvViewableEditor.h"
#include "editor/VisibleLines.h"

namespace velmora::editor {

enum class TNumberLines { numNone, numLines, numParas };

// What a wrapping conversion rewrites: the whole text, or the paragraphs the selection touches (the whole
// text when nothing is selected).
enum class TRewriteExtent { WholeText, Selection };

// Text is UTF-8: positions are byte offsets, but the caret, a selection end, a wrap point or a column never
// falls inside a valid multi-byte sequence, such a sequence takes one column, and a byte that starts no
// valid sequence is a character of its own.
//
// Two indexes describe the text. Paragraphs has an entry per line break (the start of the paragraph after
// it and the break's kind), Lines an entry per display line; without word wrap the two are one and the
// same. Edits keep both up to date incrementally, and the result equals a full rebuild: breaks are found
// again in a few bytes around each edge of the change, so a CR and an LF that meet or part there are seen,
// and only the paragraphs the edit touched are wrapped again.
//
// The caret is a position plus the display line it is shown on: the end of a soft-wrapped line and the
// start of the next are the same position, and the caret keeps the side it was moved to.
class TQvEditorText : public TQvViewableEditor {
 public:
  // Canvas receives the drawing of PaintRect; it may be null for an engine that never paints.
  TQvEditorText(TEditorViewHost* view_, const TTextMeasurer* measurer_, TEditorCanvas* canvas_,
                TEditorClipboard* clipboard_ = nullptr);
  ~TQvEditorText() override;

  // Settings.
  bool AllowPageBreak() const { return FAllowPageBreak; }
  void SetAllowPageBreak(bool allow) { FAllowPageBreak = allow; }
  const TByteSet& WrapDelimiters() const { return FWrapDelimiters; }
  void SetWrapDelimiters(const TByteSet& delimiters);
  TNumberLines NumberLines() const { return FNumberLines; }
  void SetNumberLines(TNumberLines mode);
  bool ShowParaMarkers() const { return FShowParaMarkers; }
  void SetShowParaMarkers(bool show);
  int IndentSize() const { return FIndentSize; }
  void SetIndentSize(int size) { FIndentSize = size; }
  int TabWidth() const { return FTabWidth; }
  // A width of 0 or below is refused: the old one stays.
  void SetTabWidth(int width);
  uint8_t LineBreakStyle() const { return FLineBreakStyle; }
  void SetLineBreakStyle(uint8_t style);
  bool UniformBreaks() const { return FBreakCounts.Uniform(); }
  const TBreakCounts& BreakCounts() const { return FBreakCounts; }
  bool ShowSpaces() const { return FShowSpaces; }
  void SetShowSpaces(bool show);
  // 0 no wrap, -1 at the window's right edge, N > 0 after N columns.
  int WordWrap() const { return FWordWrap; }
  void SetWordWrap(int wrap);

  // The indexes.
  const TLineIndex& Paragraphs() const { return FParagraphs; }
  const TLineIndex& Lines() const { return Wrapping() ? FLines : FParagraphs; }
  int32_t LineCount() const { return Lines().LineCount(); }
  int32_t ParagraphCount() const { return FParagraphs.LineCount(); }
  int32_t LineStart(int32_t line) const { return Lines().Start(line); }
  // Where the content of a display line ends: before its break, or at the next line's start.
  int32_t LineContentEnd(int32_t line) const;
  int32_t LineFromPosition(int32_t position) const { return Lines().LineFromPosition(position); }
  int32_t ParagraphFromPosition(int32_t position) const { return FParagraphs.LineFromPosition(position); }
  // The display line on which Paragraph begins.
  int32_t LineOfParagraph(int32_t paragraph) const;
  // The bytes of a display line without its break.
  std::string LineText(int32_t line) const;
  void BuildParagraphs();
  void BuildLines();

  // Caret.
  int32_t CaretPos() const { return FCaretPos; }
  int32_t CaretColumn() const { return FCaretColumn; }
  int32_t CaretLine() const { return FCaretLine; }
  int32_t DesiredColumn() const { return FDesiredColumn; }
  int32_t HitLine() const { return FHitLine; }
  int32_t GetColumn() const override { return FCaretColumn; }
  void SetColumn(int32_t column) override;
  int32_t GetLine() const override { return FCaretLine; }
  void SetLine(int32_t line) override;
  int32_t GetParagraph() const override { return ParagraphFromPosition(FCaretPos); }
  void SetParagraph(int32_t paragraph) override;
  TRect GetCaretRect() const override { return FCaretRect; }
  int32_t GetCaretPos() const override { return FCaretPos; }
  void SetCaretPos(int32_t position) override;
  // The caret at Position, shown on Line when Position is both the end of that soft-wrapped line and the
  // start of the next.
  void SetCaretPosOnLine(int32_t position, int32_t line);

  // Selection.
  bool HasSelection() const override { return FSelStart != FSelEnd; }
  int32_t GetSelStart() const override { return FSelStart; }
  int32_t GetSelEnd() const override { return FSelEnd; }
  std::string GetSelText() const override;
  int32_t ColFirstLine() const { return FColFirstLine; }
  int32_t ColLastLine() const { return FColLastLine; }
  int32_t ColLeft() const { return FColLeft; }
  int32_t ColRight() const { return FColRight; }
  bool CopyToClipboard(bool append) override;
  void DoubleClick(int x, int y) override;
  bool PositionInSelection(int32_t position) const override;
  void SetSelection(int32_t start, int32_t end, bool column) override;
  void SelectAll() override;
  void SelectParagraphs() override;
  void SelectWord() override;
  const std::string& LastDeleted() const { return FLastDeleted; }
  const std::string& LastInserted() const { return FLastInserted; }

  // Movement.
  void MoveDown(bool byPage, bool extend, bool column, bool scroll) override;
  void MoveEnd(bool toTextEnd, bool extend, bool column) override;
  void MoveHome(bool toTextStart, bool extend, bool column) override;
  void MoveLeft(bool byWord, bool extend, bool column) override;
  void MoveRight(bool byWord, bool extend, bool column) override;
  void MoveUp(bool byPage, bool extend, bool column, bool scroll) override;

  // Hit testing.
  int32_t PositionFromPoint(int x, int y, bool strict) override;
  void SetCaretToPoint(int x, int y) override;
  TRect RectOfPosition(int32_t position) const override;
  TRect GetSelectionRect() const override;
  TCursorKind GetCursor(int x, int y) const override;

  // Scrolling.
  int32_t GetTopLine() const override { return FTopLine; }
  void SetTopLine(int32_t line) override;
  int GetHorzScroll() const override { return FHorzScroll; }
  void SetHorzScroll(int x) override;
  int GetWidestLine() const override { return FWidestLine; }
  TScrollInfo GetScrollInfo(TScrollBar bar, int& divisor) const override;
  void ScrollPageDown() override;
  void ScrollPageUp() override;
  void CaretIntoView() override;
  void ScrollToCaret() override;
  void CenterCaret(bool onlyIfHidden) override;

  // Metrics.
  int CharWidth() const { return FCharWidth; }
  int GetLineHeight() const override { return FLineHeight; }
  bool Monospaced() const { return FMonospaced; }
  int32_t LinesPerPage() const { return FLinesPerPage; }
  int MarginWidth() const override { return FMarginWidth; }
  void FontChanged() override;
  void Resized() override;
  void UpdateMargin();

  // Painting.
  void PaintRect(const TRect& rect) override;
  void PaintLinesFrom(int32_t first, int32_t last) override;
  // Paints display lines First..Last where they are now, at once.
  void PaintLines(int32_t first, int32_t last);
  void UpdateCaret() override;
  std::vector<int32_t> GetPageStarts() const override;
  // The dirty lines an update will repaint; First > Last when clean.
  int32_t DirtyFirst() const { return FDirty.First; }
  int32_t DirtyLast() const { return FDirty.Last; }

  // The next word for spell checking: the next run of bytes in WordChars at or after Start that does not
  // begin with a digit. Start is -1 when there is none.
  virtual void NextWordToCheck(int32_t& start, int32_t& end, const TByteSet& wordChars) const;

  // A read-only engine for another view (a printer, a preview) over a private copy of the text, with this
  // engine's layout settings, caret and selection. The copy keeps the other view's pages still while this
  // text goes on being edited; the clone owns it and needs none of this engine's ports.
  std::unique_ptr<TQvEditorText> CloneForView(TEditorViewHost* view, const TTextMeasurer* measurer,
                                              TEditorCanvas* canvas) const;

  TQvEditorText* AsTextEngine() override { return this; }
  const TQvEditorText* AsTextEngine() const override { return this; }

  // The data's notifications.
  void DataReset() override;
  void DataDeleted(int32_t position, int32_t count, std::string_view deletedText) override;
  void DataInserted(int32_t position, std::string_view insertedText) override;

  // The column kept while moving vertically; a column selection takes its right edge from it.
  void SetDesiredColumn(int32_t column) { FDesiredColumn = std::max(column, 0); }

  // Editing. Every operation does nothing when the editor or its data is read-only, and records its undo
  // items in the shared undo manager when one is attached and not replaying an item. A typed word, a run of
  // Backspace or Delete presses, and each compound command (paste, duplicate, move) is one undo step; the
  // caret moves an edit causes record nothing of their own. Caret moves and selection changes made on
  // request (SetCaretPos, the movements, SetSelection) are recorded as caret-only items, which merge with
  // each other and can be undone without losing what can be redone.
  //
  // Typing: Ch is one character (a UTF-8 sequence). In overwrite mode it replaces the character under the
  // caret, but never a line break or a form feed.
  void TypeChar(std::string_view ch) override;
  // Inserts Text at the caret, replacing the selection unless it is persistent; the caret goes behind it.
  bool InsertText(std::string_view text) override;
  // The dominant line break, with the paragraph's leading blanks after it when auto-indenting.
  void NewLine() override;
  // A line break and a form feed, when page breaks are allowed.
  void InsertPageBreak() override;
  // Text with its breaks in the dominant style, every line after the first starting under the caret.
  void InsertIndented(std::string_view text);
  // Text as a rectangular block: its lines go under each other at the caret's column, short lines padded
  // with spaces, lines appended past the end of the text.
  void InsertColumnBlock(std::string_view text);
  // Tab: indents a selection of several lines, else inserts a TAB (or spaces to the next tab stop). Shift:
  // outdents such a selection, else takes the caret back to the previous tab stop over blanks.
  void TabKey(bool shift) override;
  // The paragraphs of the selection, widened to whole ones, shifted right by IndentSize columns (tabs as
  // far as they go when tabs are used) or left by Amount columns.
  void IndentSelection();
  void OutdentSelection(int amount);
  // Replaces the selection (or inserts at the caret) with Text and selects it.
  void SetSelText(std::string_view text);

  // Deleting: the character before or under the caret (a whole UTF-8 sequence, one invalid byte, a whole
  // line break with the form feed of a page break), the caret's display line, the selection, and the
  // parts of the line or word before or after the caret.
  void Backspace() override;
  void DeleteChar() override;
  void DeleteLine() override;
  void DeleteSelection() override;
  void DeleteToLineStart() override;
  void DeleteToLineEnd() override;
  void DeleteToWordStart() override;
  void DeleteToWordEnd() override;

  // Duplicating and moving: the caret's display line; the selection, inserted at Position and selected.
  void DuplicateLine() override;
  void DuplicateSelection(int32_t position) override;
  // Nothing when Position lies inside the selection.
  void MoveSelectionTo(int32_t position) override;

  // The clipboard. Copy takes the selection, or without one the caret's paragraph with its break, with
  // every break written as CR LF; Append puts it behind the text already there. Cut copies and deletes,
  // and deletes nothing when the copy failed. Paste inserts the clipboard's text with its breaks in the
  // dominant style (a before-and-after clip around the selection); Swap cuts the selection (or the caret's
  // paragraph) first, so that it trades places with the clipboard's text. False when nothing was done.
  bool CutToClipboard(bool append) override;
  bool Paste(bool swap) override;

  // Wrapping conversions (QvEditorTextWrapping.cpp). Each is one undo step that also restores the word wrap
  // of before; on a text over 1 MB each reports progress through the view, and stopping it there leaves
  // the text as it was. Afterwards the caret is at 0, or with Extent Selection the rewritten paragraphs
  // are selected. False when stopped, refused (read-only) or without data.
  //
  // Inserts the dominant line break at every soft wrap position (the blank the line was wrapped after
  // stays at its end) and turns word wrap off; with Justify the result is then justified, as a second
  // undo step, to the wrap width, or to the widest line when that width was below 10 columns.
  bool WrapToLineBreaks(bool justify, TRewriteExtent extent = TRewriteExtent::WholeText);
  // Limit Line Length: word wrap after Columns, then WrapToLineBreaks; afterwards, and after undoing it,
  // the word wrap is the one of before this call, not the limit.
  bool LimitLineLength(int32_t columns, bool justify, TRewriteExtent extent = TRewriteExtent::WholeText);
  // Removes the line breaks that only limited the line length (see ReflowEdits).
  bool LineBreaksToWrap(TRewriteExtent extent = TRewriteExtent::WholeText);
  // Widens the lines of a block to Width columns (see JustifyEdits).
  bool Justify(int32_t width, TRewriteExtent extent = TRewriteExtent::WholeText);

 protected:
  void FinishUpdate(bool scroll) override;
  TLineWindow LineWindow() const override;

  // How the text from a position on looks, and where that look ends (exclusive): syntax colouring. The
  // plain engine paints all text in the view's own colours.
  struct TTextRun {
    bool Colored = false;  // false: the view's colours and font
    uint8_t Style = 0;     // TFontStyle bits
    TColor Background;
    TColor Foreground;
    int32_t End = INT32_MAX;
  };
  virtual TTextRun TextRunAt(int32_t position) const;

 private:
  bool Wrapping() const { return FWordWrap != 0 && Data() != nullptr && Data()->Size() > 0; }
  int32_t DataSize() const;
  void AppendWrappedLines(int32_t firstParagraph, int32_t lastParagraph, std::vector<TLineEntry>& out,
                          bool reportProgress, bool& cancelled) const;
  // Keeps both indexes in step with an edit at Position that removed Removed and inserted Inserted bytes.
  void UpdateIndexes(int32_t position, int32_t removed, int32_t inserted);
  // Moves the caret, the selection's ends and the block anchor off the inside of a character or a CR LF.
  void SnapPositionsAfterEdit(bool backward);
  // Caret, selection, margin and scrolling after an edit; repaints from the first changed line to the last
  // one when the line count stayed, else to the bottom (everything when LineCountBefore is -1).
  void AfterEdit(int32_t firstChangedLine, int32_t lastChangedLine, int32_t lineCountBefore);
  // The position at the top of the window, to keep there when the lines are laid out anew.
  int32_t TopPosition() const;
  // Wraps the lines anew, keeping TopPosition at the top and the caret where it stands (on its side of a
  // soft wrap where it can); DropColumnSelection turns a column selection into an empty one.
  void RebuildLinesKeepingTop(int32_t topPosition, bool dropColumnSelection);
  // The caret stands at the end of a soft-wrapped display line, not at the start of the next.
  bool CaretAtWrapEnd() const;

  // Caret placement. PreferLine: the line to show a soft-wrap boundary on (-1: the line that starts there).
  void PlaceCaret(int32_t position, int32_t preferLine, bool keepDesired);
  int32_t SnapToCharacter(int32_t position, bool backward) const;
  int32_t PositionOfColumnInLine(int32_t line, int32_t column, int32_t& reached) const;
  // The position at a point and the display line it lies on; -1 when Strict and the point is outside.
  int32_t HitTest(int x, int y, bool strict, int32_t& line) const;
  std::string SliceColumns(int32_t line, int32_t left, int32_t right) const;
  int32_t ColumnOfPosition(int32_t line, int32_t position) const;
  int PixelOfPosition(int32_t line, int32_t position) const;
  int TextLeft() const;
  int VisibleTextWidth() const;
  int32_t FullyVisibleLines() const;
  void RecomputeLinesPerPage();
  // The end of the selection that stays put when a movement extends it.
  int32_t FixedEnd() const;
  void EndMove(bool extend, bool column, int32_t fixedEnd);
  bool IsWordCharAt(int32_t position) const;
  void UpdateColumnBlock();
  void SelectionLines(int32_t& first, int32_t& last) const;
  // Selects the whole paragraphs Low..High touches, the caret at the end.
  void SelectParagraphRange(int32_t low, int32_t high);

  // Editing helpers.
  // Adds Item to the undo manager when recording is allowed now; otherwise drops it.
  void RecordUndo(std::unique_ptr<TUndoItem> item);
  // An item describing the caret, selection and desired column now as the old state and Start..End as the
  // new selection: the state a deletion's undo restores.
  std::unique_ptr<TQvEditorUndoSelectionDesired> SelectionSnapshot(int32_t start, int32_t end);
  // Inserts Text at Position, recorded as typing.
  void InsertAt(int32_t position, std::string_view text);
  // Deletes Start..End under the deletion item Item, which was made before anything changed.
  void DeleteSpan(std::unique_ptr<TQvEditorUndoDeleteSelection> item, int32_t start, int32_t end);
  void DeleteColumnSelection();
  // Removes the column block line by line without recording: only the block's columns go, never a line
  // break, and a TAB that straddles an edge of the block leaves spaces for its columns outside it. The
  // caret goes to the block's top-left corner. The parts removed, first line first.
  std::vector<TColumnLinePart> RemoveColumnBlock(int32_t& caretAfter);
  // Where a word move from the caret ends: left to the start of a word, right to the start of the next.
  int32_t WordLeftTarget(int32_t& targetLine) const;
  int32_t WordRightTarget(bool extend) const;
  // Inserts Text at Position as a stream or a column block and selects it.
  void InsertAndSelect(int32_t position, std::string_view text, bool column);
  void SelectColumnBlock(int32_t start, int32_t lineCount, int32_t width);
  // False when a swap could not copy the selection.
  bool PasteBeforeAfter(const TClipboardClip& clip, bool swap);
  // Selects the caret's paragraph when nothing is selected and copies the selection; false when nothing
  // reached the clipboard.
  bool CopyForCut(bool append);
  // Inserts pasted text at the caret (over a selection that is not persistent); with a persistent
  // selection the pasted text becomes the selection.
  void InsertAndSelectPasted(std::string_view text, bool column);
  // The text of the caret's paragraph with its break.
  std::string CaretParagraphText() const;
  std::string LineBreakText() const;
  // The dominant break, or CR LF where that would join a lone CR before Position or (when no text follows
  // the break) a lone LF at Position.
  std::string LineBreakTextAt(int32_t position, bool textFollows) const;
  // The selection covers more than one display line.
  bool SelectionSpansLines() const;

  // Repainting.
  void ApplyTopLine(int32_t line);
  void PaintLine(int32_t line, int top, const TRect& clip);
  void PaintLineNumber(int32_t line, int top);

  TEditorCanvas* FCanvas;
  std::unique_ptr<TQvEditorData> FOwnedData;  // the private copy of a clone; unlinks itself when freed
  TLineIndex FParagraphs;
  TLineIndex FLines;  // used only while wrapping
  TBreakCounts FBreakCounts;

  bool FAllowPageBreak = true;
  TByteSet FWrapDelimiters;
  TNumberLines FNumberLines = TNumberLines::numNone;
  bool FShowParaMarkers = false;
  int FIndentSize = 8;
  int FTabWidth = 8;
  uint8_t FLineBreakStyle = kBreakCrLf;
  bool FShowSpaces = false;
  int FWordWrap = 0;

  int32_t FCaretPos = 0;
  int32_t FCaretColumn = 0;
  int32_t FCaretLine = 0;
  int32_t FDesiredColumn = 0;
  TRect FCaretRect;
  int32_t FTopLine = 0;
  int32_t FHitLine = -1;
  int FMarginWidth = 0;
  int FCharWidth = 8;
  int FLineHeight = 16;
  bool FMonospaced = true;
  int32_t FLinesPerPage = 1;
  int FHorzScroll = 0;
  int FWidestLine = 0;
  int FWrapWidth = 0;  // the pixel width the lines were wrapped to with WordWrap -1

  int32_t FSelStart = 0;
  int32_t FSelEnd = 0;
  int32_t FColFirstLine = 0;
  int32_t FColLastLine = 0;
  int32_t FColLeft = 0;
  int32_t FColRight = 0;
  std::string FLastDeleted;
  std::string FLastInserted;
};

}  // namespace velmora::editor

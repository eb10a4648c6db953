// The abstract engine behind an editor view: what the text and hex engines share, and the batching of
// repaints and notifications while an update runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/CaretGeometry.h"
#include "editor/EditorClipboard.h"
#include "editor/EditorViewHost.h"
#include "editor/QvEditor.h"
#include "editor/TextMeasurer.h"
#include "editor/VisibleLines.h"

namespace velmora::editor {

class TSyntaxParser;
class TQvEditorText;
class TUndoBase;

// The option bits of an engine (one byte).
enum TQvEditorOption : uint8_t {
  editAutoIndent = 1 << 0,
  editBackIndent = 1 << 1,
  editUseTabChars = 1 << 2,
  editSmartTabs = 1 << 3,
  editPersistentSelection = 1 << 4,
};

enum class TScrollBar { Horizontal, Vertical };

// What the view pushes to a scroll bar; all values already divided by the divisor that makes them fit
// 16 bits.
struct TScrollInfo {
  int Min = 0;
  int Max = 0;  // Max < Min: no range, the bar is disabled
  int Page = 0;
  int Pos = 0;
};

// The mouse cursor the view shows at a point; HandPoint over a link.
enum class TCursorKind { IBeam, Arrow, DragSelection, HandPoint };

// The engine draws nothing itself and reads no keys: the view turns input into the calls below and the
// engine answers through the ports it was given (view host, measurer, canvas, clipboard), none of which
// it owns; each must outlive the engine.
//
// Between BeginUpdate and the matching EndUpdate, repaint requests only widen a range of dirty lines and
// the scroll-bar, caret-moved, selection-moved and data-changed notifications only set pending flags. The
// outermost EndUpdate puts the caret in place, scrolls it into view, repaints the dirty lines and then
// sends what is pending, in that order.
class TQvViewableEditor : public TQvEditor {
 public:
  TQvViewableEditor(TEditorViewHost* view_, const TTextMeasurer* measurer_, TEditorClipboard* clipboard_);

  TEditorViewHost* View() const { return FView; }
  const TTextMeasurer* Measurer() const { return FMeasurer; }
  TEditorClipboard* Clipboard() const { return FClipboard; }
  void SetClipboard(TEditorClipboard* clipboard) { FClipboard = clipboard; }

  uint8_t Options() const { return FOptions; }
  void SetOptions(uint8_t options) { FOptions = options; }
  bool HasOption(TQvEditorOption option) const { return (FOptions & option) != 0; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
  // The editor or its data refuses changes.
  bool IsReadOnly() const;
  bool Overwrite() const { return FOverwrite; }
  void SetOverwrite(bool overwrite) { FOverwrite = overwrite; }
  TUndoBase* Undo() const { return FUndo; }
  void SetUndo(TUndoBase* undo) { FUndo = undo; }

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() { EndUpdateWith(true); }
  void EndUpdateNoScroll() { EndUpdateWith(false); }
  bool IsUpdating() const { return FUpdateCount > 0; }
  int UpdateCount() const { return FUpdateCount; }
  void SuspendUndo() { ++FUndoSuspendCount; }
  void ResumeUndo() {
    if (FUndoSuspendCount > 0)
      --FUndoSuspendCount;
  }
  // Undo items may be recorded now: not suspended, a manager attached and not busy replaying one.
  bool CanRecordUndo() const;

  bool ColumnMode() const { return FColumnMode; }
  int32_t BlockAnchor() const { return FBlockAnchor; }
  void SetBlockAnchor() { FBlockAnchor = GetCaretPos(); }
  void SelectFromAnchor(bool column) { SetSelection(FBlockAnchor, GetCaretPos(), column); }

  // Caret and lines.
  virtual int32_t GetColumn() const = 0;
  virtual void SetColumn(int32_t column) = 0;
  virtual int32_t GetLine() const = 0;
  virtual void SetLine(int32_t line) = 0;
  virtual int32_t GetParagraph() const = 0;
  virtual void SetParagraph(int32_t paragraph) = 0;
  virtual TRect GetCaretRect() const = 0;
  virtual int32_t GetCaretPos() const = 0;
  virtual void SetCaretPos(int32_t position) = 0;
  virtual bool HasSelection() const = 0;
  virtual int GetHorzScroll() const = 0;
  virtual void SetHorzScroll(int x) = 0;
  virtual int GetWidestLine() const = 0;
  virtual int32_t GetSelStart() const = 0;
  virtual int32_t GetSelEnd() const = 0;
  virtual std::string GetSelText() const = 0;
  virtual int32_t GetTopLine() const = 0;
  virtual void SetTopLine(int32_t line) = 0;
  // The caret moved: the scroll bars and the view hear of it (once, at the end of an update).
  virtual void CaretMoved();
  // The display lines at which printed pages begin.
  virtual std::vector<int32_t> GetPageStarts() const = 0;
  // Repaints and sends what is pending now, also inside an update.
  void FlushUpdate();
  virtual void FontChanged() = 0;
  virtual TCursorKind GetCursor(int x, int y) const = 0;
  virtual int GetLineHeight() const = 0;
  virtual TScrollInfo GetScrollInfo(TScrollBar bar, int& divisor) const = 0;
  virtual void Resized() = 0;

  // Movement; Extend moves one end of the selection, Column asks for a column selection.
  virtual void MoveDown(bool byPage, bool extend, bool column, bool scroll) = 0;
  virtual void MoveEnd(bool toTextEnd, bool extend, bool column) = 0;
  virtual void MoveHome(bool toTextStart, bool extend, bool column) = 0;
  virtual void MoveLeft(bool byWord, bool extend, bool column) = 0;
  virtual void MoveRight(bool byWord, bool extend, bool column) = 0;
  virtual void MoveUp(bool byPage, bool extend, bool column, bool scroll) = 0;
  virtual void SetCaretToPoint(int x, int y) = 0;

  // Selection and the clipboard.
  // An empty selection at the selection's start, or at the caret without one.
  virtual void ClearSelection();
  virtual bool CopyToClipboard(bool append) = 0;
  virtual void DoubleClick(int x, int y) = 0;
  // Selects from the anchor (FromAnchor) or from the selection's end away from the caret, to the caret.
  virtual void ExtendSelection(bool fromAnchor, bool column);
  virtual int32_t PositionFromPoint(int x, int y, bool strict) = 0;
  virtual TRect RectOfPosition(int32_t position) const = 0;
  virtual TRect GetSelectionRect() const = 0;
  virtual bool PositionInSelection(int32_t position) const = 0;
  virtual void SetSelection(int32_t start, int32_t end, bool column) = 0;
  virtual void SelectAll() = 0;
  virtual void SelectParagraphs() = 0;
  virtual void SelectWord() = 0;

  // Scrolling and painting.
  virtual void ScrollPageDown() = 0;
  virtual void ScrollPageUp() = 0;
  virtual void CaretIntoView() = 0;
  // Asks the view to repaint every line.
  void RepaintAll();
  virtual void PaintRect(const TRect& rect) = 0;
  virtual void PaintLinesFrom(int32_t first, int32_t last) = 0;
  virtual void ScrollToCaret() = 0;
  virtual void CenterCaret(bool onlyIfHidden) = 0;
  virtual void UpdateCaret() = 0;
  // The width of the margin left of the text (line numbers, addresses), in pixels.
  virtual int MarginWidth() const = 0;

  // Editing, as the keys, the clipboard commands and drag and drop ask for it. Each does nothing when the
  // editor or its data is read-only and records its undo steps (see the engines for what each means).
  virtual void TypeChar(std::string_view ch) = 0;
  // Inserts Text at the caret, replacing the selection unless it is persistent; false when nothing went in.
  virtual bool InsertText(std::string_view text) = 0;
  virtual void NewLine() = 0;
  virtual void InsertPageBreak() = 0;
  virtual void TabKey(bool shift) = 0;
  virtual void Backspace() = 0;
  virtual void DeleteChar() = 0;
  virtual void DeleteSelection() = 0;
  virtual void DeleteLine() = 0;
  virtual void DeleteToLineStart() = 0;
  virtual void DeleteToLineEnd() = 0;
  virtual void DeleteToWordStart() = 0;
  virtual void DeleteToWordEnd() = 0;
  virtual void DuplicateLine() = 0;
  // The selection inserted at Position and selected.
  virtual void DuplicateSelection(int32_t position) = 0;
  // Nothing when Position lies inside the selection.
  virtual void MoveSelectionTo(int32_t position) = 0;
  virtual bool CutToClipboard(bool append) = 0;
  virtual bool Paste(bool swap) = 0;

  // What only a text engine has (its layout settings, its lines for input methods): the text engine
  // itself, or null for any other engine.
  virtual TQvEditorText* AsTextEngine() { return nullptr; }
  virtual const TQvEditorText* AsTextEngine() const { return nullptr; }

  // Syntax colouring: the parser that colours the text, or null; not owned, and it must outlive its use
  // here. An engine that cannot colour keeps none.
  virtual void SetSyntaxParser(TSyntaxParser*) {}
  virtual TSyntaxParser* SyntaxParser() const { return nullptr; }

  // TQvEditor: outside an update the view hears at once, inside at its end.
  void DataChanged() override;

 protected:
  // The engine's own work when the outermost update ends: place the caret, scroll (when Scroll) and
  // repaint what became dirty.
  virtual void FinishUpdate(bool scroll) = 0;
  // Where the engine's display lines lie on the view, for the rectangles it asks to repaint.
  virtual TLineWindow LineWindow() const = 0;
  // Asks the view to repaint display lines First..Last; inside an update they wait for its end
  // (FinishUpdate sends what FDirty gathered).
  void InvalidateLines(int32_t first, int32_t last);
  // Asks the view now.
  void SendInvalidation(int32_t first, int32_t last);
  void NotifyScrollBars();
  void NotifySelectionMoved();

  bool FColumnMode = false;
  int32_t FBlockAnchor = 0;
  TDirtyLines FDirty;

 private:
  void EndUpdateWith(bool scroll);
  void SendPending();

  TEditorViewHost* FView;
  const TTextMeasurer* FMeasurer;
  TEditorClipboard* FClipboard;
  uint8_t FOptions = editUseTabChars;
  bool FReadOnly = false;
  bool FOverwrite = false;
  TUndoBase* FUndo = nullptr;
  int FUpdateCount = 0;
  int FUndoSuspendCount = 0;
  bool FPendingScrollBars = false;
  bool FPendingCaretMoved = false;
  bool FPendingSelectionMoved = false;
  bool FPendingDataChanged = false;
};

}  // namespace velmora::editor

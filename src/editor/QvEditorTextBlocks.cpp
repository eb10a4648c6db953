// The text engine's block commands: duplicating the caret's line or the selection, moving the selection,
// and the clipboard's copy, cut and paste.
#include <algorithm>
#include <memory>

#include "editor/EditorChangeScope.h"
#include "editor/EditorUndoGroupScope.h"
#include "editor/ParagraphIndent.h"
#include "editor/QvEditorText.h"
#include "editor/QvEditorUndoGroups.h"
#include "editor/TextColumns.h"
#include "model/Clip.h"
#include "model/TextHelpers.h"

namespace velmora::editor {

namespace {

// The number of lines of a column block's text and the columns of its widest line.
void BlockShape(std::string_view text, int32_t tabWidth, int32_t& lines, int32_t& width) {
  const std::vector<std::string_view> pieces = BlockLines(text);
  lines = static_cast<int32_t>(pieces.size());
  width = 0;
  for (const std::string_view piece : pieces)
    width = std::max(width, ColumnOfOffset(piece, static_cast<int32_t>(piece.size()), tabWidth));
}

}  // namespace

std::string TQvEditorText::CaretParagraphText() const {
  const int32_t paragraph = ParagraphFromPosition(FCaretPos);
  const int32_t start = FParagraphs.Start(paragraph);
  return Data()->GetRange(start, FParagraphs.Start(paragraph + 1) - start);
}

void TQvEditorText::SelectColumnBlock(int32_t start, int32_t lineCount, int32_t width) {
  const int32_t firstLine = LineFromPosition(start);
  const int32_t left = ColumnOfPosition(firstLine, start);
  const int32_t lastLine = std::min(firstLine + std::max(lineCount, 1) - 1, LineCount() - 1);
  int32_t reached = 0;
  const int32_t end = PositionOfColumnInLine(lastLine, left + width, reached);
  PlaceCaret(end, lastLine, false);
  // The block's right edge comes from the desired column, also where the last line is shorter.
  FDesiredColumn = left + width;
  SetSelection(start, end, true);
}

void TQvEditorText::InsertAndSelect(int32_t position, std::string_view text, bool column) {
  TEditorUpdate update(*this);
  SetSelection(position, position, false);
  SetCaretPos(position);
  if (column) {
    // A block goes in at the caret's column, which may stand after a page break's form feed.
    const int32_t start = FCaretPos;
    InsertColumnBlock(text);
    int32_t lines = 0;
    int32_t width = 0;
    BlockShape(text, FTabWidth, lines, width);
    SelectColumnBlock(start, lines, width);
  } else {
    // At Position itself, also where the caret may not stand (before a form feed that starts a line).
    const int32_t end = position + static_cast<int32_t>(text.size());
    InsertAt(position, text);
    SetSelection(position, end, false);
    SetCaretPos(end);
  }
}

// Duplicating and moving.

void TQvEditorText::DuplicateLine() {
  if (IsReadOnly() || !Data())
    return;
  const int32_t start = LineStart(FCaretLine);
  const int32_t end = Lines().Start(FCaretLine + 1);
  std::string copy = Data()->GetRange(start, end - start);
  // The last line has no break to copy: one goes in front of its copy.
  if (end == DataSize() && (end == start || Lines().Kind(FCaretLine + 1) == kBreakNone))
    copy.insert(0, LineBreakTextAt(end, !copy.empty()));
  TUndoGroupScope<TQvEditorUndoDuplicateLine> group(*this, copy);
  const int32_t caret = FCaretPos;
  InsertAt(end, copy);
  SetCaretPos(caret + static_cast<int32_t>(copy.size()));
  if (!HasOption(editPersistentSelection))
    SetSelection(FCaretPos, FCaretPos, false);
}

void TQvEditorText::DuplicateSelection(int32_t position) {
  if (IsReadOnly() || !Data() || !HasSelection())
    return;
  const std::string text = GetSelText();
  const bool column = FColumnMode;
  TUndoGroupScope<TQvEditorUndoDuplicateSelection> group(*this);
  InsertAndSelect(std::clamp(position, 0, DataSize()), text, column);
}

void TQvEditorText::MoveSelectionTo(int32_t position) {
  if (IsReadOnly() || !Data() || !HasSelection())
    return;
  position = std::clamp(position, 0, DataSize());
  if (PositionInSelection(position))
    return;
  // The text is taken before anything is deleted: a column block is removed line by line, so the last
  // deleted bytes hold one line of it only.
  const std::string text = GetSelText();
  const bool column = FColumnMode;
  // Where Position will be once the selection is gone: a line and the offset or column in it, since a
  // column deletion changes the lines of the block only.
  const int32_t line = LineFromPosition(position);
  const int32_t offset = position - LineStart(line);
  const int32_t positionColumn = ColumnOfPosition(line, position);
  const int32_t low = std::min(FSelStart, FSelEnd);
  const int32_t high = std::max(FSelStart, FSelEnd);
  const int32_t colFirst = FColFirstLine;
  const int32_t colLast = FColLastLine;
  const int32_t colLeft = FColLeft;
  const int32_t colWidth = FColRight - FColLeft + 1;

  TUndoGroupScope<TQvEditorUndoMoveSelection> group(*this);
  DeleteSelection();
  if (!column) {
    if (position >= high)
      position -= high - low;
  } else if (line >= colFirst && line <= colLast && positionColumn > colLeft) {
    int32_t reached = 0;
    position = PositionOfColumnInLine(line, positionColumn - colWidth, reached);
  } else {
    position = LineStart(line) + offset;
  }
  InsertAndSelect(position, text, column);
}

// The clipboard.

bool TQvEditorText::CopyToClipboard(bool append) {
  if (!Clipboard() || !Data())
    return false;
  const bool selection = HasSelection();
  std::string copied = selection ? GetSelText() : CaretParagraphText();
  if (copied.empty())
    return false;
  TClipboardText text{model::ConvertLineBreaks(model::TLineBreakKind::CrLf, copied),
                      selection && FColumnMode};
  TClipboardText old;
  if (append && Clipboard()->GetText(old) && !old.Text.empty()) {
    text.Text.insert(0, old.Text);
    text.ColumnBlock = text.ColumnBlock && old.ColumnBlock;
  }
  return Clipboard()->SetText(text);
}

bool TQvEditorText::CopyForCut(bool append) {
  // The caret's paragraph, as Copy takes it: an empty selection may have been left elsewhere.
  if (!HasSelection())
    SelectParagraphRange(FCaretPos, FCaretPos);
  return HasSelection() && CopyToClipboard(append);
}

bool TQvEditorText::CutToClipboard(bool append) {
  if (IsReadOnly() || !Data() || !Clipboard())
    return false;
  TEditorUpdate update(*this);
  // Nothing is deleted unless it reached the clipboard.
  const bool cut = CopyForCut(append);
  if (cut)
    DeleteSelection();
  return cut;
}

bool TQvEditorText::PasteBeforeAfter(const TClipboardClip& clip, bool swap) {
  const auto style = static_cast<model::TLineBreakKind>(FLineBreakStyle);
  const std::string before = model::ConvertLineBreaks(style, clip.BeforeText);
  const std::string after = model::ConvertLineBreaks(style, clip.AfterText);
  auto insert = [&](const std::string& text) {
    if (clip.Indent)
      InsertIndented(text);
    else
      InsertText(text);
  };
  const int32_t low = std::min(FSelStart, FSelEnd);
  const int32_t high = std::max(FSelStart, FSelEnd);
  // The caret always stands at an end of a selection it made; only a persistent selection left behind by
  // moving the caret away is not wrapped.
  if (HasSelection() && !swap && !FColumnMode && FCaretPos >= low && FCaretPos <= high) {
    TUndoGroupScope<TQvEditorUndoPaste> group(*this);
    SetSelection(low, low, false);
    SetCaretPos(low);
    const int32_t sizeBefore = DataSize();
    insert(before);
    SetCaretPos(high + DataSize() - sizeBefore);
    insert(after);
    SetSelection(low, FCaretPos, false);
    return true;
  }
  const bool swapping = swap && !HasSelection();
  if (swapping) {
    TUndoGroupScope<TQvEditorUndoPasteSwap> group(*this);
    const int32_t caret = FCaretPos;
    insert(after);
    SetCaretPos(caret);
    insert(before);
    return true;
  }
  // Swapping with a selection: it goes to the clipboard before the group starts, so that a failed copy
  // leaves neither a change nor an empty step.
  if (swap && !CopyForCut(false))
    return false;
  TUndoGroupScope<TQvEditorUndoPaste> group(*this);
  if (HasSelection() && (swap || !HasOption(editPersistentSelection)))
    DeleteSelection();
  const int32_t caret = FCaretPos;
  insert(after);
  SetCaretPos(caret);
  insert(before);
  return true;
}

bool TQvEditorText::Paste(bool swap) {
  if (IsReadOnly() || !Data() || !Clipboard())
    return false;
  // Read before anything changes: a swap replaces the clipboard's content.
  TClipboardClip clip;
  if (Clipboard()->GetClip(clip)) {
    if (clip.Kind == model::kBeforeAfterText && (!clip.BeforeText.empty() || !clip.AfterText.empty()))
      return PasteBeforeAfter(clip, swap);
    if (clip.Indent && clip.Kind != model::kRectangularText && clip.Kind != model::kBeforeAfterText &&
        !clip.Text.empty()) {
      TUndoGroupScope<TQvEditorUndoPaste> group(*this);
      InsertIndented(clip.Text);
      return true;
    }
  }
  TClipboardText pasted;
  if (!Clipboard()->GetText(pasted) || pasted.Text.empty())
    return false;
  // Always in the text's own style: text from other programs often has other breaks than this text.
  const std::string text =
      model::ConvertLineBreaks(static_cast<model::TLineBreakKind>(FLineBreakStyle), pasted.Text);
  if (swap) {
    // The selection, or the caret's paragraph, goes to the clipboard in exchange; nothing is pasted over
    // text that did not reach it, and a failed copy records no step.
    TEditorUpdate update(*this);
    const bool copied = CopyForCut(false);
    if (copied) {
      TUndoGroupScope<TQvEditorUndoPasteSwap> group(*this);
      DeleteSelection();
      InsertAndSelectPasted(text, pasted.ColumnBlock);
    }
    return copied;
  }
  TUndoGroupScope<TQvEditorUndoPaste> group(*this);
  InsertAndSelectPasted(text, pasted.ColumnBlock);
  return true;
}

void TQvEditorText::InsertAndSelectPasted(std::string_view text, bool column) {
  const int32_t start =
      HasSelection() && !HasOption(editPersistentSelection) ? std::min(FSelStart, FSelEnd) : FCaretPos;
  if (column)
    InsertColumnBlock(text);
  else
    InsertText(text);
  if (!HasOption(editPersistentSelection))
    return;
  if (column) {
    int32_t lines = 0;
    int32_t width = 0;
    BlockShape(text, FTabWidth, lines, width);
    SelectColumnBlock(start, lines, width);
  } else {
    SetSelection(start, start + static_cast<int32_t>(text.size()), false);
  }
}

}  // namespace velmora::editor

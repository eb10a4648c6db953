// The text engine's typing operations: characters, overwrite, line and page breaks, indented and column
// inserts, Tab and block indentation, and replacing the selection; with the helpers every editing
// operation records its undo items through.
#include <algorithm>
#include <memory>

#include "editor/EditorChangeScope.h"
#include "editor/ParagraphIndent.h"
#include "editor/QvEditorText.h"
#include "editor/QvEditorUndoIndent.h"
#include "editor/QvEditorUndoTyping.h"
#include "editor/TextColumns.h"
#include "editor/UndoBase.h"
#include "model/TextHelpers.h"

namespace velmora::editor {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

// Helpers.

void TQvEditorText::RecordUndo(std::unique_ptr<TUndoItem> item) {
  if (CanRecordUndo())
    Undo()->Add(std::move(item));
}

std::unique_ptr<TQvEditorUndoSelectionDesired> TQvEditorText::SelectionSnapshot(int32_t start, int32_t end) {
  auto snapshot = std::make_unique<TQvEditorUndoSelectionDesired>(
      *this, FCaretPos, std::min(start, end),
      TQvEditorUndoSelection::TSelectionState{FSelStart, FSelEnd, FColumnMode},
      TQvEditorUndoSelection::TSelectionState{start, end, false}, FDesiredColumn, FDesiredColumn);
  snapshot->SetLines(FCaretLine, -1);
  return snapshot;
}

void TQvEditorText::InsertAt(int32_t position, std::string_view text) {
  if (text.empty())
    return;
  // Made before the change, so that it knows whether the data was modified; added after it, so that a
  // refused insert leaves no item behind.
  std::unique_ptr<TQvEditorUndoTyping> item;
  if (CanRecordUndo()) {
    item = std::make_unique<TQvEditorUndoTyping>(*this, position, std::string(text));
    item->SetStateBefore(FCaretPos, FCaretLine, {FSelStart, FSelEnd, FColumnMode});
  }
  {
    TUndoSuspension quiet(*this);
    TEditorUpdate update(*this);
    Data()->Insert(position, text);
  }
  if (item)
    RecordUndo(std::move(item));
}

// The engine's break kinds are the model's line break styles.
static_assert(kBreakCrLf == static_cast<uint8_t>(model::TLineBreakKind::CrLf) &&
              kBreakLf == static_cast<uint8_t>(model::TLineBreakKind::Lf) &&
              kBreakCr == static_cast<uint8_t>(model::TLineBreakKind::Cr));

std::string TQvEditorText::LineBreakText() const {
  const uint8_t style =
      FLineBreakStyle >= kBreakCrLf && FLineBreakStyle <= kBreakCr ? FLineBreakStyle : uint8_t{kBreakCrLf};
  return std::string(model::BreakText(static_cast<model::TLineBreakKind>(style)));
}

std::string TQvEditorText::LineBreakTextAt(int32_t position, bool textFollows) const {
  // An LF after a lone CR, or a CR before a lone LF, would join it into one CR LF and add no line: a
  // CR LF joins neither.
  const bool crBefore = position > 0 && Data()->GetChar(position - 1) == '\r';
  const bool lfAfter = !textFollows && position < DataSize() && Data()->GetChar(position) == '\n';
  if ((FLineBreakStyle == kBreakLf && crBefore) || (FLineBreakStyle == kBreakCr && lfAfter))
    return "\r\n";
  return LineBreakText();
}

bool TQvEditorText::SelectionSpansLines() const {
  if (!HasSelection())
    return false;
  if (FColumnMode)
    return FColFirstLine != FColLastLine;
  return LineFromPosition(FSelStart) != LineFromPosition(FSelEnd);
}

// Typing.

bool TQvEditorText::InsertText(std::string_view text) {
  if (IsReadOnly() || !Data() || text.empty())
    return false;
  TEditorUpdate update(*this);
  if (HasSelection() && !HasOption(editPersistentSelection))
    DeleteSelection();
  InsertAt(FCaretPos, text);
  return true;
}

void TQvEditorText::TypeChar(std::string_view ch) {
  if (IsReadOnly() || !Data() || ch.empty())
    return;
  const bool replaces = Overwrite() && FCaretPos < DataSize() &&
                        (!HasSelection() || HasOption(editPersistentSelection)) &&
                        Data()->GetChar(FCaretPos) != '\n' && Data()->GetChar(FCaretPos) != '\r' &&
                        Data()->GetChar(FCaretPos) != kFormFeed;
  if (!replaces) {
    InsertText(ch);
    return;
  }
  // The whole character under the caret goes, never a part of a UTF-8 sequence.
  const int32_t position = FCaretPos;
  const int32_t length = Data()->NextCharStart(position) - position;
  auto item = std::make_unique<TQvEditorUndoTypeOver>(*this, position, std::string(ch),
                                                      Data()->GetRange(position, length),
                                                      SelectionSnapshot(FSelStart, FSelEnd));
  {
    // The new character goes in before the old one goes: deleting first could leave a form feed at the
    // start of the line, which the caret steps over, and the insert would then push it one further.
    TEditorChangeScope scope(*this);
    Data()->Insert(position, ch);
    Data()->DeleteRange(position + static_cast<int32_t>(ch.size()), length);
  }
  RecordUndo(std::move(item));
}

void TQvEditorText::NewLine() {
  if (IsReadOnly() || !Data())
    return;
  // The selection goes first: the break is chosen for the bytes it will stand between.
  TEditorUpdate update(*this);
  if (HasSelection() && !HasOption(editPersistentSelection))
    DeleteSelection();
  std::string indent;
  if (HasOption(editAutoIndent)) {
    // The blanks the caret's paragraph starts with, up to the caret.
    for (int32_t p = FParagraphs.Start(ParagraphFromPosition(FCaretPos));
         p < FCaretPos && IsBlank(Data()->GetChar(p)); ++p)
      indent += Data()->GetChar(p);
  }
  InsertAt(FCaretPos, LineBreakTextAt(FCaretPos, !indent.empty()) + indent);
}

void TQvEditorText::InsertPageBreak() {
  if (IsReadOnly() || !Data() || !FAllowPageBreak)
    return;
  TEditorUpdate update(*this);
  if (HasSelection() && !HasOption(editPersistentSelection))
    DeleteSelection();
  InsertAt(FCaretPos, LineBreakTextAt(FCaretPos, true) + kFormFeed);
}

void TQvEditorText::InsertIndented(std::string_view text) {
  if (IsReadOnly() || !Data() || text.empty())
    return;
  TEditorUpdate update(*this);
  if (HasSelection() && !HasOption(editPersistentSelection))
    DeleteSelection();
  std::string converted = model::ConvertLineBreaks(static_cast<model::TLineBreakKind>(FLineBreakStyle), text);
  if (FCaretColumn > 0) {
    const std::string indent(static_cast<size_t>(FCaretColumn), ' ');
    std::string indented;
    indented.reserve(converted.size());
    for (size_t i = 0; i < converted.size(); ++i) {
      indented += converted[i];
      const bool breakEnds =
          converted[i] == '\n' ||
          (converted[i] == '\r' && (i + 1 >= converted.size() || converted[i + 1] != '\n'));
      if (breakEnds)
        indented += indent;
    }
    converted = std::move(indented);
  }
  InsertText(converted);
}

void TQvEditorText::InsertColumnBlock(std::string_view text) {
  if (IsReadOnly() || !Data() || text.empty())
    return;
  TEditorUpdate update(*this);
  if (HasSelection()) {
    if (HasOption(editPersistentSelection))
      ClearSelection();
    else
      DeleteSelection();
  }
  const std::vector<std::string_view> pieces = BlockLines(text);
  const int32_t firstLine = FCaretLine;
  const int32_t column = FCaretColumn;
  InsertAt(FCaretPos, pieces.front());
  for (size_t i = 1; i < pieces.size(); ++i) {
    const int32_t line = firstLine + static_cast<int32_t>(i);
    if (line < LineCount()) {
      // A short line, or a TAB reaching across the column, is made up to the column with spaces.
      int32_t reached = 0;
      const int32_t position = PositionOfColumnInLine(line, column, reached);
      if (!pieces[i].empty())
        InsertAt(position, std::string(static_cast<size_t>(column - reached), ' ') + std::string(pieces[i]));
    } else {
      InsertAt(DataSize(), LineBreakTextAt(DataSize(), true) + std::string(static_cast<size_t>(column), ' ') +
                               std::string(pieces[i]));
    }
  }
}

void TQvEditorText::SetSelText(std::string_view text) {
  if (IsReadOnly() || !Data())
    return;
  TEditorUpdate update(*this);
  const bool column = FColumnMode && HasSelection();
  // The text replaces the selection where it stood: the caret may not stand there once it is gone.
  int32_t at = HasSelection() && !column ? std::min(FSelStart, FSelEnd) : FCaretPos;
  if (HasSelection())
    DeleteSelection();
  if (column)
    at = FCaretPos;
  InsertAndSelect(at, text, column);
}

// Tab and block indentation.

void TQvEditorText::TabKey(bool shift) {
  if (IsReadOnly() || !Data())
    return;
  if (SelectionSpansLines()) {
    if (shift)
      OutdentSelection(FIndentSize);
    else
      IndentSelection();
    return;
  }
  if (!shift) {
    if (HasOption(editUseTabChars))
      InsertText("\t");
    else
      InsertText(std::string(static_cast<size_t>(FTabWidth - FCaretColumn % FTabWidth), ' '));
    return;
  }
  if (FCaretColumn == 0)
    return;
  // Back to the previous tab stop, but only over blanks.
  const int32_t stop = FTabWidth * ((FCaretColumn - 1) / FTabWidth);
  int32_t reached = 0;
  const int32_t from = PositionOfColumnInLine(FCaretLine, stop, reached);
  for (int32_t p = from; p < FCaretPos; ++p)
    if (!IsBlank(Data()->GetChar(p)))
      return;
  TEditorUpdate update(*this);
  while (FCaretColumn > stop && FCaretPos > from) {
    const int32_t before = FCaretPos;
    Backspace();
    if (FCaretPos == before)
      break;
  }
}

void TQvEditorText::IndentSelection() {
  if (IsReadOnly() || !Data())
    return;
  TEditorUpdate update(*this);
  SelectParagraphs();
  const bool useTabs = HasOption(editUseTabChars);
  // Tabs as far as they reach, spaces for the rest, so an indent that is no multiple of the tab width still
  // indents by its full size.
  const int size = std::max(FIndentSize, 0);
  std::string prefix;
  if (useTabs)
    prefix.assign(static_cast<size_t>(size / FTabWidth), '\t')
        .append(static_cast<size_t>(size % FTabWidth), ' ');
  else
    prefix.assign(static_cast<size_t>(size), ' ');
  const int32_t start = std::min(FSelStart, FSelEnd);
  const int32_t end = std::max(FSelStart, FSelEnd);
  if (!prefix.empty() && start < end) {
    const std::string indented = PrefixParagraphs(GetSelText(), prefix);
    auto item = std::make_unique<TQvEditorUndoIndentSelection>(
        *this, FIndentSize, useTabs, prefix, start, end, start + static_cast<int32_t>(indented.size()));
    {
      TUndoSuspension quiet(*this);
      SetSelText(indented);
    }
    RecordUndo(std::move(item));
  }
}

void TQvEditorText::OutdentSelection(int amount) {
  if (IsReadOnly() || !Data())
    return;
  TEditorUpdate update(*this);
  SelectParagraphs();
  std::string old = GetSelText();
  const std::string outdented = OutdentParagraphs(old, amount, FTabWidth);
  if (outdented != old) {
    const int32_t start = std::min(FSelStart, FSelEnd);
    auto item = std::make_unique<TQvEditorUndoOutdentSelection>(
        *this, amount, FTabWidth, std::move(old), start, start + static_cast<int32_t>(outdented.size()));
    {
      TUndoSuspension quiet(*this);
      SetSelText(outdented);
    }
    RecordUndo(std::move(item));
  }
}

}  // namespace velmora::editor

// Replaying the deletion of a range or of a column block.
#include "editor/QvEditorUndoDeletes.h"

#include <algorithm>

#include "editor/EditorChangeScope.h"
#include "editor/QvEditorText.h"
#include "editor/UndoText.h"

namespace velmora::editor {

// Delete selection and its kin.

TQvEditorUndoDeleteSelection::TQvEditorUndoDeleteSelection(
    TQvEditorText& editor, std::unique_ptr<TQvEditorUndoSelectionDesired> selection)
    : TQvEditorTextUndoItem(editor, false), FSelection(std::move(selection)) {}

std::string TQvEditorUndoDeleteSelection::GetCaption() const {
  return "delete selection";
}

const char* TQvEditorUndoDeleteSelection::DescriptionPattern() const {
  return "deleting selected text \"%s\"";
}

std::string TQvEditorUndoDeleteSelection::GetDescription() const {
  // Subclasses change only the caption and this pattern; the deleted text is always shortened
  // before it is quoted.
  return Format(DescriptionPattern(), ShortenUndoText(FDeletedText));
}

void TQvEditorUndoDeleteSelection::Redo() {
  TEditorChangeScope scope(Editor());
  const auto& range = FSelection->NewSelection();
  // The range may run backwards when it was selected from right to left: Start 12 and End 7
  // deletes 5 characters at 7.
  const int32_t low = std::min(range.Start, range.End);
  Engine().Data()->DeleteRange(low, std::max(range.Start, range.End) - low);
  MarkRedone();
}

void TQvEditorUndoDeleteSelection::Undo() {
  TEditorChangeScope scope(Editor());
  const auto& range = FSelection->NewSelection();
  // The text goes back at the low end of the range, whichever way it was selected.
  Engine().Data()->Insert(std::min(range.Start, range.End), FDeletedText);
  // The caret and the selection are restored only after the text is back in place, so their old
  // positions point into text that exists again.
  FSelection->Undo();
  MarkUndone();
}

std::string TQvEditorUndoTruncateLine::GetCaption() const {
  return "truncate line";
}
const char* TQvEditorUndoTruncateLine::DescriptionPattern() const {
  return "delete the end of line reading \"%s\"";
}

std::string TQvEditorUndoTruncateWord::GetCaption() const {
  return "truncate word";
}
const char* TQvEditorUndoTruncateWord::DescriptionPattern() const {
  return "delete the end of word reading \"%s\"";
}

std::string TQvEditorUndoBeheadLine::GetCaption() const {
  return "delete line beginning";
}
const char* TQvEditorUndoBeheadLine::DescriptionPattern() const {
  return "delete line beginning \"%s\"";
}

std::string TQvEditorUndoBeheadWord::GetCaption() const {
  return "delete word beginning";
}
const char* TQvEditorUndoBeheadWord::DescriptionPattern() const {
  return "delete word beginning \"%s\"";
}

std::string TQvEditorUndoDeleteLine::GetCaption() const {
  return "delete line";
}
const char* TQvEditorUndoDeleteLine::DescriptionPattern() const {
  return "deleting the line \"%s\"";
}

// Delete column selection.

TQvEditorUndoDeleteColumnSelection::TQvEditorUndoDeleteColumnSelection(TQvEditorText& editor, TState old)
    : TQvEditorTextUndoItem(editor, false), FOld(old) {}

std::string TQvEditorUndoDeleteColumnSelection::GetCaption() const {
  return "delete selection";
}

std::string TQvEditorUndoDeleteColumnSelection::GetDescription() const {
  // An empty part list still yields the three dots alone.
  return Format("deleting selected text \"%s\"",
                (FParts.empty() ? std::string() : FParts.front().Text) + "...");
}

void TQvEditorUndoDeleteColumnSelection::Redo() {
  TEditorChangeScope scope(Editor());
  TQvEditorText& text = Engine();
  // The selection is cleared before any data changes.
  text.ClearSelection();
  // Parts are replayed from the last line up, so each part's position, taken from the text before
  // the deletion, is still valid. Each part's Text is removed and its Spaces are put in its place.
  for (auto part = FParts.rbegin(); part != FParts.rend(); ++part) {
    text.Data()->DeleteRange(part->Position, static_cast<int32_t>(part->Text.size()));
    text.Data()->Insert(part->Position, part->Spaces);
  }
  // The caret and an empty stream selection both end at the position recorded after the deletion.
  text.SetCaretPos(FCaretAfter);
  text.SetSelection(FCaretAfter, FCaretAfter, false);
  // A block of form feeds and lines too short to reach it removes nothing and changes no data.
  if (!FParts.empty())
    MarkRedone();
}

void TQvEditorUndoDeleteColumnSelection::Undo() {
  TEditorChangeScope scope(Editor());
  TQvEditorText& text = Engine();
  // The selection is collapsed onto the caret before the data is changed back.
  text.SetSelection(text.CaretPos(), text.CaretPos(), false);
  // Going from the first line down is safe: when a line is restored, every line above it already
  // has its length from before the deletion, so that line's position is correct again.
  for (const TColumnLinePart& part : FParts) {
    text.Data()->DeleteRange(part.Position, static_cast<int32_t>(part.Spaces.size()));
    text.Data()->Insert(part.Position, part.Text);
  }
  text.SetCaretPos(FOld.Caret);
  text.SetDesiredColumn(FOld.Desired);
  // The block comes back in column mode, after the caret and the desired column.
  text.SetSelection(FOld.SelStart, FOld.SelEnd, true);
  MarkUndone();
}

}  // namespace velmora::editor

// Replaying and merging typed text and single-character deletions.
#include "editor/QvEditorUndoTyping.h"

#include "editor/EditorChangeScope.h"
#include "editor/QvEditorText.h"
#include "editor/UndoText.h"

namespace velmora::editor {

TQvEditorUndoTextAt::TQvEditorUndoTextAt(TQvEditorText& editor, int32_t pos, std::string text)
    : TQvEditorTextUndoItem(editor, false), FPos(pos), FText(std::move(text)) {}

// Restores the caret first, on its recorded line, then the selection. A part that was never set is
// skipped, leaving whatever the edit did.
void TQvEditorUndoTextAt::RestoreStateBefore() const {
  if (FCaretBefore)
    Engine().SetCaretPosOnLine(*FCaretBefore, FCaretLineBefore);
  if (FSelectionBefore)
    Engine().SetSelection(FSelectionBefore->Start, FSelectionBefore->End, FSelectionBefore->ColumnMode);
}

// Typing.

std::string TQvEditorUndoTyping::GetCaption() const {
  return "typing";
}

std::string TQvEditorUndoTyping::GetDescription() const {
  return Format("typing \"%s\"", ShortenUndoText(FText));
}

TUndoItem* TQvEditorUndoTyping::Merge(std::unique_ptr<TUndoItem>& offered) {
  const auto* newer = dynamic_cast<const TQvEditorUndoTyping*>(offered.get());
  // An overwrite is refused because its replaced bytes would be lost. The newer item must also
  // start where this text ends. For example, "ab" at 10 ends at 12: "c" typed at 12 makes "abc",
  // while "c" at 13 stays a separate item. Returning this means the offer was absorbed; nullptr
  // leaves it apart.
  if (newer == nullptr || newer->IsTypeOver() || !MayAbsorb(newer) || newer->FPos != End())
    return nullptr;
  FText += newer->FText;
  return this;
}

void TQvEditorUndoTyping::Redo() {
  TEditorChangeScope scope(Editor());
  Engine().Data()->Insert(FPos, FText);
  MarkRedone();
}

void TQvEditorUndoTyping::Undo() {
  TEditorChangeScope scope(Editor());
  // Deletes the whole merged run, then puts back the caret and selection from before the first
  // typed character.
  Engine().Data()->DeleteRange(FPos, Length());
  RestoreStateBefore();
  MarkUndone();
}

// Overwrite.

TQvEditorUndoTypeOver::TQvEditorUndoTypeOver(TQvEditorText& editor, int32_t pos, std::string text,
                                             std::string replaced,
                                             std::unique_ptr<TQvEditorUndoSelectionDesired> selection)
    : TQvEditorUndoTyping(editor, pos, std::move(text)),
      FReplaced(std::move(replaced)),
      FSelection(std::move(selection)) {}

TUndoItem* TQvEditorUndoTypeOver::Merge(std::unique_ptr<TUndoItem>& offered) {
  const auto* newer = dynamic_cast<const TQvEditorUndoTyping*>(offered.get());
  // Unlike plain typing, this accepts both overwrites and plain typing that start at End.
  if (newer == nullptr || !MayAbsorb(newer) || newer->Pos() != End())
    return nullptr;
  FText += newer->Text();
  if (newer->IsTypeOver())
    FReplaced += static_cast<const TQvEditorUndoTypeOver*>(newer)->FReplaced;
  return this;
}

void TQvEditorUndoTypeOver::Redo() {
  TEditorChangeScope scope(Editor());
  // In the order of the typing itself, so that the caret ends behind the new text (see TypeChar).
  Engine().Data()->Insert(FPos, FText);
  // After the insert, the replaced bytes stand right behind the new text, at Pos + Length.
  Engine().Data()->DeleteRange(FPos + Length(), static_cast<int32_t>(FReplaced.size()));
  MarkRedone();
}

void TQvEditorUndoTypeOver::Undo() {
  TEditorChangeScope scope(Editor());
  // The exact reverse of Redo: takes Text out at Pos, puts Replaced back there, then restores the
  // unchanged selection and caret.
  Engine().Data()->DeleteRange(FPos, Length());
  Engine().Data()->Insert(FPos, FReplaced);
  if (FSelection)
    FSelection->Undo();
  MarkUndone();
}

// Backspace.

std::string TQvEditorUndoBackspace::GetCaption() const {
  return "backspace";
}

std::string TQvEditorUndoBackspace::GetDescription() const {
  return Format("backspace, erasing \"%s\"", ShortenUndoText(FText));
}

TUndoItem* TQvEditorUndoBackspace::Merge(std::unique_ptr<TUndoItem>& offered) {
  const auto* newer = dynamic_cast<const TQvEditorUndoBackspace*>(offered.get());
  // The newer item's text must end where this one begins. For example, this item removed "c" at 12
  // and the newer removed "b" at 11: 11 + 1 = 12, so the text becomes "bc" with Pos 11.
  if (newer == nullptr || !MayAbsorb(newer) || newer->FPos + newer->Length() != FPos)
    return nullptr;
  FText.insert(0, newer->FText);
  FPos = newer->FPos;
  return this;
}

void TQvEditorUndoBackspace::Redo() {
  TEditorChangeScope scope(Editor());
  TQvEditorText& engine = Engine();
  // The caret goes behind the text and the text goes; a persistent selection elsewhere stays as it was.
  engine.SetCaretPos(End());
  engine.Data()->DeleteRange(FPos, Length());
  MarkRedone();
}

void TQvEditorUndoBackspace::Undo() {
  TEditorChangeScope scope(Editor());
  // The text first: before it goes back, Pos may stand before a form feed, where no caret stands.
  TQvEditorText& engine = Engine();
  engine.Data()->Insert(FPos, FText);
  // Puts the caret behind the restored text as a default; RestoreStateBefore then overrides it
  // where a state before was recorded.
  engine.SetCaretPos(End());
  RestoreStateBefore();
  MarkUndone();
}

// Delete.

std::string TQvEditorUndoDelete::GetCaption() const {
  return "delete";
}

std::string TQvEditorUndoDelete::GetDescription() const {
  return Format("deleting \"%s\"", ShortenUndoText(FText));
}

TUndoItem* TQvEditorUndoDelete::Merge(std::unique_ptr<TUndoItem>& offered) {
  const auto* newer = dynamic_cast<const TQvEditorUndoDelete*>(offered.get());
  // A run of Delete presses keeps the same Pos, because the following text moves left onto it. For
  // example, Delete at 7 removes "a" and then "b", both at 7, giving "ab".
  if (newer == nullptr || !MayAbsorb(newer) || newer->FPos != FPos)
    return nullptr;
  FText += newer->FText;
  return this;
}

void TQvEditorUndoDelete::Redo() {
  TEditorChangeScope scope(Editor());
  // Removes the whole merged run at once.
  Engine().Data()->DeleteRange(FPos, Length());
  MarkRedone();
}

// The text goes back where it was deleted, wherever the caret stands, and the caret before it.
void TQvEditorUndoDelete::Undo() {
  TEditorChangeScope scope(Editor());
  TQvEditorText& engine = Engine();
  engine.Data()->Insert(FPos, FText);
  // The caret defaults to Pos, in front of the restored text, unless a recorded state before takes
  // over.
  engine.SetCaretPos(FPos);
  RestoreStateBefore();
  MarkUndone();
}

}  // namespace velmora::editor

// Replaying the wrapping conversions with the word wrap of before and after.
#include "editor/QvEditorUndoWrapping.h"

#include "editor/EditorChangeScope.h"
#include "editor/QvEditorText.h"

namespace velmora::editor {

TQvEditorUndoIDEMegaUpdate::TQvEditorUndoIDEMegaUpdate(TQvEditorText& editor,
                                                       std::unique_ptr<TQvEditorUndoItem> selection,
                                                       int wrapBefore, TAfter after)
    : TQvEditorUndoMegaUpdate(editor, std::move(selection)), FWrapBefore(wrapBefore), FAfter(after) {}

// Undoing sets WrapBefore and redoing sets the after wrap. Both are set while the data is
// detached, before the layout is rebuilt.
void TQvEditorUndoIDEMegaUpdate::WhileDetached(bool undoing) {
  // Without data the engine lays out nothing, so the change costs nothing until the data is back.
  Engine().SetWordWrap(undoing ? FWrapBefore : FAfter.WordWrap);
}

void TQvEditorUndoIDEMegaUpdate::Redo() {
  TEditorChangeScope scope(Editor());
  // The base replay leaves the caret at 0 with no selection, all inside this outer change scope.
  TQvEditorUndoMegaUpdate::Redo();
  TQvEditorText& engine = Engine();
  // Only a non-empty after-selection is restored. For example, an after-selection of 5..5 leaves
  // the caret at 0, as the base Redo put it.
  if (FAfter.SelStart != FAfter.SelEnd) {
    engine.SetCaretPos(FAfter.Caret);
    engine.SetSelection(FAfter.SelStart, FAfter.SelEnd, false);
  }
}

// The three wrapping items differ only in these fixed captions and descriptions; their replay is
// inherited.
std::string TQvEditorUndoWrappingToLineBreaks::GetCaption() const {
  return "wrapping to line breaks";
}

std::string TQvEditorUndoWrappingToLineBreaks::GetDescription() const {
  return "inserting a line break at each word wrapping position";
}

std::string TQvEditorUndoLineBreaksToWrapping::GetCaption() const {
  return "line breaks to wrapping";
}

std::string TQvEditorUndoLineBreaksToWrapping::GetDescription() const {
  return "removing line breaks that were used to limit the maximum line length";
}

std::string TQvEditorUndoJustifyText::GetCaption() const {
  return "justifying text";
}

std::string TQvEditorUndoJustifyText::GetDescription() const {
  return "justifying the text between both the left and the right margin";
}

}  // namespace velmora::editor

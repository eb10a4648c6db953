// The modified-state rule of the editor undo items, and the editor group's one update around its children.
#include "editor/QvEditorUndoItem.h"

#include "editor/QvEditorData.h"
#include "editor/QvEditorText.h"
#include "editor/QvViewableEditor.h"

namespace velmora::editor {

TQvEditorUndoItem::TQvEditorUndoItem(TQvViewableEditor& editor, bool caretOnly)
    : FEditor(editor),
      FModifiedState(caretOnly                                               ? kCaretOnly
                     : editor.Data() != nullptr && editor.Data()->Modified() ? kWasModified
                                                                             : kWasUnmodified),
      FSavedState(editor.Data() != nullptr ? editor.Data()->SavedState() : 0) {}

void TQvEditorUndoItem::MarkRedone() const {
  if (FModifiedState != kCaretOnly && FEditor.Data())
    FEditor.Data()->SetModified(true);
}

void TQvEditorUndoItem::MarkUndone() const {
  if (FModifiedState == kWasUnmodified && FEditor.Data() && FEditor.Data()->SavedState() == FSavedState)
    FEditor.Data()->RestoreSavedState();
}

bool TQvEditorUndoItem::MayAbsorb(const TUndoItem* newer) const {
  const auto* item = dynamic_cast<const TQvEditorUndoItem*>(newer);
  return item != nullptr && &item->Editor() == &FEditor && item->ModifiedState() != kWasUnmodified;
}

TQvEditorTextUndoItem::TQvEditorTextUndoItem(TQvEditorText& editor, bool caretOnly)
    : TQvEditorUndoItem(editor, caretOnly) {}

TQvEditorText& TQvEditorTextUndoItem::Engine() const {
  // Only a text engine is ever handed to the constructor.
  return static_cast<TQvEditorText&>(Editor());
}

TUndoItem* TQvEditorUndoItemGroup::Merge(std::unique_ptr<TUndoItem>& offered) {
  if (Closed())
    return nullptr;
  if (const auto* item = dynamic_cast<const TQvEditorUndoItem*>(offered.get()))
    FEditor = &item->Editor();
  return TUndoItemGroup::Merge(offered);
}

namespace {

// One update around the children; the caret is put in place when it ends, however the scope is left.
class TGroupUpdate {
 public:
  explicit TGroupUpdate(TQvViewableEditor& editor) : FEditor(editor) { FEditor.BeginUpdate(); }
  ~TGroupUpdate() {
    FEditor.EndUpdate();
    FEditor.UpdateCaret();
  }
  TGroupUpdate(const TGroupUpdate&) = delete;
  TGroupUpdate& operator=(const TGroupUpdate&) = delete;

 private:
  TQvViewableEditor& FEditor;
};

}  // namespace

void TQvEditorUndoItemGroup::Redo() {
  TGroupUpdate update(*FEditor);
  TUndoItemGroup::Redo();
}

void TQvEditorUndoItemGroup::Undo() {
  TGroupUpdate update(*FEditor);
  TUndoItemGroup::Undo();
}

}  // namespace velmora::editor

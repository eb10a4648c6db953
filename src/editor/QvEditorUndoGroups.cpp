// The names of the compound commands' undo groups.
#include "editor/QvEditorUndoGroups.h"

#include "editor/QvEditorUndoTyping.h"
#include "editor/UndoText.h"

namespace velmora::editor {

std::string TQvEditorUndoPaste::GetCaption() const {
  return "paste";
}

std::string TQvEditorUndoPaste::GetDescription() const {
  // FText was already shortened when Merge took it.
  return Format("pasting \"%s\"", FText);
}

TUndoItem* TQvEditorUndoPaste::Merge(std::unique_ptr<TUndoItem>& offered) {
  // A typing item is looked at only while the group is open. Each one offered overwrites FText, so
  // the last typing item decides the text; the base group still decides the merge itself.
  if (!Closed())
    if (const auto* typing = dynamic_cast<const TQvEditorUndoTyping*>(offered.get()))
      FText = ShortenUndoText(typing->Text());  // only the description quotes it
  return TQvEditorUndoItemGroup::Merge(offered);
}

std::string TQvEditorUndoPasteSwap::GetCaption() const {
  return "swap with clipboard";
}

std::string TQvEditorUndoPasteSwap::GetDescription() const {
  // Text() is the shortened text of the last typing item, inherited from the paste group.
  return Format("swapping clipboard text \"%s\"", Text());
}

// The text is shortened once, here, and never changes afterwards.
TQvEditorUndoDuplicateLine::TQvEditorUndoDuplicateLine(TQvViewableEditor& editor, std::string_view text)
    : TQvEditorUndoItemGroup(editor), FText(ShortenUndoText(text)) {}

std::string TQvEditorUndoDuplicateLine::GetCaption() const {
  return "duplicate line";
}

std::string TQvEditorUndoDuplicateLine::GetDescription() const {
  return Format("duplicating line \"%s\"", FText);
}

void TQvEditorUndoDragDrop::SetText(std::string_view text) {
  // Called when the drop ends and shortened at once; until then the description quotes an empty
  // text.
  FText = ShortenUndoText(text);
}

std::string TQvEditorUndoDragDrop::GetCaption() const {
  return "drag-and-drop";
}

std::string TQvEditorUndoDragDrop::GetDescription() const {
  return Format("dragging and dropping \"%s\"", FText);
}

std::string TQvEditorUndoDuplicateSelection::GetCaption() const {
  return "duplicate block";
}

std::string TQvEditorUndoDuplicateSelection::GetDescription() const {
  return "duplicating the selected text";
}

std::string TQvEditorUndoMoveSelection::GetCaption() const {
  return "move block";
}

std::string TQvEditorUndoMoveSelection::GetDescription() const {
  return "moving the selected text";
}

}  // namespace velmora::editor

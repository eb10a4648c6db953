// Replaying block indent and outdent.
#include "editor/QvEditorUndoIndent.h"

#include "editor/EditorChangeScope.h"
#include "editor/ParagraphIndent.h"
#include "editor/QvEditorText.h"

namespace velmora::editor {

// Indent.

TQvEditorUndoIndentSelection::TQvEditorUndoIndentSelection(TQvEditorText& editor, int amount, bool useTabs,
                                                           std::string prefix, int32_t start,
                                                           int32_t endBefore, int32_t endAfter)
    : TQvEditorTextUndoItem(editor, false),
      FAmount(amount),
      FUseTabs(useTabs),
      FPrefix(std::move(prefix)),
      FStart(start),
      FEndBefore(endBefore),
      FEndAfter(endAfter) {}

std::string TQvEditorUndoIndentSelection::GetCaption() const {
  return "indent";
}

std::string TQvEditorUndoIndentSelection::GetDescription() const {
  return "indent block";
}

void TQvEditorUndoIndentSelection::Redo() {
  TEditorChangeScope scope(Editor());
  Engine().SetSelection(FStart, FEndBefore, false);
  Engine().SetSelText(PrefixParagraphs(Engine().GetSelText(), FPrefix));
  MarkRedone();
}

void TQvEditorUndoIndentSelection::Undo() {
  TEditorChangeScope scope(Editor());
  Engine().SetSelection(FStart, FEndAfter, false);
  Engine().SetSelText(UnprefixParagraphs(Engine().GetSelText(), FPrefix.size()));
  MarkUndone();
}

// Outdent.

TQvEditorUndoOutdentSelection::TQvEditorUndoOutdentSelection(TQvEditorText& editor, int amount,
                                                             std::string oldText, int32_t start,
                                                             int32_t endAfter)
    : TQvEditorTextUndoItem(editor, false),
      FAmount(amount),
      FOldText(std::move(oldText)),
      FStart(start),
      FEndAfter(endAfter) {}

std::string TQvEditorUndoOutdentSelection::GetCaption() const {
  return "outdent";
}

std::string TQvEditorUndoOutdentSelection::GetDescription() const {
  return "outdent block";
}

void TQvEditorUndoOutdentSelection::Redo() {
  TEditorChangeScope scope(Editor());
  Engine().SetSelection(FStart, FStart + static_cast<int32_t>(FOldText.size()), false);
  Engine().SetSelText(OutdentParagraphs(FOldText, FAmount, Engine().TabWidth()));
  MarkRedone();
}

void TQvEditorUndoOutdentSelection::Undo() {
  TEditorChangeScope scope(Editor());
  Engine().SetSelection(FStart, FEndAfter, false);
  Engine().SetSelText(FOldText);
  MarkUndone();
}

}  // namespace velmora::editor

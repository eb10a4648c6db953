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

// Selects the original range Start..EndBefore (never in column mode) and replaces it with the same
// text with Prefix put before each paragraph. The result spans Start..EndAfter, which is the range
// Undo selects.
void TQvEditorUndoIndentSelection::Redo() {
  TEditorChangeScope scope(Editor());
  Engine().SetSelection(FStart, FEndBefore, false);
  Engine().SetSelText(PrefixParagraphs(Engine().GetSelText(), FPrefix));
  MarkRedone();
}

void TQvEditorUndoIndentSelection::Undo() {
  TEditorChangeScope scope(Editor());
  Engine().SetSelection(FStart, FEndAfter, false);
  // Strips Prefix.size() bytes from the start of each paragraph, because exactly that prefix was
  // added to each one. Only the byte count decides what goes, not Amount or UseTabs. For example,
  // a prefix of one tab removes one byte per paragraph, even if the tab settings have changed
  // since.
  Engine().SetSelText(UnprefixParagraphs(Engine().GetSelText(), FPrefix.size()));
  MarkUndone();
}

// Outdent.

TQvEditorUndoOutdentSelection::TQvEditorUndoOutdentSelection(TQvEditorText& editor, int amount, int tabWidth,
                                                             std::string oldText, int32_t start,
                                                             int32_t endAfter)
    : TQvEditorTextUndoItem(editor, false),
      FAmount(amount),
      FTabWidth(tabWidth),
      FOldText(std::move(oldText)),
      FStart(start),
      FEndAfter(endAfter) {}

std::string TQvEditorUndoOutdentSelection::GetCaption() const {
  return "outdent";
}

std::string TQvEditorUndoOutdentSelection::GetDescription() const {
  return "outdent block";
}

// Undo left OldText at Start, so the range to outdent ends at Start plus its length. For example,
// 20 bytes of OldText at 100 give the range 100..120, which becomes the outdented text ending at
// EndAfter.
void TQvEditorUndoOutdentSelection::Redo() {
  Replace(FStart + static_cast<int32_t>(FOldText.size()), OutdentParagraphs(FOldText, FAmount, FTabWidth));
  MarkRedone();
}

void TQvEditorUndoOutdentSelection::Undo() {
  // Undo swaps the outdented text at Start..EndAfter back for OldText, byte for byte.
  Replace(FEndAfter, FOldText);
  MarkUndone();
}

void TQvEditorUndoOutdentSelection::Replace(int32_t end, const std::string& text) const {
  // On the data itself: removing the blanks between a lone CR and an LF joins them, so Start may stand
  // inside a CR LF, where the selection cannot begin.
  TEditorChangeScope scope(Editor());
  TQvEditorText& engine = Engine();
  // Deletes before it inserts, both at Start, so the new text begins exactly at Start. For
  // example, Start 100, end 120 and 15 bytes of text select 100..115.
  engine.Data()->DeleteRange(FStart, end - FStart);
  engine.Data()->Insert(FStart, text);
  const int32_t selectionEnd = FStart + static_cast<int32_t>(text.size());
  engine.SetSelection(FStart, selectionEnd, false);
  // The caret goes to the end of the new selection, after the selection is set.
  engine.SetCaretPos(selectionEnd);
}

}  // namespace velmora::editor

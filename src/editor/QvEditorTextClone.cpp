// A second engine over a snapshot of the text, for views that lay it out differently (printing, preview).
#include "editor/QvEditorDataString.h"
#include "editor/QvEditorText.h"

namespace velmora::editor {

std::unique_ptr<TQvEditorText> TQvEditorText::CloneForView(TEditorViewHost* view,
                                                           const TTextMeasurer* measurer,
                                                           TEditorCanvas* canvas) const {
  auto clone = std::make_unique<TQvEditorText>(view, measurer, canvas);
  // Settings first, so the copy is laid out once, when it is attached.
  clone->SetOptions(Options());
  clone->FAllowPageBreak = FAllowPageBreak;
  clone->FWrapDelimiters = FWrapDelimiters;
  clone->FNumberLines = FNumberLines;
  clone->FShowParaMarkers = FShowParaMarkers;
  clone->FIndentSize = FIndentSize;
  clone->FTabWidth = FTabWidth;
  clone->FShowSpaces = FShowSpaces;
  clone->FWordWrap = FWordWrap;
  clone->UpdateMargin();
  clone->SetReadOnly(true);

  auto copy = std::make_unique<TQvEditorDataString>();
  if (Data())
    copy->SetText(Data()->ContiguousView());
  clone->SetData(copy.get());
  clone->FOwnedData = std::move(copy);

  clone->SetCaretPos(FCaretPos);
  clone->SetSelection(FSelStart, FSelEnd, FColumnMode);
  clone->SetTopLine(FTopLine);
  return clone;
}

}  // namespace velmora::editor

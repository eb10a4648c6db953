// The undo items of the wrapping conversions: soft wrap turned into line breaks, line breaks turned back
// into wrapping, and justified lines.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/QvEditorUndoMegaUpdate.h"

namespace velmora::editor {

// A rewrite of whole paragraphs by the wrapping engine. Before the rewrite the editor had the state that
// Selection's old values hold and the word wrap WrapBefore; afterwards it has the word wrap WrapAfter,
// the caret at AfterCaret and the selection AfterSelStart..AfterSelEnd. Undo brings back the word wrap
// together with the text, so that lines broken by the rewrite show wrapped again as before.
class TQvEditorUndoIDEMegaUpdate : public TQvEditorUndoMegaUpdate {
 public:
  struct TAfter {
    int32_t Caret = 0;
    int32_t SelStart = 0;
    int32_t SelEnd = 0;
    int WordWrap = 0;
  };

  TQvEditorUndoIDEMegaUpdate(TQvEditorText& editor, std::unique_ptr<TQvEditorUndoItem> selection,
                             int wrapBefore, TAfter after);

  int WrapBefore() const { return FWrapBefore; }
  const TAfter& After() const { return FAfter; }

  void Redo() override;

 protected:
  void WhileDetached(bool undoing) override;

 private:
  int FWrapBefore;
  TAfter FAfter;
};

class TQvEditorUndoWrappingToLineBreaks : public TQvEditorUndoIDEMegaUpdate {
 public:
  using TQvEditorUndoIDEMegaUpdate::TQvEditorUndoIDEMegaUpdate;
  std::string GetCaption() const override;
  std::string GetDescription() const override;
};

class TQvEditorUndoLineBreaksToWrapping : public TQvEditorUndoIDEMegaUpdate {
 public:
  using TQvEditorUndoIDEMegaUpdate::TQvEditorUndoIDEMegaUpdate;
  std::string GetCaption() const override;
  std::string GetDescription() const override;
};

class TQvEditorUndoJustifyText : public TQvEditorUndoIDEMegaUpdate {
 public:
  using TQvEditorUndoIDEMegaUpdate::TQvEditorUndoIDEMegaUpdate;
  std::string GetCaption() const override;
  std::string GetDescription() const override;
};

}  // namespace velmora::editor

// The undo items of typing, overwriting and the single-character deletions, which merge with their
// neighbours so that a typed word, or a run of Backspace or Delete presses, is one undo step.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "editor/QvEditorUndoCaret.h"
#include "editor/QvEditorUndoItem.h"

namespace velmora::editor {

class TQvEditorText;

// What typing, Backspace and Delete share: the bytes Text at Pos of a text engine's data.
class TQvEditorUndoTextAt : public TQvEditorTextUndoItem {
 public:
  TQvEditorUndoTextAt(TQvEditorText& editor, int32_t pos, std::string text);

  int32_t Pos() const { return FPos; }
  const std::string& Text() const { return FText; }
  // The caret and the selection before the change, which undoing restores: putting text back, or taking it
  // out, cannot tell on which side of it a caret or a selection end had stood, nor undo the step a caret
  // takes over a page break's form feed. Unset, they are left to the edit.
  void SetStateBefore(int32_t caret, int32_t caretLine,
                      const TQvEditorUndoSelection::TSelectionState& selection) {
    FCaretBefore = caret;
    FCaretLineBefore = caretLine;
    FSelectionBefore = selection;
  }

 protected:
  void RestoreStateBefore() const;
  int32_t Length() const { return static_cast<int32_t>(FText.size()); }
  int32_t End() const { return FPos + Length(); }

  int32_t FPos;
  std::string FText;
  std::optional<int32_t> FCaretBefore;
  int32_t FCaretLineBefore = -1;
  std::optional<TQvEditorUndoSelection::TSelectionState> FSelectionBefore;
};

// Text was inserted at Pos. Merges: a newer typing item (not an overwrite) that starts where this text
// ends is appended.
class TQvEditorUndoTyping : public TQvEditorUndoTextAt {
 public:
  using TQvEditorUndoTextAt::TQvEditorUndoTextAt;
  virtual bool IsTypeOver() const { return false; }

  std::string GetCaption() const override;
  std::string GetDescription() const override;
  TUndoItem* Merge(std::unique_ptr<TUndoItem>& offered) override;
  void Redo() override;
  void Undo() override;
};

// Text replaced the bytes Replaced at Pos (overwrite mode). Selection holds the unchanged selection and
// caret, restored on undo. Merges: a newer overwrite starting right after it adds both its texts; a newer
// typing item starting there adds its text.
class TQvEditorUndoTypeOver : public TQvEditorUndoTyping {
 public:
  TQvEditorUndoTypeOver(TQvEditorText& editor, int32_t pos, std::string text, std::string replaced,
                        std::unique_ptr<TQvEditorUndoSelectionDesired> selection);

  const std::string& Replaced() const { return FReplaced; }
  bool IsTypeOver() const override { return true; }

  TUndoItem* Merge(std::unique_ptr<TUndoItem>& offered) override;
  void Redo() override;
  void Undo() override;

 private:
  std::string FReplaced;
  std::unique_ptr<TQvEditorUndoSelectionDesired> FSelection;
};

// Backspace removed Text, which stood at Pos. Merges: a newer backspace that removed what stood right
// before Text goes in front of it; the selection before the first one is kept.
class TQvEditorUndoBackspace : public TQvEditorUndoTextAt {
 public:
  using TQvEditorUndoTextAt::TQvEditorUndoTextAt;

  std::string GetCaption() const override;
  std::string GetDescription() const override;
  TUndoItem* Merge(std::unique_ptr<TUndoItem>& offered) override;
  void Redo() override;
  void Undo() override;
};

// Delete removed Text at Pos. Merges: a newer delete at the same Pos is appended; the selection before the
// first one is kept.
class TQvEditorUndoDelete : public TQvEditorUndoTextAt {
 public:
  using TQvEditorUndoTextAt::TQvEditorUndoTextAt;

  std::string GetCaption() const override;
  std::string GetDescription() const override;
  TUndoItem* Merge(std::unique_ptr<TUndoItem>& offered) override;
  void Redo() override;
  void Undo() override;
};

}  // namespace velmora::editor

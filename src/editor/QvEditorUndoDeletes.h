// The undo items of the text engine's deletions of a range: a selection, the ends and starts of lines and
// words, whole lines, and a column block.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/QvEditorUndoCaret.h"
#include "editor/QvEditorUndoItem.h"

namespace velmora::editor {

class TQvEditorText;

// A stream range was deleted. Selection describes it: its new selection is the removed range, its old
// selection, caret and desired column the state before. Recorded before the change; DeletedText is filled
// in after it. Never merges.
class TQvEditorUndoDeleteSelection : public TQvEditorTextUndoItem {
 public:
  TQvEditorUndoDeleteSelection(TQvEditorText& editor,
                               std::unique_ptr<TQvEditorUndoSelectionDesired> selection);

  const TQvEditorUndoSelectionDesired& Selection() const { return *FSelection; }
  const std::string& DeletedText() const { return FDeletedText; }
  void SetDeletedText(std::string text) { FDeletedText = std::move(text); }

  std::string GetCaption() const override;
  std::string GetDescription() const override;
  // Deletes the range again.
  void Redo() override;
  // Inserts the text at the range's start and restores the selection and the caret of before.
  void Undo() override;

 protected:
  // The description pattern, "%s" standing for the shortened deleted text.
  virtual const char* DescriptionPattern() const;

 private:
  std::unique_ptr<TQvEditorUndoSelectionDesired> FSelection;
  std::string FDeletedText;
};

class TQvEditorUndoTruncateLine : public TQvEditorUndoDeleteSelection {
 public:
  using TQvEditorUndoDeleteSelection::TQvEditorUndoDeleteSelection;
  std::string GetCaption() const override;

 protected:
  const char* DescriptionPattern() const override;
};

class TQvEditorUndoTruncateWord : public TQvEditorUndoDeleteSelection {
 public:
  using TQvEditorUndoDeleteSelection::TQvEditorUndoDeleteSelection;
  std::string GetCaption() const override;

 protected:
  const char* DescriptionPattern() const override;
};

class TQvEditorUndoBeheadLine : public TQvEditorUndoDeleteSelection {
 public:
  using TQvEditorUndoDeleteSelection::TQvEditorUndoDeleteSelection;
  std::string GetCaption() const override;

 protected:
  const char* DescriptionPattern() const override;
};

class TQvEditorUndoBeheadWord : public TQvEditorUndoDeleteSelection {
 public:
  using TQvEditorUndoDeleteSelection::TQvEditorUndoDeleteSelection;
  std::string GetCaption() const override;

 protected:
  const char* DescriptionPattern() const override;
};

class TQvEditorUndoDeleteLine : public TQvEditorUndoDeleteSelection {
 public:
  using TQvEditorUndoDeleteSelection::TQvEditorUndoDeleteSelection;
  std::string GetCaption() const override;

 protected:
  const char* DescriptionPattern() const override;
};

// What deleting a column block removed from one line: Text at Position, and the spaces put there for the
// columns of a straddling TAB that lie outside the block. Positions are those of the text before the
// deletion, which deleting from the bottom line up keeps valid.
struct TColumnLinePart {
  int32_t Position = 0;
  std::string Text;
  std::string Spaces;
  bool operator==(const TColumnLinePart&) const = default;
};

// A column block was deleted line by line. Never merges.
class TQvEditorUndoDeleteColumnSelection : public TQvEditorTextUndoItem {
 public:
  struct TState {
    int32_t Caret = 0;
    int32_t SelStart = 0;
    int32_t SelEnd = 0;
    int32_t Desired = 0;
  };
  // Made before the change with the state before it; SetResult tells what the change removed.
  TQvEditorUndoDeleteColumnSelection(TQvEditorText& editor, TState old);
  // Parts from the block's first line to its last, and where the caret went.
  void SetResult(std::vector<TColumnLinePart> parts, int32_t caretAfter) {
    FParts = std::move(parts);
    FCaretAfter = caretAfter;
  }

  size_t LineCount() const { return FParts.size(); }
  const std::vector<TColumnLinePart>& Parts() const { return FParts; }
  int32_t CaretAfter() const { return FCaretAfter; }
  const TState& Old() const { return FOld; }

  std::string GetCaption() const override;
  // The first line's removed text and three dots, as it is.
  std::string GetDescription() const override;
  void Redo() override;
  void Undo() override;

 private:
  TState FOld;
  std::vector<TColumnLinePart> FParts;
  int32_t FCaretAfter = 0;
};

}  // namespace velmora::editor

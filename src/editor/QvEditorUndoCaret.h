// The caret-only undo items of the text engine: caret moves and selection changes, with or without the
// column that vertical moves return to. Consecutive ones collapse into one item, so that a run of arrow
// keys or a mouse drag is one step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/QvEditorUndoItem.h"

namespace velmora::editor {

class TQvEditorText;

// The caret went from From to To. Merges: a newer caret move of the same editor takes this one's From and
// stands for both (a selection item is a caret move too); before any other item, a move that changed
// nothing is dropped.
class TQvEditorUndoCaretMove : public TQvEditorTextUndoItem {
 public:
  TQvEditorUndoCaretMove(TQvEditorText& editor, int32_t from, int32_t to);

  int32_t From() const { return FFrom; }
  int32_t To() const { return FTo; }
  // The display lines the caret stood on at From and To: the end of a soft-wrapped line and the start of
  // the next are one position, and the caret goes back to the side it was on. -1: the line that starts
  // there.
  void SetLines(int32_t fromLine, int32_t toLine) {
    FFromLine = fromLine;
    FToLine = toLine;
  }
  // The columns kept while moving vertically; only the desired variants restore them.
  int32_t OldDesired() const { return FOldDesired; }
  int32_t NewDesired() const { return FNewDesired; }
  virtual bool KeepsDesired() const { return false; }

  std::string GetCaption() const override;
  std::string GetDescription() const override;
  TUndoItem* Merge(std::unique_ptr<TUndoItem>& offered) override;
  void Redo() override;
  void Undo() override;

 protected:
  // Whether redoing or undoing the item would change anything.
  virtual bool Changes() const;
  // Puts the caret at Position on Line with the desired column Desired (the desired variants only).
  void PlaceCaret(int32_t position, int32_t line, int32_t desired) const;
  // A caret move of the same kind (keeping the desired columns or not) with this item's ends.
  std::unique_ptr<TQvEditorUndoCaretMove> CaretMoveOfSameEnds() const;

  int32_t FFrom;
  int32_t FTo;
  int32_t FFromLine = -1;
  int32_t FToLine = -1;
  int32_t FOldDesired = 0;
  int32_t FNewDesired = 0;

  friend class TQvEditorUndoSelection;
};

class TQvEditorUndoCaretMoveDesired : public TQvEditorUndoCaretMove {
 public:
  TQvEditorUndoCaretMoveDesired(TQvEditorText& editor, int32_t from, int32_t to, int32_t oldDesired,
                                int32_t newDesired);
  bool KeepsDesired() const override { return true; }
};

// The selection (and with it the caret) changed. Merges: a newer selection item takes this one's From and
// old selection; a newer plain caret move is absorbed; a result whose old and new selections are both
// empty at the same place becomes a caret move (an empty selection that moved stays an item, because
// Shift+click extends from it); before any other item, one that changed nothing is dropped.
class TQvEditorUndoSelection : public TQvEditorUndoCaretMove {
 public:
  struct TSelectionState {
    int32_t Start = 0;
    int32_t End = 0;
    bool ColumnMode = false;
    bool operator==(const TSelectionState&) const = default;
    bool Empty() const { return Start == End; }
  };

  TQvEditorUndoSelection(TQvEditorText& editor, int32_t from, int32_t to, TSelectionState oldSelection,
                         TSelectionState newSelection);

  const TSelectionState& OldSelection() const { return FOld; }
  const TSelectionState& NewSelection() const { return FNew; }

  std::string GetCaption() const override;
  std::string GetDescription() const override;
  TUndoItem* Merge(std::unique_ptr<TUndoItem>& offered) override;
  void Redo() override;
  void Undo() override;

 protected:
  bool Changes() const override;

 private:
  // Offered holds a merged result; when its selections are both empty it is replaced by a caret move.
  static void SimplifyToCaretMove(std::unique_ptr<TUndoItem>& offered);

  TSelectionState FOld;
  TSelectionState FNew;
};

class TQvEditorUndoSelectionDesired : public TQvEditorUndoSelection {
 public:
  TQvEditorUndoSelectionDesired(TQvEditorText& editor, int32_t from, int32_t to, TSelectionState oldSelection,
                                TSelectionState newSelection, int32_t oldDesired, int32_t newDesired);
  bool KeepsDesired() const override { return true; }
};

}  // namespace velmora::editor

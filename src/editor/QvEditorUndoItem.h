// The base of every undo item an editor engine records, with the rule that undoing back to the last load
// or save shows the text as not modified, and the group of such items that one editing command records.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/UndoItemGroup.h"

namespace velmora::editor {

class TQvEditorText;
class TQvViewableEditor;

// The data's Modified flag when an item was created.
enum TModifiedState : uint8_t {
  kWasModified = 0,    // already modified: undoing this item leaves the flag set
  kWasUnmodified = 1,  // as loaded or saved: undoing this item clears the flag again, unless the text
                       // was saved since (the data's saved state moved on)
  kCaretOnly = 3,      // the item never changes the data and leaves the flag alone
};

// An item acting on one editor, which must outlive it (the editors of a frame are destroyed after their
// shared undo manager is cleared).
class TQvEditorUndoItem : public TUndoItem {
 public:
  // Takes the modified state from the editor's data now: create the item before the change it records.
  TQvEditorUndoItem(TQvViewableEditor& editor, bool caretOnly);

  TQvViewableEditor& Editor() const { return FEditor; }
  TModifiedState ModifiedState() const { return FModifiedState; }
  bool IsCaretOnly() const override { return FModifiedState == kCaretOnly; }

 protected:
  // Called by Redo and Undo of data-changing items after the change: redoing marks the data modified,
  // undoing clears the mark when the item was the first change after the load or save that is still the
  // data's saved state.
  void MarkRedone() const;
  void MarkUndone() const;
  // Another item of the same editor that may be combined with this data-changing one. An item created
  // while the data was unmodified is never absorbed: the text was saved in between, so the two must stay
  // apart for the saved state to be reachable by undo.
  bool MayAbsorb(const TUndoItem* newer) const;

 private:
  TQvViewableEditor& FEditor;
  TModifiedState FModifiedState;
  uint32_t FSavedState;  // the data's saved state when the item was made
};

// An item of the text engine: made for a TQvEditorText, so it reaches the engine's text operations without a
// cast at every use.
class TQvEditorTextUndoItem : public TQvEditorUndoItem {
 public:
  TQvEditorTextUndoItem(TQvEditorText& editor, bool caretOnly);

 protected:
  TQvEditorText& Engine() const;
};

// The items one editing command records, undone and redone as one step inside one update of the editor, so
// the view is repainted once and the caret is put in place afterwards, also when a child fails.
class TQvEditorUndoItemGroup : public TUndoItemGroup {
 public:
  explicit TQvEditorUndoItemGroup(TQvViewableEditor& editor) : FEditor(&editor) {}

  TQvViewableEditor& Editor() const { return *FEditor; }

  // Takes the editor of every editor item it absorbs, then merges as any group.
  TUndoItem* Merge(std::unique_ptr<TUndoItem>& offered) override;
  void Redo() override;
  void Undo() override;

 private:
  TQvViewableEditor* FEditor;  // not owned
};

}  // namespace velmora::editor

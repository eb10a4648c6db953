// The undo item of a rewrite of the whole text (reflowing all paragraphs): a list of inserts and deletes
// replayed with the data detached from the editor, so that the indexes are rebuilt once instead of kept up
// to date through every change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/QvEditorUndoItem.h"

namespace velmora::editor {

class TQvEditorText;

// Subclasses name the rewrite. Selection is restored on undo (the selection and caret before the rewrite).
// Never merges.
class TQvEditorUndoMegaUpdate : public TQvEditorTextUndoItem {
 public:
  struct TRecord {
    int32_t Pos = 0;
    std::string Text;
    bool IsInsert = false;
  };
  // The records grow in steps of this many entries, at least by as many as they hold (so that recording a
  // rewrite of a million places stays linear).
  static constexpr size_t kRecordGrowth = 1024;

  TQvEditorUndoMegaUpdate(TQvEditorText& editor, std::unique_ptr<TQvEditorUndoItem> selection);

  // Records one change, in the order the rewrite made them.
  void AddInsert(int32_t pos, std::string text);
  void AddDelete(int32_t pos, std::string text);
  const std::vector<TRecord>& Records() const { return FRecords; }

  // Puts the caret at 0, clears the selection and applies the records in order.
  void Redo() override;
  // Applies the records backwards, each the other way round, and restores the selection.
  void Undo() override;

 protected:
  // Called after the records were replayed, before the data is attached again: settings that change the
  // layout are cheap to change now, as the indexes are rebuilt once when the data comes back.
  virtual void WhileDetached(bool undoing) { (void)undoing; }

 private:
  void Add(TRecord record);

  std::unique_ptr<TQvEditorUndoItem> FSelection;
  std::vector<TRecord> FRecords;
};

}  // namespace velmora::editor

// Replaying a whole-text rewrite on detached data.
#include "editor/QvEditorUndoMegaUpdate.h"

#include <algorithm>

#include "editor/DetachedData.h"
#include "editor/EditorChangeScope.h"
#include "editor/QvEditorText.h"

namespace velmora::editor {

TQvEditorUndoMegaUpdate::TQvEditorUndoMegaUpdate(TQvEditorText& editor,
                                                 std::unique_ptr<TQvEditorUndoItem> selection)
    : TQvEditorTextUndoItem(editor, false), FSelection(std::move(selection)) {}

void TQvEditorUndoMegaUpdate::Add(TRecord record) {
  // When the vector is full, it reserves room for max(size, kRecordGrowth) more records. From 0
  // that gives 1024, at 1024 it gives 2048 and at 2048 it gives 4096, so the capacity at least
  // doubles and appending stays amortised constant.
  if (FRecords.size() == FRecords.capacity())
    FRecords.reserve(FRecords.size() + std::max(FRecords.size(), kRecordGrowth));
  FRecords.push_back(std::move(record));
}

void TQvEditorUndoMegaUpdate::AddInsert(int32_t pos, std::string text) {
  Add({pos, std::move(text), true});
}

void TQvEditorUndoMegaUpdate::AddDelete(int32_t pos, std::string text) {
  Add({pos, std::move(text), false});
}

void TQvEditorUndoMegaUpdate::Redo() {
  TEditorChangeScope scope(Editor());
  TQvEditorText& engine = Engine();
  // Without data there is nothing to replay, and the modified flag is left alone.
  if (!engine.Data())
    return;
  // The caret and the selection go to 0 before the text is rewritten, a position that exists
  // however long the text becomes.
  engine.SetCaretPos(0);
  engine.SetSelection(0, 0, false);
  {
    TDetachedData detached(engine);
    // Runs in recorded order, because each Pos refers to the text as the records before it left
    // it.
    for (const TRecord& record : FRecords) {
      if (record.IsInsert)
        detached.Data().Insert(record.Pos, record.Text);
      else
        detached.Data().DeleteRange(record.Pos, static_cast<int32_t>(record.Text.size()));
    }
    // Still inside the block, before the TDetachedData destructor attaches the data again.
    WhileDetached(false);
  }
  MarkRedone();
}

void TQvEditorUndoMegaUpdate::Undo() {
  TEditorChangeScope scope(Editor());
  TQvEditorText& engine = Engine();
  if (!engine.Data())
    return;
  {
    TDetachedData detached(engine);
    // Runs backwards, inverting each record: an insert is deleted by its text's length and a
    // delete's text is inserted again. This way each Pos meets the text it was recorded against.
    for (auto record = FRecords.rbegin(); record != FRecords.rend(); ++record) {
      if (record->IsInsert)
        detached.Data().DeleteRange(record->Pos, static_cast<int32_t>(record->Text.size()));
      else
        detached.Data().Insert(record->Pos, record->Text);
    }
    WhileDetached(true);
  }
  // Restores the old selection and caret only after the data is attached again.
  if (FSelection)
    FSelection->Undo();
  MarkUndone();
}

}  // namespace velmora::editor

// An undo group kept open for the run of one compound editing command.
#pragma once

#include <memory>
#include <utility>

#include "editor/QvViewableEditor.h"
#include "editor/UndoBase.h"

namespace velmora::editor {

// Records a new group of type TGroup when the editor may record undo items, so that every item the
// command records goes into it, and runs the command in one update of the editor. The group is closed,
// and the update ended, however the scope is left, so an error cannot leave the group open.
template <typename TGroup>
class TUndoGroupScope {
 public:
  template <typename... TArgs>
  explicit TUndoGroupScope(TQvViewableEditor& editor, TArgs&&... args) : FEditor(editor) {
    if (editor.CanRecordUndo()) {
      auto group = std::make_unique<TGroup>(editor, std::forward<TArgs>(args)...);
      FGroup = group.get();
      editor.Undo()->Add(std::move(group));
    }
    FEditor.BeginUpdate();
  }
  ~TUndoGroupScope() {
    if (FGroup)
      FGroup->Close();
    FEditor.EndUpdate();
  }
  TUndoGroupScope(const TUndoGroupScope&) = delete;
  TUndoGroupScope& operator=(const TUndoGroupScope&) = delete;

  // The group, or null when nothing is recorded.
  TGroup* Group() const { return FGroup; }

 private:
  TQvViewableEditor& FEditor;
  TGroup* FGroup = nullptr;  // owned by the undo manager
};

}  // namespace velmora::editor

// One update of an editor during which it records no undo items: what every undo item runs its change in,
// and what an operation wraps around a data call whose own caret moves must not become items.
#pragma once

#include "editor/QvViewableEditor.h"

namespace velmora::editor {

// Begins an update and suspends undo recording; the end resumes recording and ends the update, which
// repaints once and scrolls the caret into view, however the scope is left.
class TEditorChangeScope {
 public:
  explicit TEditorChangeScope(TQvViewableEditor& editor) : FEditor(editor) {
    FEditor.BeginUpdate();
    FEditor.SuspendUndo();
  }
  ~TEditorChangeScope() {
    FEditor.ResumeUndo();
    FEditor.EndUpdate();
  }
  TEditorChangeScope(const TEditorChangeScope&) = delete;
  TEditorChangeScope& operator=(const TEditorChangeScope&) = delete;

 private:
  TQvViewableEditor& FEditor;
};

// One update of an editor for one scope: the update ends (repainting once and, unless told otherwise,
// scrolling the caret into view) however the scope is left, so that an error cannot leave the editor
// updating for ever.
class TEditorUpdate {
 public:
  explicit TEditorUpdate(TQvViewableEditor& editor, bool scroll = true) : FEditor(editor), FScroll(scroll) {
    FEditor.BeginUpdate();
  }
  ~TEditorUpdate() {
    if (FScroll)
      FEditor.EndUpdate();
    else
      FEditor.EndUpdateNoScroll();
  }
  TEditorUpdate(const TEditorUpdate&) = delete;
  TEditorUpdate& operator=(const TEditorUpdate&) = delete;

 private:
  TQvViewableEditor& FEditor;
  bool FScroll;
};

// Suspends undo recording for one scope only.
class TUndoSuspension {
 public:
  explicit TUndoSuspension(TQvViewableEditor& editor) : FEditor(editor) { FEditor.SuspendUndo(); }
  ~TUndoSuspension() { FEditor.ResumeUndo(); }
  TUndoSuspension(const TUndoSuspension&) = delete;
  TUndoSuspension& operator=(const TUndoSuspension&) = delete;

 private:
  TQvViewableEditor& FEditor;
};

}  // namespace velmora::editor

// The data of an editor detached for the length of a scope, so that a rewrite of many places changes the
// bytes without a notification for each and the indexes are rebuilt once, when the data comes back.
#pragma once

#include "editor/QvEditor.h"
#include "editor/QvEditorData.h"

namespace velmora::editor {

// Detaches the editor's data (which must be set); reattaching at the end of the scope resets the editor,
// which rebuilds its indexes and display from the bytes as they are then.
class TDetachedData {
 public:
  explicit TDetachedData(TQvEditor& editor) : FEditor(editor), FData(editor.Data()) {
    FEditor.SetData(nullptr);
  }
  ~TDetachedData() { FEditor.SetData(FData); }
  TDetachedData(const TDetachedData&) = delete;
  TDetachedData& operator=(const TDetachedData&) = delete;
  TQvEditorData& Data() const { return *FData; }

 private:
  TQvEditor& FEditor;
  TQvEditorData* FData;
};

}  // namespace velmora::editor

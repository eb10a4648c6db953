// The port through which the text engine talks to its view: geometry, invalidation, notifications and
// progress of long work.
#pragma once

#include <cstdint>

#include "editor/CaretGeometry.h"
#include "editor/QvCaret.h"

namespace velmora::editor {

// What a long job reports, and how the user stops it.
class TProgressSink {
 public:
  virtual ~TProgressSink() = default;
  // A job of Max units starts (Id names it); CanAbort says whether the user may stop it.
  virtual void ProgressStart(int id, int64_t max, bool canAbort) = 0;
  // Returns false when the user asked to stop.
  virtual bool ProgressUpdate(int64_t progress) = 0;
  virtual void ProgressStop() = 0;
};

// The view an engine belongs to. Rectangles are in view coordinates.
class TEditorViewHost : public TProgressSink {
 public:
  // The rectangle text is drawn in (client area less the borders).
  virtual TRect TextArea() const = 0;
  // The caret's shape decides how a click rounds to a column (a block covers the character right of it).
  virtual TCaretShape CaretShape() const = 0;
  // Where the caret cell is now.
  virtual void SetCaretRect(const TRect& rect) = 0;
  // Rect must be repainted: the view calls the engine's PaintRect for it, now or in its paint pass.
  virtual void Invalidate(const TRect& rect) = 0;
  // The engine's scroll information (GetScrollInfo) changed.
  virtual void UpdateScrollBars() = 0;
  virtual void CaretMoved() = 0;
  virtual void SelectionMoved() = 0;
  virtual void DataChanged() = 0;
};

}  // namespace velmora::editor

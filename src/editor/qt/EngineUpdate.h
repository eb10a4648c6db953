// One update bracket of an engine, closed however the scope is left.
#pragma once

#include "editor/QvViewableEditor.h"

namespace velmora::editor::qt {

// Begins an update; the end repaints once and, unless told otherwise, scrolls the caret into view. An
// error inside leaves no update open, which would stop every later repaint.
class TEngineUpdate {
 public:
  explicit TEngineUpdate(TQvViewableEditor& engine, bool scroll = true) : FEngine(engine), FScroll(scroll) {
    FEngine.BeginUpdate();
  }
  ~TEngineUpdate() {
    if (FScroll)
      FEngine.EndUpdate();
    else
      FEngine.EndUpdateNoScroll();
  }
  TEngineUpdate(const TEngineUpdate&) = delete;
  TEngineUpdate& operator=(const TEngineUpdate&) = delete;

 private:
  TQvViewableEditor& FEngine;
  bool FScroll;
};

}  // namespace velmora::editor::qt

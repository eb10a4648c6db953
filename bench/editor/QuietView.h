// A view host for the engine benchmarks: a text area of a given size that hears nothing, so the engine runs
// as it does behind a widget, minus the drawing.
#pragma once

#include "editor/EditorViewHost.h"

namespace velmora::bench {

class TQuietView : public editor::TEditorViewHost {
 public:
  TQuietView(int width, int height) : FWidth(width), FHeight(height) {}
  editor::TRect TextArea() const override { return {0, 0, FWidth, FHeight}; }
  editor::TCaretShape CaretShape() const override { return editor::TCaretShape::Bar; }
  void SetCaretRect(const editor::TRect&) override {}
  void Invalidate(const editor::TRect&) override {}
  void UpdateScrollBars() override {}
  void CaretMoved() override {}
  void SelectionMoved() override {}
  void DataChanged() override {}
  void ProgressStart(int, int64_t, bool) override {}
  bool ProgressUpdate(int64_t) override { return true; }
  void ProgressStop() override {}

 private:
  int FWidth;
  int FHeight;
};

}  // namespace velmora::bench

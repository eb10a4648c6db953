// A text engine over a string with an undo manager, behind a quiet view and measuring with the tests'
// fixed-width measurer: the editor the editing benchmarks work on.
#pragma once

#include "EditorFakes.h"
#include "QuietView.h"
#include "editor/QvEditorDataString.h"
#include "editor/QvEditorText.h"
#include "editor/Undo.h"

namespace velmora::bench {

// Data first: the undo manager and the engine go before it; the manager before the engine its items use.
struct TBenchEditor {
  TBenchEditor() : Engine(&View, &Measurer(), nullptr) {
    Engine.SetData(&Data);
    Engine.SetUndo(&Undo);
  }
  static const editor::TTextMeasurer& Measurer() {
    static const editor::test::TFixedWidthMeasurer measurer(8, 16);
    return measurer;
  }
  editor::TQvEditorDataString Data;
  TQuietView View{800, 600};
  editor::TQvEditorText Engine;
  editor::TUndo Undo;
};

}  // namespace velmora::bench

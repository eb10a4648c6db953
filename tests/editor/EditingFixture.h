// A text engine with an undo manager attached, and a printable snapshot of everything an undo step must
// restore: the bytes, the caret, the selection and the data's modified flag.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "editor/Undo.h"

namespace velmora::editor::test {

struct TEditState {
  std::string Text;
  int32_t Caret = 0;
  int32_t CaretLine = 0;  // the display line: the caret's side of a soft wrap
  int32_t SelStart = 0;
  int32_t SelEnd = 0;
  bool ColumnMode = false;  // of a selection; an empty one has no shape
  bool Modified = false;
  std::vector<std::string> Lines;  // the display lines with their break kinds, as the indexes hold them
  bool operator==(const TEditState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TEditState& state) {
  std::string shown;
  for (const char c : state.Text) {
    if (c == '\r')
      shown += "\\r";
    else if (c == '\n')
      shown += "\\n";
    else if (c == '\t')
      shown += "\\t";
    else if (c == '\f')
      shown += "\\f";
    else
      shown += c;
  }
  out << "{\"" << shown << "\" caret " << state.Caret << " on line " << state.CaretLine << " sel "
      << state.SelStart << ".." << state.SelEnd << (state.ColumnMode ? " column" : "")
      << (state.Modified ? " modified" : "") << " line lengths";
  for (const std::string& line : state.Lines)
    out << " " << line.size();
  return out << "}";
}

// Undo is declared after the engine, so it goes first: its items refer to the engine.
struct TEditingFixture : TEngineFixture {
  TEditingFixture() { engine.SetUndo(&undo); }

  TEditState State() const {
    return {Text(),
            engine.CaretPos(),
            engine.CaretLine(),
            engine.GetSelStart(),
            engine.GetSelEnd(),
            engine.ColumnMode() && engine.HasSelection(),
            data.Modified(),
            DisplayLines()};
  }
  // Caret and selection set up without recording: the history starts empty.
  void Place(int32_t caret) {
    engine.SetUndo(nullptr);
    engine.SetCaretPos(caret);
    engine.SetSelection(caret, caret, false);
    engine.SetUndo(&undo);
  }
  void Select(int32_t start, int32_t end, bool column = false) {
    engine.SetUndo(nullptr);
    engine.SetCaretPos(end);
    engine.SetSelection(start, end, column);
    engine.SetUndo(&undo);
  }
  // A persistent selection Start..End with the caret at Caret, which need not be an end of it.
  void SelectPersistent(int32_t start, int32_t end, int32_t caret) {
    engine.SetOptions(engine.Options() | editPersistentSelection);
    Select(start, end);
    engine.SetUndo(nullptr);
    engine.SetCaretPos(caret);
    engine.SetUndo(&undo);
  }
  void UndoAll() {
    while (undo.UndoCount() > 0)
      undo.Undo();
  }
  void RedoAll() {
    while (undo.RedoCount() > 0)
      undo.Redo();
  }
  // The captions of the undo stack, oldest first, data-changing items only.
  std::vector<std::string> DataSteps() const {
    std::vector<std::string> steps;
    for (size_t i = 0; i < undo.UndoCount(); ++i)
      if (!undo.UndoItem(i)->IsCaretOnly())
        steps.push_back(undo.UndoItem(i)->GetCaption());
    return steps;
  }

  TUndo undo;
};

}  // namespace velmora::editor::test

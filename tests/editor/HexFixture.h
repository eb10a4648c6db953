// A hex engine on a string data object with an undo manager, wired to the fakes, and a printable snapshot
// of what an undo step must restore.
#pragma once

#include <ostream>
#include <string>

#include "EditorFakes.h"
#include "editor/QvEditorDataString.h"
#include "editor/QvEditorHex.h"
#include "editor/Undo.h"

namespace velmora::editor::test {

struct THexState {
  std::string Bytes;
  THexCaretState Caret;
  bool Modified = false;
  bool operator==(const THexState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const THexState& state) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out << "{";
  for (const char c : state.Bytes)
    out << kDigits[static_cast<unsigned char>(c) >> 4] << kDigits[c & 0xF] << ' ';
  const THexCaretState& caret = state.Caret;
  return out << "caret " << caret.Caret << (caret.InHexPane ? " hex" : " chars")
             << (caret.SecondNibble ? " low digit" : "") << " sel " << caret.SelStart << ".." << caret.SelEnd
             << (state.Modified ? " modified" : "") << "}";
}

// Data first, then the engine, then the undo manager: the items refer to the engine, which unlinks itself
// from the data. The text area is 608 x 160 pixels of 8 x 16 cells: 76 columns, 16 bytes per line, 10 lines.
struct THexFixture {
  explicit THexFixture(TRect area = {0, 0, 608, 160}) : engine(&host, &Measurer(), &canvas, &clipboard) {
    host.Area = area;
    engine.Resized();
    engine.SetData(&data);
    engine.SetUndo(&undo);
  }
  ~THexFixture() { engine.SetUndo(nullptr); }
  static const TTextMeasurer& Measurer() {
    static const TFixedWidthMeasurer measurer;
    return measurer;
  }
  void SetBytes(std::string_view bytes) { data.SetText(bytes); }
  std::string Bytes() const { return data.Text(); }
  THexState State() const { return {Bytes(), engine.CaretState(), data.Modified()}; }
  void Type(std::string_view keys) {
    for (const char key : keys)
      engine.TypeChar(std::string_view(&key, 1));
  }

  TQvEditorDataString data;
  TFakeViewHost host;
  TRecordingCanvas canvas;
  TFakeClipboard clipboard;
  TQvEditorHex engine;
  TUndo undo;
};

}  // namespace velmora::editor::test

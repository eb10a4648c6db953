// The caret preferences' table.
#include "editor/qt/CaretChoice.h"

namespace velmora::editor::qt {

TCaretChoice ChooseCarets(bool caretWindows, int32_t caretBlinking, int32_t caretShape, bool overwrite) {
  if (caretShape < 0 || caretShape > 2)
    caretShape = 2;
  if (caretBlinking < 0 || caretBlinking > 2)
    caretBlinking = 1;
  // Shape 1 is always a block and shape 2 is a block only while overwriting, so shape 2 with
  // overwrite off gives a bar.
  const bool square = caretShape == 1 || (caretShape == 2 && overwrite);
  if (caretWindows)
    return {TCaretClass::System, false};
  // Rows are the blinking value (steady, blinking, alternating) and columns are bar, then block:
  // blinking 1 with a block gives BlinkingSquare.
  constexpr TCaretClass kClasses[3][2] = {
      {TCaretClass::Bar, TCaretClass::Square},
      {TCaretClass::BlinkingBar, TCaretClass::BlinkingSquare},
      {TCaretClass::AlternatingBar, TCaretClass::AlternatingSquare},
  };
  return {kClasses[caretBlinking][square ? 1 : 0], square};
}

}  // namespace velmora::editor::qt

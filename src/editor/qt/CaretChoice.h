// Which carets the caret preferences ask for. Plain C++.
#pragma once

#include <cstdint>

namespace velmora::editor::qt {

enum class TCaretClass : uint8_t {
  Bar,
  Square,
  BlinkingBar,
  BlinkingSquare,
  AlternatingBar,
  AlternatingSquare,
  System,
};

struct TCaretChoice {
  TCaretClass Caret = TCaretClass::BlinkingBar;
  bool GhostSquare = false;  // the drop caret is a block, else a bar

  bool operator==(const TCaretChoice&) const = default;
};

// CaretShape: 0 bar, 1 block, 2 bar while inserting and block while overwriting. CaretBlinking: 0 steady,
// 1 blinking, 2 alternating colours. With CaretWindows the system cursor is used and the drop caret is
// always a bar. A value outside its range (only a hand-edited settings file has one) counts as its default:
// shape 2, blinking 1.
TCaretChoice ChooseCarets(bool caretWindows, int32_t caretBlinking, int32_t caretShape, bool overwrite);

}  // namespace velmora::editor::qt

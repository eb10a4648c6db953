// The text engine's rows: the same workloads and bytes as the peer's, driven through the engine's own
// entry points (the data object's set-text and the engine's insert, delete and index lookups), measured
// with the fixed-width measurer the tests use.
#include <stdexcept>
#include <string>

#include "EditorFakes.h"
#include "EditorRows.h"
#include "GeneratedText.h"
#include "QuietView.h"
#include "editor/QvEditorDataString.h"
#include "editor/QvEditorText.h"

namespace velmora::bench {
namespace {

using editor::TQvEditorDataString;
using editor::TQvEditorText;
using editor::test::TFixedWidthMeasurer;
using editor::test::TShapingMeasurer;

constexpr int kCharWidth = 8;
constexpr int kWrapColumns = 80;

// Data first: the engine goes before it.
struct TEngineOnData {
  explicit TEngineOnData(const editor::TTextMeasurer& measurer) : Engine(&View, &measurer, nullptr) {
    Engine.SetData(&Data);
  }
  TQvEditorDataString Data;
  // Exactly 80 characters wide.
  TQuietView View{kWrapColumns * kCharWidth, 600};
  TQvEditorText Engine;
};

const TFixedWidthMeasurer& FixedMeasurer() {
  static const TFixedWidthMeasurer measurer(kCharWidth, 16);
  return measurer;
}

class TEngineEditor {
 public:
  void Clear() { FEditor.Data.SetText(""); }
  void Load(const std::string& text) { FEditor.Data.SetText(text); }
  size_t LineCount() const { return static_cast<size_t>(FEditor.Engine.ParagraphCount()); }
  void SetCaret(size_t position) { FEditor.Engine.SetCaretPos(static_cast<int32_t>(position)); }
  void TypeCharacter(char c) { FEditor.Engine.InsertText(std::string_view(&c, 1)); }
  void Backspace() { FEditor.Engine.Backspace(); }
  size_t LineFromPosition(size_t position) const {
    return static_cast<size_t>(FEditor.Engine.LineFromPosition(static_cast<int32_t>(position)));
  }
  size_t LineStart(size_t line) const {
    return static_cast<size_t>(FEditor.Engine.LineStart(static_cast<int32_t>(line)));
  }

 private:
  TEngineOnData FEditor{FixedMeasurer()};
};

// Wrap at 80 columns: by columns (WordWrap 80), or by pixels in an 80-character-wide window. Pixel mode
// needs a font the engine does not take for monospaced: the fixed measurer with "M" one pixel wider.
template <bool Pixels>
class TEngineWrapper {
 public:
  TEngineWrapper() {
    const std::string columns(kWrapColumns, 'x');
    Load(columns + "\n" + columns + "x");
    if (WrapAll() != 3)
      throw std::runtime_error("the engine does not wrap at 80 columns");
    if (FEditor.Engine.Monospaced() == Pixels)
      throw std::runtime_error("the engine wraps in the other mode");
    Unwrap();
  }
  void Load(const std::string& text) { FEditor.Data.SetText(text); }
  void Unwrap() { FEditor.Engine.SetWordWrap(0); }
  size_t WrapAll() {
    FEditor.Engine.SetWordWrap(Pixels ? -1 : kWrapColumns);
    return static_cast<size_t>(FEditor.Engine.LineCount());
  }

 private:
  static const editor::TTextMeasurer& Measurer() {
    // Its widths add up and it answers single characters, as the widget's measurer does for Latin text.
    static const TShapingMeasurer proportional({{U'M', kCharWidth + 1}}, {}, true, kCharWidth);
    if constexpr (Pixels)
      return proportional;
    else
      return FixedMeasurer();
  }
  TEngineOnData FEditor{Measurer()};
};

[[maybe_unused]] const bool kRegistered = [] {
  RegisterEditorRows<TEngineEditor>("Engine");
  RegisterWrapRow<TEngineWrapper<false>>("Engine/Columns");
  RegisterWrapRow<TEngineWrapper<true>>("Engine/Pixels");
  return true;
}();

}  // namespace
}  // namespace velmora::bench

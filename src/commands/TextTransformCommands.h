// The case conversion and reformatting commands on the active clip editor: Upper Case, Lower Case, Initial
// Caps, Invert Case, Remove Quote Characters, Trim Whitespace and Trim Whitespace from Paragraphs rewrite
// the selection (or the whole text) as one undo step each; Reflow Paragraphs and Limit Line Length rewrite
// the paragraphs of the selection (or the whole text) through the editor's wrapping engine.
#pragma once

#include <optional>

#include "commands/CommandDispatcher.h"
#include "commands/TextConvertUndo.h"
#include "editor/QvEditorText.h"

namespace velmora::commands {

// The choice of the Limit Line Length dialog.
struct TLineLimit {
  static constexpr int kLeast = 10;
  static constexpr int kMost = 999;
  int Columns = 72;
  bool Justify = false;
  bool operator==(const TLineLimit&) const = default;
};

// Converts the text of Engine as one undo step: the selection (widened to whole words for Initial Caps, to
// whole lines for the quote and paragraph commands) or, without one, the whole text; Trim always takes the
// whole text. A selection the command made itself is cleared again and the caret returns to where it was.
// Locale is the ICU locale of the case conversions (null: the user's). False when the text is empty or
// read-only, or the conversion changed nothing (then no undo step is left either).
bool ConvertText(editor::TQvEditorText& engine, TTextConversion conversion, const char* locale = nullptr);

// What the commands ask of the main window.
class TTransformWindow {
 public:
  virtual ~TTransformWindow() = default;
  // The editor the text commands act on: the focused clip editor, else the active page's one (a
  // before-and-after clip's before-text editor); null when the page has none.
  virtual editor::TQvViewableEditor* GetActiveEditor() = 0;
  // Shows the Limit Line Length dialog with Initial; none when the user cancels.
  virtual std::optional<TLineLimit> AskLineLimit(const TLineLimit& initial) = 0;
};

class TTextTransformCommands {
 public:
  // Window must outlive the object.
  explicit TTextTransformCommands(TTransformWindow& window) : FWindow(window) {}

  // Registers the four case and the five format commands.
  void RegisterWith(TCommandDispatcher& dispatcher);

  void Convert(TTextConversion conversion);
  void Reflow();
  // Asks for the line length (the dialog starts with the last choice of this run), then breaks the lines.
  // A binary clip shown as hex bytes gets no dialog.
  void LimitLineLength();

  const TLineLimit& LastLineLimit() const { return FLineLimit; }

 private:
  editor::TQvEditorText* ActiveTextEngine();

  TTransformWindow& FWindow;
  TLineLimit FLineLimit;
};

}  // namespace velmora::commands

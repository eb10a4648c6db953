/*
 * Runs the case and reformatting conversions on the active text engine. ConvertText opens an undo
 * group, lets ChooseText widen or replace the selection, passes the selected text through
 * Converted and writes back only a changed result; when nothing changed, it removes that group
 * again. TTextTransformCommands registers one callback per action, asks the window for the engine
 * on every call, and keeps the last Limit Line Length choice from one call to the next.
 */
#include "commands/TextTransformCommands.h"

#include <algorithm>
#include <string>

#include "commands/TextTransforms.h"
#include "editor/EditorUndoGroupScope.h"
#include "model/TextHelpers.h"

namespace velmora::commands {

namespace {

std::string Converted(TTextConversion conversion, std::string_view text, const char* locale) {
  switch (conversion) {
    case TTextConversion::UpperCase:
      return UpperCaseText(text, locale);
    case TTextConversion::LowerCase:
      return LowerCaseText(text, locale);
    case TTextConversion::InitialCaps:
      return model::InitialCaps(text);
    case TTextConversion::InvertCase:
      return model::InvertCase(text);
    case TTextConversion::RemoveQuotes:
      return RemoveQuoteCharacters(text);
    case TTextConversion::TrimParagraphs:
      return TrimParagraphs(text);
    case TTextConversion::Trim:
      return std::string(TrimText(text));
  }
  // Reached only for a value outside the enumerators; the text comes back unchanged, so nothing is
  // written.
  return std::string(text);
}

// Selects what Conversion works on, given whether the user had selected something.
void ChooseText(editor::TQvEditorText& engine, TTextConversion conversion, bool hadSelection) {
  // Trim ignores a user's selection and always takes the whole text.
  if (!hadSelection || conversion == TTextConversion::Trim) {
    engine.SelectAll();
    return;
  }
  // The case commands other than Initial Caps keep the user's selection exactly as it is.
  if (conversion == TTextConversion::InitialCaps)
    engine.SelectWord();
  else if (conversion == TTextConversion::RemoveQuotes || conversion == TTextConversion::TrimParagraphs)
    engine.SelectParagraphs();
}

}  // namespace

bool ConvertText(editor::TQvEditorText& engine, TTextConversion conversion, const char* locale) {
  if (engine.IsReadOnly() || engine.Data() == nullptr || engine.Data()->Size() == 0)
    return false;
  const bool hadSelection = engine.HasSelection();
  // The caret is put back only when the command made the selection itself; a user's selection is
  // instead replaced by the result.
  const bool restoreCaret = !hadSelection || conversion == TTextConversion::Trim;
  const int32_t caretBefore = engine.CaretPos();
  bool changed = false;
  // The pointer is kept after the scope closes only to compare it with the newest undo item; it is
  // not dereferenced.
  const TUndoConvert* group = nullptr;
  {
    editor::TUndoGroupScope<TUndoConvert> scope(engine, conversion);
    group = scope.Group();
    ChooseText(engine, conversion, hadSelection);
    const std::string text = engine.GetSelText();
    // The scope may not hand out a group, so the excerpt is only set when there is one.
    if (scope.Group())
      scope.Group()->SetExcerpt(text);
    const std::string result = Converted(conversion, text, locale);
    // The comparison is byte by byte: upper-casing "ABC" gives the same text, so nothing is
    // written.
    changed = result != text;
    if (changed)
      engine.SetSelText(result);
    if (restoreCaret) {
      engine.ClearSelection();
      // The converted text may be shorter: with the caret at 100 and 80 bytes left after Trim, the
      // caret goes to 80.
      engine.SetCaretPos(std::min(caretBefore, engine.Data()->Size()));
    }
  }
  // A conversion that changed nothing leaves no step behind: undoing it would seem to do nothing.
  editor::TUndoBase* undo = engine.Undo();
  // The step is removed only when the newest undo item is this very group, so an earlier step is
  // not undone; clearing redo afterwards keeps the removed step from coming back.
  if (!changed && group != nullptr && undo->UndoCount() > 0 &&
      undo->UndoItem(undo->UndoCount() - 1) == group) {
    undo->Undo();
    undo->ClearRedo();
  }
  return changed;
}

void TTextTransformCommands::RegisterWith(TCommandDispatcher& dispatcher) {
  // The outer lambda returns a callback that holds its own copy of the conversion, so each action
  // keeps its own value.
  auto convert = [this](TTextConversion conversion) { return [this, conversion] { Convert(conversion); }; };
  dispatcher.Register(TActionId::CaseUpper, convert(TTextConversion::UpperCase));
  dispatcher.Register(TActionId::CaseLower, convert(TTextConversion::LowerCase));
  dispatcher.Register(TActionId::CaseInitial, convert(TTextConversion::InitialCaps));
  dispatcher.Register(TActionId::CaseInvert, convert(TTextConversion::InvertCase));
  dispatcher.Register(TActionId::FormatUnquote, convert(TTextConversion::RemoveQuotes));
  dispatcher.Register(TActionId::FormatTrim, convert(TTextConversion::Trim));
  dispatcher.Register(TActionId::FormatTrimParas, convert(TTextConversion::TrimParagraphs));
  dispatcher.Register(TActionId::FormatReflow, [this] { Reflow(); });
  dispatcher.Register(TActionId::FormatLimitLine, [this] { LimitLineLength(); });
}

editor::TQvEditorText* TTextTransformCommands::ActiveTextEngine() {
  editor::TQvViewableEditor* editor = FWindow.GetActiveEditor();
  // A binary clip is shown by the hex engine: its bytes are not text to rewrite.
  return editor != nullptr ? editor->AsTextEngine() : nullptr;
}

void TTextTransformCommands::Convert(TTextConversion conversion) {
  if (editor::TQvEditorText* engine = ActiveTextEngine())
    ConvertText(*engine, conversion);
}

void TTextTransformCommands::Reflow() {
  if (editor::TQvEditorText* engine = ActiveTextEngine())
    engine->LineBreaksToWrap(editor::TRewriteExtent::Selection);
}

void TTextTransformCommands::LimitLineLength() {
  editor::TQvEditorText* engine = ActiveTextEngine();
  if (engine == nullptr || engine->IsReadOnly())
    return;
  // The dialog starts from the stored choice; when it is cancelled, the stored choice stays as it
  // was.
  const std::optional<TLineLimit> limit = FWindow.AskLineLimit(FLineLimit);
  if (!limit)
    return;
  FLineLimit = *limit;
  // The stored value is clamped, so the next dialog starts in range: 5 becomes 10, 1200 becomes
  // 999.
  FLineLimit.Columns = std::clamp(FLineLimit.Columns, TLineLimit::kLeast, TLineLimit::kMost);
  // Events ran while the dialog was open (a capture may have shown another clip): ask again.
  engine = ActiveTextEngine();
  // When the editor now active is not a text engine, nothing is rewritten, but the new choice is
  // still kept.
  if (engine != nullptr)
    engine->LimitLineLength(FLineLimit.Columns, FLineLimit.Justify, editor::TRewriteExtent::Selection);
}

}  // namespace velmora::commands

// The key table's commands on an engine.
#include "editor/EditorCommands.h"

#include <string>

#include "editor/EditorChangeScope.h"
#include "editor/UndoBase.h"
#include "model/Utf8.h"

namespace velmora::editor {

namespace {

// Only the four scroll commands reach here, so the final else serves ScrollPageDown.
void ScrollBy(TQvViewableEditor& engine, TEditorCommand command, bool pullCaret) {
  // Scrolling moves the view, not the caret into it: the end of the update must not scroll back.
  TEditorUpdate update(engine, false);
  if (command == TEditorCommand::ScrollLineUp)
    engine.SetTopLine(engine.GetTopLine() - 1);
  else if (command == TEditorCommand::ScrollLineDown)
    engine.SetTopLine(engine.GetTopLine() + 1);
  else if (command == TEditorCommand::ScrollPageUp)
    engine.ScrollPageUp();
  else
    engine.ScrollPageDown();
  // With PullCaretOnScroll, the caret follows into the scrolled view while the update is still
  // open, so the one repaint at its end shows both.
  if (pullCaret)
    engine.CaretIntoView();
}

// The commands that change the text.
void RunEditCommand(TQvViewableEditor& engine, const TKeyAction& action) {
  // A delete command on an existing selection may remove the selection instead. Backspace with a
  // non-persistent selection deletes the selection; with editPersistentSelection it runs as
  // Backspace.
  if (DeleteEffect(action.Command, engine.HasSelection(), engine.HasOption(editPersistentSelection)) ==
      TDeleteEffect::DeleteSelection) {
    engine.DeleteSelection();
    return;
  }
  // Each remaining command goes to its matching engine method; commands without a case here do
  // nothing.
  switch (action.Command) {
    case TEditorCommand::Backspace:
      engine.Backspace();
      break;
    case TEditorCommand::DeleteToWordStart:
      engine.DeleteToWordStart();
      break;
    case TEditorCommand::DeleteToLineStart:
      engine.DeleteToLineStart();
      break;
    case TEditorCommand::DeleteChar:
      engine.DeleteChar();
      break;
    case TEditorCommand::DeleteSelectionOrWordEnd:
      engine.DeleteToWordEnd();
      break;
    case TEditorCommand::DeleteToLineEnd:
      engine.DeleteToLineEnd();
      break;
    case TEditorCommand::Cut:
      // The flag is false for Cut and true for CutAppend; the same pattern holds for Paste and
      // PasteSwap below.
      engine.CutToClipboard(false);
      break;
    case TEditorCommand::CutAppend:
      engine.CutToClipboard(true);
      break;
    case TEditorCommand::Paste:
      engine.Paste(false);
      break;
    case TEditorCommand::PasteSwap:
      engine.Paste(true);
      break;
    case TEditorCommand::NewLine:
      engine.NewLine();
      break;
    case TEditorCommand::PageBreak:
      engine.InsertPageBreak();
      break;
    case TEditorCommand::Tab:
      engine.TabKey(action.Shift);
      break;
    case TEditorCommand::DeleteLine:
      engine.DeleteLine();
      break;
    case TEditorCommand::DuplicateLine:
      engine.DuplicateLine();
      break;
    case TEditorCommand::DuplicateSelection:
      // Duplicate and move both take the caret position as their target, so the key versions act
      // at the caret.
      engine.DuplicateSelection(engine.GetCaretPos());
      break;
    case TEditorCommand::MoveSelection:
      engine.MoveSelectionTo(engine.GetCaretPos());
      break;
    default:
      break;
  }
}

}  // namespace

// Movement, scroll, undo, mode, copy, selection and focus commands are handled here, and every
// other command goes to RunEditCommand. The result tells the view what it still has to do.
TViewRequest RunEditorCommand(TQvViewableEditor& engine, const TKeyAction& action,
                              const TCommandSettings& settings) {
  switch (action.Command) {
    case TEditorCommand::None:
      break;
    case TEditorCommand::MoveLeft:
      engine.MoveLeft(action.ByWord, action.Extend, action.Column);
      break;
    case TEditorCommand::MoveRight:
      engine.MoveRight(action.ByWord, action.Extend, action.Column);
      break;
    case TEditorCommand::MoveUp:
      // Arrow keys pass false for the first and last flags; PageUp and PageDown below pass true
      // for both.
      engine.MoveUp(false, action.Extend, action.Column, false);
      break;
    case TEditorCommand::MoveDown:
      engine.MoveDown(false, action.Extend, action.Column, false);
      break;
    case TEditorCommand::PageUp:
      engine.MoveUp(true, action.Extend, action.Column, true);
      break;
    case TEditorCommand::PageDown:
      engine.MoveDown(true, action.Extend, action.Column, true);
      break;
    case TEditorCommand::ScrollLineUp:
    case TEditorCommand::ScrollLineDown:
    case TEditorCommand::ScrollPageUp:
    case TEditorCommand::ScrollPageDown:
      ScrollBy(engine, action.Command, settings.PullCaretOnScroll);
      break;
    case TEditorCommand::Home:
      engine.MoveHome(action.ByWord, action.Extend, action.Column);
      break;
    case TEditorCommand::End:
      engine.MoveEnd(action.ByWord, action.Extend, action.Column);
      break;
    case TEditorCommand::Undo:
      // Undo and Redo run only when the engine has an undo manager holding a step in that
      // direction; otherwise the key does nothing.
      if (engine.Undo() && engine.Undo()->UndoCount() > 0)
        engine.Undo()->Undo();
      break;
    case TEditorCommand::Redo:
      if (engine.Undo() && engine.Undo()->RedoCount() > 0)
        engine.Undo()->Redo();
      break;
    case TEditorCommand::ToggleOverwrite:
      // With AllowTypeOver off, Insert is swallowed: the mode stays and None is returned.
      if (!settings.AllowTypeOver)
        break;
      engine.SetOverwrite(!engine.Overwrite());
      // Returns ModeChanged at once so the view updates the caret shape and the mode display.
      return TViewRequest::ModeChanged;
    case TEditorCommand::Copy:
      engine.CopyToClipboard(false);
      break;
    case TEditorCommand::CopyAppend:
      engine.CopyToClipboard(true);
      break;
    case TEditorCommand::SelectAll:
      engine.SelectAll();
      break;
    case TEditorCommand::SetBlockAnchor:
      engine.SetBlockAnchor();
      break;
    case TEditorCommand::SelectFromAnchor:
      engine.SelectFromAnchor(false);
      break;
    case TEditorCommand::FocusNext:
      // Focus moves are the view's work; the engine is not touched.
      return TViewRequest::FocusNext;
    case TEditorCommand::FocusPrevious:
      return TViewRequest::FocusPrevious;
    default:
      RunEditCommand(engine, action);
      break;
  }
  return TViewRequest::None;
}

// A read-only engine ignores typing entirely, before any update is begun.
void TypeCodePoints(TQvViewableEditor& engine, std::u32string_view text) {
  if (engine.IsReadOnly())
    return;
  // One update covers the whole string, so five typed code points repaint once.
  TEditorUpdate update(engine);
  std::string ch;
  for (const char32_t codePoint : text) {
    // C0 controls (below 32) and DEL (127) are skipped. A tab, U+0009, is dropped here, while
    // U+00E9 becomes the two bytes C3 A9.
    if (codePoint < 32 || codePoint == 127)
      continue;
    // Each code point is encoded on its own into the reused buffer, so TypeChar gets one whole
    // character at a time.
    ch.clear();
    model::AppendUtf8(ch, codePoint);
    engine.TypeChar(ch);
  }
}

}  // namespace velmora::editor

// The editor view's keys: the key table's commands run on the engine, typing, and the keys the view takes
// from the window's shortcuts.
#include <QKeyEvent>

#include "editor/QvEditorText.h"
#include "editor/UndoBase.h"
#include "editor/qt/EngineUpdate.h"
#include "editor/qt/QtKeys.h"
#include "editor/qt/QvEditorView.h"
#include "editor/qt/ShownText.h"
#include "platform/ShortCut.h"
#include "platform/VirtualKeys.h"

namespace velmora::editor::qt {

bool TQvEditorView::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // The editor's own keys win over the shortcuts of menus and actions while it has the focus.
    auto* key = static_cast<QKeyEvent*>(event);
    const platform::TShortCut code = ShortCutOfKeyEvent(*key);
    // Escape and other control keys carry a text too, but are no typing: a dialog's Escape stays its own.
    const bool typing = !key->text().isEmpty() && key->text().front().isPrint() &&
                        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if ((code != 0 && EditorWantsKey(code, FKeys)) || typing) {
      event->accept();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    // Tab and Shift+Tab would move the focus before keyPressEvent sees them.
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && FKeys.WantTabs) {
      keyPressEvent(key);
      return true;
    }
  }
  return TQvEditorBaseView::event(event);
}

void TQvEditorView::keyPressEvent(QKeyEvent* event) {
  const platform::TShortCut code = ShortCutOfKeyEvent(*event);
  const TKeyAction action = code != 0 ? EditorKeyAction(code, FKeys) : TKeyAction{};
  if (action.Command != TEditorCommand::None) {
    Guarded([&] { RunCommand(action); });
    event->accept();
    return;
  }
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  // Ctrl and Alt keys that are not the editor's belong to the form; AltGr arrives as Ctrl+Alt on some
  // keyboards and types a character.
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool alt = modifiers & Qt::AltModifier;
  const QString text = event->text();
  const uint8_t key = platform::ShortCutKey(code);
  if (!text.isEmpty() && ctrl == alt && key != platform::vk::Return && key != platform::vk::Tab &&
      key != platform::vk::Escape) {
    Guarded([&] { TypeText(text); });
    event->accept();
    return;
  }
  event->ignore();
}

void TQvEditorView::TypeText(const QString& text) {
  TQvEditorText* engine = TextEngine();
  if (!engine || engine->IsReadOnly())
    return;
  const TEngineUpdate update(*engine);
  for (const char32_t codePoint : text.toUcs4()) {
    // Control characters come from keys the table does not know; they are not text.
    if (codePoint < 32 || codePoint == 127)
      continue;
    engine->TypeChar(Utf8Of(QString::fromUcs4(&codePoint, 1)));
  }
}

void TQvEditorView::ScrollLines(int lines) {
  if (Engine())
    Engine()->SetTopLine(Engine()->GetTopLine() + lines);
}

void TQvEditorView::RunCommand(const TKeyAction& action) {
  TQvViewableEditor* engine = Engine();
  if (!engine)
    return;
  const bool pullCaret = FScrollCaretMode != TScrollCaretMode::Never;
  switch (action.Command) {
    case TEditorCommand::None:
      return;
    case TEditorCommand::MoveLeft:
      engine->MoveLeft(action.ByWord, action.Extend, action.Column);
      return;
    case TEditorCommand::MoveRight:
      engine->MoveRight(action.ByWord, action.Extend, action.Column);
      return;
    case TEditorCommand::MoveUp:
      engine->MoveUp(false, action.Extend, action.Column, false);
      return;
    case TEditorCommand::MoveDown:
      engine->MoveDown(false, action.Extend, action.Column, false);
      return;
    case TEditorCommand::PageUp:
      engine->MoveUp(true, action.Extend, action.Column, true);
      return;
    case TEditorCommand::PageDown:
      engine->MoveDown(true, action.Extend, action.Column, true);
      return;
    case TEditorCommand::ScrollLineUp:
    case TEditorCommand::ScrollLineDown:
    case TEditorCommand::ScrollPageUp:
    case TEditorCommand::ScrollPageDown:
      engine->BeginUpdate();
      if (action.Command == TEditorCommand::ScrollLineUp)
        ScrollLines(-1);
      else if (action.Command == TEditorCommand::ScrollLineDown)
        ScrollLines(1);
      else if (action.Command == TEditorCommand::ScrollPageUp)
        engine->ScrollPageUp();
      else
        engine->ScrollPageDown();
      if (pullCaret)
        engine->CaretIntoView();
      engine->EndUpdateNoScroll();
      return;
    case TEditorCommand::Home:
      engine->MoveHome(action.ByWord, action.Extend, action.Column);
      return;
    case TEditorCommand::End:
      engine->MoveEnd(action.ByWord, action.Extend, action.Column);
      return;
    case TEditorCommand::Undo:
      if (engine->Undo() && engine->Undo()->UndoCount() > 0)
        engine->Undo()->Undo();
      return;
    case TEditorCommand::Redo:
      if (engine->Undo() && engine->Undo()->RedoCount() > 0)
        engine->Undo()->Redo();
      return;
    case TEditorCommand::ToggleOverwrite:
      if (FAllowTypeOver) {
        engine->SetOverwrite(!engine->Overwrite());
        emit modeChanged();
      }
      return;
    case TEditorCommand::Copy:
      engine->CopyToClipboard(false);
      return;
    case TEditorCommand::CopyAppend:
      engine->CopyToClipboard(true);
      return;
    case TEditorCommand::SelectAll:
      engine->SelectAll();
      return;
    case TEditorCommand::SetBlockAnchor:
      engine->SetBlockAnchor();
      return;
    case TEditorCommand::SelectFromAnchor:
      engine->SelectFromAnchor(false);
      return;
    case TEditorCommand::FocusNext:
    case TEditorCommand::FocusPrevious:
      focusNextPrevChild(action.Command == TEditorCommand::FocusNext);
      return;
    default:
      RunEditCommand(action);
      return;
  }
}

void TQvEditorView::RunEditCommand(const TKeyAction& action) {
  TQvEditorText* engine = TextEngine();
  if (!engine)
    return;
  if (DeleteEffect(action.Command, engine->HasSelection(), engine->HasOption(editPersistentSelection)) ==
      TDeleteEffect::DeleteSelection) {
    engine->DeleteSelection();
    return;
  }
  switch (action.Command) {
    case TEditorCommand::Backspace:
      engine->Backspace();
      break;
    case TEditorCommand::DeleteToWordStart:
      engine->DeleteToWordStart();
      break;
    case TEditorCommand::DeleteToLineStart:
      engine->DeleteToLineStart();
      break;
    case TEditorCommand::DeleteChar:
      engine->DeleteChar();
      break;
    case TEditorCommand::DeleteSelectionOrWordEnd:
      engine->DeleteToWordEnd();
      break;
    case TEditorCommand::DeleteToLineEnd:
      engine->DeleteToLineEnd();
      break;
    case TEditorCommand::Cut:
      engine->CutToClipboard(false);
      break;
    case TEditorCommand::CutAppend:
      engine->CutToClipboard(true);
      break;
    case TEditorCommand::Paste:
      engine->Paste(false);
      break;
    case TEditorCommand::PasteSwap:
      engine->Paste(true);
      break;
    case TEditorCommand::NewLine:
      engine->NewLine();
      break;
    case TEditorCommand::PageBreak:
      engine->InsertPageBreak();
      break;
    case TEditorCommand::Tab:
      engine->TabKey(action.Shift);
      break;
    case TEditorCommand::DeleteLine:
      engine->DeleteLine();
      break;
    case TEditorCommand::DuplicateLine:
      engine->DuplicateLine();
      break;
    case TEditorCommand::DuplicateSelection:
      engine->DuplicateSelection(engine->GetCaretPos());
      break;
    case TEditorCommand::MoveSelection:
      engine->MoveSelectionTo(engine->GetCaretPos());
      break;
    default:
      break;
  }
}

}  // namespace velmora::editor::qt

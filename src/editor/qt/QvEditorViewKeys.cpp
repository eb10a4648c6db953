// The editor view's keys: Qt's key events mapped to the key table's commands and to typing, which run on
// the engine, and the keys the view takes from the window's shortcuts.
#include <QKeyEvent>

#include "editor/EditorCommands.h"
#include "editor/qt/QtKeys.h"
#include "editor/qt/QvEditorView.h"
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
  if (Engine())
    TypeCodePoints(*Engine(), text.toStdU32String());
}

void TQvEditorView::RunCommand(const TKeyAction& action) {
  if (!Engine())
    return;
  const TCommandSettings settings{FScrollCaretMode != TScrollCaretMode::Never, FAllowTypeOver};
  switch (RunEditorCommand(*Engine(), action, settings)) {
    case TViewRequest::None:
      break;
    case TViewRequest::ModeChanged:
      emit modeChanged();
      break;
    case TViewRequest::FocusNext:
    case TViewRequest::FocusPrevious:
      focusNextPrevChild(action.Command == TEditorCommand::FocusNext);
      break;
  }
}

}  // namespace velmora::editor::qt

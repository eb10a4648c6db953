// The editor view's key table.
#include "editor/EditorKeyTable.h"

#include "platform/VirtualKeys.h"

namespace velmora::editor {

namespace vk = platform::vk;
using platform::kShortCutAlt;
using platform::kShortCutCtrl;
using platform::kShortCutShift;
using platform::TShortCut;

// The order matches TEditorShortcut, so entry scUndo is Ctrl+Z and scMoveSelection is Ctrl+M.
TEditorShortcuts DefaultEditorShortcuts() {
  constexpr TShortCut ctrl = kShortCutCtrl;
  constexpr TShortCut ctrlShift = kShortCutCtrl | kShortCutShift;
  return {ctrl | 'Z',      ctrl | 'R',      ctrl | 'X',      ctrlShift | 'X', ctrl | 'C',
          ctrlShift | 'C', ctrl | 'V',      ctrlShift | 'V', ctrl | 'A',      ctrl | 'Y',
          ctrlShift | 'Y', ctrlShift | 'B', ctrlShift | 'E', ctrl | 'D',      ctrl | 'M'};
}

namespace {

TKeyAction Command(TEditorCommand command) {
  return TKeyAction{command};
}

// The flags fill TKeyAction in order: Ctrl sets ByWord, Shift sets Extend and Alt sets Column,
// while the Tab Shift flag stays false.
TKeyAction Movement(TEditorCommand command, bool ctrl, bool shift, bool alt) {
  return TKeyAction{command, ctrl, shift, alt};
}

// The index of a matching entry in Shortcuts picks its command here, so this array and
// TEditorShortcut must keep the same order.
constexpr TEditorCommand kShortcutCommands[kEditorShortcutCount] = {
    TEditorCommand::Undo,
    TEditorCommand::Redo,
    TEditorCommand::Cut,
    TEditorCommand::CutAppend,
    TEditorCommand::Copy,
    TEditorCommand::CopyAppend,
    TEditorCommand::Paste,
    TEditorCommand::PasteSwap,
    TEditorCommand::SelectAll,
    TEditorCommand::DeleteLine,
    TEditorCommand::DuplicateLine,
    TEditorCommand::SetBlockAnchor,
    TEditorCommand::SelectFromAnchor,
    TEditorCommand::DuplicateSelection,
    TEditorCommand::MoveSelection,
};

}  // namespace

TKeyAction EditorKeyAction(TShortCut key, const TKeySettings& settings) {
  // ShortCutKey takes the virtual key out of the code; the three modifiers are read from their
  // bits.
  const uint8_t code = platform::ShortCutKey(key);
  const bool shift = (key & kShortCutShift) != 0;
  const bool ctrl = (key & kShortCutCtrl) != 0;
  const bool alt = (key & kShortCutAlt) != 0;

  switch (code) {
    case vk::Left:
      return Movement(TEditorCommand::MoveLeft, ctrl, shift, alt);
    case vk::Right:
      return Movement(TEditorCommand::MoveRight, ctrl, shift, alt);
    case vk::Up:
      // Ctrl turns vertical moves into scrolls, and ByWord is passed false. Ctrl+Shift+Up gives
      // ScrollLineUp with Extend set.
      return Movement(ctrl ? TEditorCommand::ScrollLineUp : TEditorCommand::MoveUp, false, shift, alt);
    case vk::Down:
      return Movement(ctrl ? TEditorCommand::ScrollLineDown : TEditorCommand::MoveDown, false, shift, alt);
    case vk::Prior:
      return Movement(ctrl ? TEditorCommand::ScrollPageUp : TEditorCommand::PageUp, false, shift, alt);
    case vk::Next:
      return Movement(ctrl ? TEditorCommand::ScrollPageDown : TEditorCommand::PageDown, false, shift, alt);
    case vk::Home:
      return Movement(TEditorCommand::Home, ctrl, shift, alt);
    case vk::End:
      return Movement(TEditorCommand::End, ctrl, shift, alt);
    case vk::Back:
      // Alt+Backspace undoes and Alt+Shift+Backspace redoes. Ctrl+Alt+Backspace falls to the Ctrl
      // branch and deletes to the word or line start.
      if (alt && !ctrl)
        return Command(shift ? TEditorCommand::Redo : TEditorCommand::Undo);
      if (ctrl)
        return Command(shift ? TEditorCommand::DeleteToLineStart : TEditorCommand::DeleteToWordStart);
      return Command(TEditorCommand::Backspace);
    default:
      break;
  }
  // Everything else with Alt alone is the form's.
  if (alt && !ctrl)
    return {};

  // Keys reach this switch only without Alt, or with Ctrl and Alt together.
  switch (code) {
    case vk::Delete:
      if (ctrl)
        return Command(shift ? TEditorCommand::DeleteToLineEnd : TEditorCommand::DeleteSelectionOrWordEnd);
      // Shift+Delete cuts; a plain Delete deletes a character.
      return Command(shift ? TEditorCommand::Cut : TEditorCommand::DeleteChar);
    case vk::Insert:
      // Ctrl+Insert copies, Shift+Insert pastes and a plain Insert toggles overwrite;
      // Ctrl+Shift+Insert gives no command.
      if (ctrl && !shift)
        return Command(TEditorCommand::Copy);
      if (shift && !ctrl)
        return Command(TEditorCommand::Paste);
      if (!ctrl && !shift)
        return Command(TEditorCommand::ToggleOverwrite);
      return {};
    case vk::Return:
      // Without WantReturns only a plain Enter is left to the form; Shift+Enter still gives a new
      // line and Ctrl+Enter a page break.
      if (!settings.WantReturns && !shift && !ctrl)
        return {};
      return Command(ctrl ? TEditorCommand::PageBreak : TEditorCommand::NewLine);
    case vk::Tab:
      // When the editor takes plain Tab, Ctrl+Tab moves the focus instead. When it does not,
      // Ctrl+Tab indents, and Shift with it outdents.
      if (ctrl) {
        if (settings.WantTabs)
          return Command(shift ? TEditorCommand::FocusPrevious : TEditorCommand::FocusNext);
        return TKeyAction{TEditorCommand::Tab, false, false, false, shift};
      }
      if (!settings.WantTabs)
        return {};
      return TKeyAction{TEditorCommand::Tab, false, false, false, shift};
    default:
      break;
  }

  // Only the modifier bits and the key's low byte take part in the comparison with the configured
  // shortcuts.
  const TShortCut pressed = static_cast<TShortCut>(key & (platform::kShortCutModifiers | 0xFF));
  for (size_t index = 0; index < settings.Shortcuts.size(); ++index)
    if (settings.Shortcuts[index] != 0 && settings.Shortcuts[index] == pressed)
      return Command(kShortcutCommands[index]);
  return {};
}

bool EditorWantsKey(TShortCut key, const TKeySettings& settings) {
  // The whole table is run, and only whether a command came back counts.
  return EditorKeyAction(key, settings).Command != TEditorCommand::None;
}

TDeleteEffect DeleteEffect(TEditorCommand command, bool hasSelection, bool persistentSelection) {
  // With no selection, every command keeps its own meaning.
  if (!hasSelection)
    return TDeleteEffect::AsCommand;
  switch (command) {
    case TEditorCommand::Backspace:
    case TEditorCommand::DeleteToWordStart:
    case TEditorCommand::DeleteToLineStart:
    case TEditorCommand::DeleteChar:
      // A persistent selection survives Backspace and Delete: Delete with a persistent selection
      // runs as DeleteChar rather than deleting the block.
      return persistentSelection ? TDeleteEffect::AsCommand : TDeleteEffect::DeleteSelection;
    case TEditorCommand::DeleteSelectionOrWordEnd:
      // Ctrl+Delete deletes a selection even when it is persistent.
      return TDeleteEffect::DeleteSelection;
    default:
      return TDeleteEffect::AsCommand;
  }
}

}  // namespace velmora::editor

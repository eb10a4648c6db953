// Which editor command a key press means: the fixed keys of the editor view, the configurable Ctrl
// shortcuts, and the WantReturns and WantTabs rules. Plain C++: the widget only translates Qt's key
// events into shortcut codes and runs the command.
#pragma once

#include <array>
#include <cstdint>

#include "platform/ShortCut.h"

namespace velmora::editor {

enum class TEditorCommand : uint8_t {
  None,  // not the editor's: the key is left to the form
  MoveLeft,
  MoveRight,
  MoveUp,
  MoveDown,
  ScrollLineUp,  // scroll one line, then pull the caret into view
  ScrollLineDown,
  PageUp,  // move by a page and scroll with it
  PageDown,
  ScrollPageUp,  // scroll a page, then pull the caret into view
  ScrollPageDown,
  Home,  // line start; to the text start with ByWord (Ctrl)
  End,
  Backspace,
  DeleteToWordStart,
  DeleteToLineStart,
  DeleteChar,
  DeleteSelectionOrWordEnd,
  DeleteToLineEnd,
  Undo,
  Redo,
  ToggleOverwrite,
  Cut,
  CutAppend,
  Copy,
  CopyAppend,
  Paste,
  PasteSwap,
  NewLine,
  PageBreak,
  Tab,  // TabKey; Shift outdents
  FocusNext,
  FocusPrevious,
  SelectAll,
  DeleteLine,
  DuplicateLine,
  SetBlockAnchor,
  SelectFromAnchor,
  DuplicateSelection,
  MoveSelection,
};

// What a key press asks for. The movement flags: ByWord (Ctrl), Extend (Shift extends the selection),
// Column (Alt: a column selection).
struct TKeyAction {
  TEditorCommand Command = TEditorCommand::None;
  bool ByWord = false;
  bool Extend = false;
  bool Column = false;
  bool Shift = false;  // for Tab: outdent

  bool operator==(const TKeyAction&) const = default;
};

// The fifteen configurable shortcuts, in this order.
enum TEditorShortcut : uint8_t {
  scUndo,
  scRedo,
  scCut,
  scCutAppend,
  scCopy,
  scCopyAppend,
  scPaste,
  scPasteSwap,
  scSelectAll,
  scDeleteLine,
  scDuplicateLine,
  scSetBlockAnchor,
  scSelectFromAnchor,
  scDuplicateSelection,
  scMoveSelection,
  kEditorShortcutCount,
};

using TEditorShortcuts = std::array<platform::TShortCut, kEditorShortcutCount>;

// Ctrl+Z, Ctrl+R, Ctrl+X, Ctrl+Shift+X, Ctrl+C, Ctrl+Shift+C, Ctrl+V, Ctrl+Shift+V, Ctrl+A, Ctrl+Y,
// Ctrl+Shift+Y, Ctrl+Shift+B, Ctrl+Shift+E, Ctrl+D, Ctrl+M.
TEditorShortcuts DefaultEditorShortcuts();

struct TKeySettings {
  bool WantReturns = true;
  bool WantTabs = true;
  TEditorShortcuts Shortcuts = DefaultEditorShortcuts();
};

// The command of Key, a shortcut code (virtual key plus the modifier bits). Keys with Alt and without Ctrl
// are the form's (its menu accelerators), except the movement keys, which Alt turns into column
// selections, and Backspace, which undoes (Alt+Shift: redoes). The fixed keys come first; the
// configurable shortcuts are compared after them.
TKeyAction EditorKeyAction(platform::TShortCut key, const TKeySettings& settings);

// Without WantReturns a plain Enter belongs to the form (its default button); without WantTabs so does a
// plain Tab or Shift+Tab (the focus chain). The widget asks this to know whether to take the key at all.
bool EditorWantsKey(platform::TShortCut key, const TKeySettings& settings);

// What Backspace and Delete do when a selection exists: a selection that is not persistent is deleted
// instead of the character (Ctrl+Delete deletes any selection). The other commands come back unchanged.
enum class TDeleteEffect : uint8_t { AsCommand, DeleteSelection };
TDeleteEffect DeleteEffect(TEditorCommand command, bool hasSelection, bool persistentSelection);

}  // namespace velmora::editor

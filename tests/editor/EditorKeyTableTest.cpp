// The key table: which command each key asks for, with and without WantReturns and WantTabs, and the
// configurable shortcuts.
#include <gtest/gtest.h>

#include "editor/EditorKeyTable.h"
#include "platform/VirtualKeys.h"

namespace velmora::editor {
namespace {

namespace vk = platform::vk;
using platform::kShortCutAlt;
using platform::kShortCutCtrl;
using platform::kShortCutShift;
using C = TEditorCommand;

// Short names for the modifier bits, so a row's key reads as written: a TShortCut is the modifiers
// ORed with a virtual key or an upper-case ASCII letter.
constexpr platform::TShortCut Shift = kShortCutShift;
constexpr platform::TShortCut Ctrl = kShortCutCtrl;
constexpr platform::TShortCut Alt = kShortCutAlt;

// One row of the table: the key, the two settings that decide whether Return and Tab stay with the
// form, and the action expected. Name only feeds SCOPED_TRACE, so a failing row can be told apart
// from the others.
struct TKeyCase {
  const char* Name;
  platform::TShortCut Key;
  bool WantReturns;
  bool WantTabs;
  // Rows fill this positionally, e.g. {C::MoveRight, true, true} sets the command and the next two
  // fields and leaves the rest at their defaults. An empty {} is a value-initialised action, which
  // a row expects when the key is not the editor's at all.
  TKeyAction Expected;
};

// A fault in a key found later gets a row here, not a new test.
const TKeyCase kKeyCases[] = {
    {"Left", vk::Left, true, true, {C::MoveLeft}},
    {"Ctrl+Shift+Right extends by word", Ctrl | Shift | vk::Right, true, true, {C::MoveRight, true, true}},
    {"Alt+Shift+Down selects a column", Alt | Shift | vk::Down, true, true, {C::MoveDown, false, true, true}},
    {"Ctrl+Up scrolls a line", Ctrl | vk::Up, true, true, {C::ScrollLineUp}},
    {"Page Down", vk::Next, true, true, {C::PageDown}},
    {"Ctrl+Page Up scrolls a page", Ctrl | vk::Prior, true, true, {C::ScrollPageUp}},
    {"Ctrl+Home goes to the text start", Ctrl | vk::Home, true, true, {C::Home, true}},
    {"Shift+End", Shift | vk::End, true, true, {C::End, false, true}},
    {"Backspace", vk::Back, true, true, {C::Backspace}},
    {"Ctrl+Backspace", Ctrl | vk::Back, true, true, {C::DeleteToWordStart}},
    {"Ctrl+Shift+Backspace", Ctrl | Shift | vk::Back, true, true, {C::DeleteToLineStart}},
    {"Alt+Backspace undoes", Alt | vk::Back, true, true, {C::Undo}},
    {"Alt+Shift+Backspace redoes", Alt | Shift | vk::Back, true, true, {C::Redo}},
    {"Delete", vk::Delete, true, true, {C::DeleteChar}},
    {"Shift+Delete cuts", Shift | vk::Delete, true, true, {C::Cut}},
    {"Ctrl+Delete", Ctrl | vk::Delete, true, true, {C::DeleteSelectionOrWordEnd}},
    {"Ctrl+Shift+Delete", Ctrl | Shift | vk::Delete, true, true, {C::DeleteToLineEnd}},
    {"Insert", vk::Insert, true, true, {C::ToggleOverwrite}},
    {"Ctrl+Insert copies", Ctrl | vk::Insert, true, true, {C::Copy}},
    {"Shift+Insert pastes", Shift | vk::Insert, true, true, {C::Paste}},
    {"Enter", vk::Return, true, true, {C::NewLine}},
    {"Ctrl+Enter", Ctrl | vk::Return, true, true, {C::PageBreak}},
    {"Enter without WantReturns is the form's", vk::Return, false, true, {}},
    {"Shift+Enter without WantReturns", Shift | vk::Return, false, true, {C::NewLine}},
    {"Ctrl+Enter without WantReturns", Ctrl | vk::Return, false, true, {C::PageBreak}},
    {"Ctrl+Shift+Enter without WantReturns", Ctrl | Shift | vk::Return, false, true, {C::PageBreak}},
    {"Tab", vk::Tab, true, true, {C::Tab}},
    {"Shift+Tab outdents", Shift | vk::Tab, true, true, {C::Tab, false, false, false, true}},
    {"Ctrl+Tab moves the focus", Ctrl | vk::Tab, true, true, {C::FocusNext}},
    {"Ctrl+Shift+Tab moves the focus back", Ctrl | Shift | vk::Tab, true, true, {C::FocusPrevious}},
    {"Tab without WantTabs is the form's", vk::Tab, true, false, {}},
    {"Ctrl+Tab without WantTabs is a Tab", Ctrl | vk::Tab, true, false, {C::Tab}},
    {"Ctrl+Z", Ctrl | 'Z', true, true, {C::Undo}},
    {"Ctrl+R", Ctrl | 'R', true, true, {C::Redo}},
    {"Ctrl+Shift+X appends a cut", Ctrl | Shift | 'X', true, true, {C::CutAppend}},
    {"Ctrl+Shift+C appends a copy", Ctrl | Shift | 'C', true, true, {C::CopyAppend}},
    {"Ctrl+Shift+V swaps", Ctrl | Shift | 'V', true, true, {C::PasteSwap}},
    {"Ctrl+A", Ctrl | 'A', true, true, {C::SelectAll}},
    {"Ctrl+Y", Ctrl | 'Y', true, true, {C::DeleteLine}},
    {"Ctrl+Shift+Y", Ctrl | Shift | 'Y', true, true, {C::DuplicateLine}},
    {"Ctrl+Shift+B", Ctrl | Shift | 'B', true, true, {C::SetBlockAnchor}},
    {"Ctrl+Shift+E", Ctrl | Shift | 'E', true, true, {C::SelectFromAnchor}},
    {"Ctrl+D", Ctrl | 'D', true, true, {C::DuplicateSelection}},
    {"Ctrl+M", Ctrl | 'M', true, true, {C::MoveSelection}},
    {"Alt+X is the form's menu key", Alt | 'X', true, true, {}},
    {"Alt+Delete is the form's", Alt | vk::Delete, true, true, {}},
    {"Ctrl+Q is nobody's shortcut", Ctrl | 'Q', true, true, {}},
    {"a plain letter is typed, not a command", 'X', true, true, {}},
};

// Each row starts from default TKeySettings with only WantReturns and WantTabs changed, so the
// default shortcuts are in force for every row.
TEST(EditorKeyTable, MapsEachKeyToItsCommand) {
  for (const TKeyCase& row : kKeyCases) {
    // Any failure inside this iteration is reported with the row's name.
    SCOPED_TRACE(row.Name);
    TKeySettings settings;
    settings.WantReturns = row.WantReturns;
    settings.WantTabs = row.WantTabs;
    const TKeyAction action = EditorKeyAction(row.Key, settings);
    // Comparing the command first gives a readable message when only the command is wrong; the
    // whole-action comparison below then also checks the flags that follow it.
    EXPECT_EQ(action.Command, row.Expected.Command);
    EXPECT_EQ(action, row.Expected);
  }
}

// An entry in settings.Shortcuts both adds its key and takes the default key away, and 0 leaves
// the command with no key.
TEST(EditorKeyTable, ConfiguredShortcutsReplaceTheDefaults) {
  TKeySettings settings;
  settings.Shortcuts[scUndo] = Ctrl | Shift | 'U';
  settings.Shortcuts[scRedo] = 0;  // no key at all
  EXPECT_EQ(EditorKeyAction(Ctrl | Shift | 'U', settings).Command, C::Undo);
  EXPECT_EQ(EditorKeyAction(Ctrl | 'Z', settings).Command, C::None);
  // Redo's shortcut was set to 0, so Ctrl+R no longer reaches it and maps to no command.
  EXPECT_EQ(EditorKeyAction(Ctrl | 'R', settings).Command, C::None);
  // A shortcut on a fixed key does not take it over: the fixed keys are compared first.
  settings.Shortcuts[scSelectAll] = Ctrl | vk::Insert;
  EXPECT_EQ(EditorKeyAction(Ctrl | vk::Insert, settings).Command, C::Copy);
}

// DeleteEffect decides whether a deleting command removes the selection instead of doing its own
// deletion. Backspace, DeleteChar and DeleteToWordStart do so only when there is a selection and
// it is not persistent. DeleteSelectionOrWordEnd also deletes a persistent selection.
// DeleteToLineEnd and NewLine act as commands even with a selection.
TEST(EditorKeyTable, DeletingKeysDeleteANonPersistentSelection) {
  struct TRow {
    C Command;
    bool HasSelection;
    bool Persistent;
    TDeleteEffect Expected;
  };
  const TRow rows[] = {
      {C::Backspace, true, false, TDeleteEffect::DeleteSelection},
      {C::Backspace, true, true, TDeleteEffect::AsCommand},
      {C::Backspace, false, false, TDeleteEffect::AsCommand},
      {C::DeleteChar, true, false, TDeleteEffect::DeleteSelection},
      {C::DeleteToWordStart, true, false, TDeleteEffect::DeleteSelection},
      {C::DeleteSelectionOrWordEnd, true, true, TDeleteEffect::DeleteSelection},
      {C::DeleteSelectionOrWordEnd, false, false, TDeleteEffect::AsCommand},
      {C::DeleteToLineEnd, true, false, TDeleteEffect::AsCommand},
      {C::NewLine, true, false, TDeleteEffect::AsCommand},
  };
  for (const TRow& row : rows) {
    // The command is traced as its integer value, since the trace needs a printable value.
    SCOPED_TRACE(static_cast<int>(row.Command));
    EXPECT_EQ(DeleteEffect(row.Command, row.HasSelection, row.Persistent), row.Expected);
  }
}

}  // namespace
}  // namespace velmora::editor

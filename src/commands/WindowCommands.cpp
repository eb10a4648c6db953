#include "commands/WindowCommands.h"

namespace velmora::commands {

void TWindowCommands::RegisterWith(TCommandDispatcher& dispatcher) {
  dispatcher.Register(TActionId::Main, [this] { ToggleMain(); });
  dispatcher.Register(TActionId::TrayMain, [this] { TrayMain(); });
  dispatcher.Register(TActionId::TrayRestore, [this] { Restore(); });
  dispatcher.Register(TActionId::FocusEditor, [this] { FocusEditor(); });
  dispatcher.Register(TActionId::FocusTree, [this] { FocusClipTree(); });
  dispatcher.Register(TActionId::AlwaysVisible, [this] { ToggleAlwaysVisible(); });
  dispatcher.Register(TActionId::WordWrap, [this] { ToggleWordWrap(); });
  dispatcher.Register(TActionId::ReconnectClipboard, [this] { FWindow.RejoinClipboard(); });
  dispatcher.Register(TActionId::TrayExit, [this] { FWindow.ShutDown(); });
}

void TWindowCommands::SetVisibility(bool editor, bool tower) {
  FEditorVisible = editor;
  FTowerVisible = tower;
}

void TWindowCommands::Restore() {
  FWindow.ShowMainWindow(FEditorVisible);
  if (FEditorVisible && !FWindow.ModalShowing())
    FWindow.BringMainWindowToFront();
}

void TWindowCommands::FillState(TCommandState& state) const {
  state.EditorVisible = FEditorVisible;
  state.TowerVisible = FTowerVisible;
  state.AlwaysVisible = FAlwaysVisible;
  state.WordWrap = FPrefs.WordWrap;
  state.LiveSpell = FPrefs.LiveSpell;
}

void TWindowCommands::ApplicationDeactivated() {
  if (FAlwaysVisible && !FWindow.ModalShowing() && !FKeptAbove) {
    FKeptAbove = true;
    FWindow.SetKeptAbove(true);
  }
}

void TWindowCommands::ApplicationActivated() {
  if (FKeptAbove) {
    FKeptAbove = false;
    FWindow.SetKeptAbove(false);
  }
}

void TWindowCommands::ToggleMain() {
  SetVisibility(!FEditorVisible, FTowerVisible);
  Restore();
  if (FEditorVisible)
    FWindow.FocusEditor();
}

void TWindowCommands::TrayMain() {
  SetVisibility(true, false);
  Restore();
  FWindow.FocusEditor();
}

void TWindowCommands::FocusEditor() {
  // With the main window out of use, Velmora Editor shows it and comes back here.
  if (!FEditorVisible) {
    ToggleMain();
    return;
  }
  FWindow.FocusEditor();
}

void TWindowCommands::FocusClipTree() {
  FWindow.FocusClipTree();
}

void TWindowCommands::ToggleAlwaysVisible() {
  FAlwaysVisible = !FAlwaysVisible;
  // Switched off while the window is held above the others: it is a normal window again at once.
  if (!FAlwaysVisible)
    ApplicationActivated();
}

void TWindowCommands::ToggleWordWrap() {
  FPrefs.WordWrap = !FPrefs.WordWrap;
  FWindow.ApplyWordWrap(FPrefs.WordWrap);
}

}  // namespace velmora::commands

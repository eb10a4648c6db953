#include "commands/WindowCommands.h"

namespace velmora::commands {

void TWindowCommands::RegisterWith(TCommandDispatcher& dispatcher) {
  dispatcher.Register(TActionId::Main, [this] { ToggleMain(); });
  dispatcher.Register(TActionId::Tower, [this] { ToggleTower(); });
  dispatcher.Register(TActionId::TrayMain, [this] { TrayMain(); });
  dispatcher.Register(TActionId::TrayTower, [this] { TrayTower(); });
  dispatcher.Register(TActionId::TrayRestore, [this] { Restore(); });
  dispatcher.Register(TActionId::FocusEditor, [this] { FocusEditor(); });
  dispatcher.Register(TActionId::FocusTree, [this] { FocusClipTree(); });
  dispatcher.Register(TActionId::AlwaysVisible, [this] { ToggleAlwaysVisible(); });
  dispatcher.Register(TActionId::WordWrap, [this] { ToggleWordWrap(); });
  dispatcher.Register(TActionId::ReconnectClipboard, [this] { FWindow.RejoinClipboard(); });
  dispatcher.Register(TActionId::TrayExit, [this] { FWindow.ShutDown(); });
}

void TWindowCommands::SetVisibility(bool editor, bool tower) {
  // Without any window in use the program could only be reached through the tray menu.
  if (!editor && !tower)
    editor = true;
  if (editor == FEditorVisible && tower == FTowerVisible)
    return;
  if (tower && !FTowerVisible) {
    if (!FTower.TowerExists())
      FTower.CreateTower();
    // Set first: the page switch handling that lends the list asks whether the Tower is in use.
    FTowerVisible = true;
    FTower.LendActivePage();
  } else if (!tower && FTowerVisible) {
    FTower.TakeActivePageBack();
  }
  FEditorVisible = editor;
  FTowerVisible = tower;
}

void TWindowCommands::Restore() {
  FWindow.ShowMainWindow(FEditorVisible);
  const bool tower = FTower.TowerExists();
  if (tower)
    FTower.ShowTower(FTowerVisible);
  // The main window ends up in front of the Tower.
  if (!FWindow.ModalShowing()) {
    if (tower && FTowerVisible)
      FTower.BringTowerToFront();
    if (FEditorVisible)
      FWindow.BringMainWindowToFront();
  }
  FTower.RestoreApplication();
  if (FFocusOnRestore != TProgramForm::None) {
    if (FTower.FormVisible(FFocusOnRestore))
      FTower.FocusForm(FFocusOnRestore);
    FFocusOnRestore = TProgramForm::None;
  }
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

void TWindowCommands::ToggleTower() {
  SetVisibility(FEditorVisible, !FTowerVisible);
  Restore();
  if (FTowerVisible)
    FocusClipTree();
}

void TWindowCommands::TrayMain() {
  SetVisibility(true, false);
  Restore();
  FWindow.FocusEditor();
}

void TWindowCommands::TrayTower() {
  SetVisibility(false, true);
  Restore();
  FocusClipTree();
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
  // The Tower hosts the active page's list or tree while it is in use.
  if (FTowerVisible)
    FTower.FocusTowerClipTree();
  else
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

// The commands about the program's windows and its toggles: which of the main window and the Tower are in
// use, restore, the focus commands, Always Visible, word wrap, reconnecting to the clipboard and Shut Down.
// Holds the state they share: which windows are in use, which one gets the focus at the next restore, and
// whether Always Visible is on.
#pragma once

#include "commands/CommandDispatcher.h"
#include "commands/CommandWindow.h"
#include "commands/TowerWindow.h"
#include "shell/VelmoraPrefs.h"

namespace velmora::commands {

class TWindowCommands {
 public:
  // Prefs, Window and Tower must outlive the object.
  TWindowCommands(shell::TVelmoraPrefs& prefs, TCommandWindow& window, TTowerWindow& tower)
      : FPrefs(prefs), FWindow(window), FTower(tower) {}

  // Registers the handlers of the commands above.
  void RegisterWith(TCommandDispatcher& dispatcher);

  bool EditorVisible() const { return FEditorVisible; }
  bool TowerVisible() const { return FTowerVisible; }
  bool AlwaysVisible() const { return FAlwaysVisible; }
  TProgramForm FocusOnRestore() const { return FFocusOnRestore; }
  // Records which windows are to be shown and moves the active page's list or tree to the Tower or back
  // (making the Tower on its first use); shows or hides nothing itself. Nothing happens when the mode is
  // unchanged. At least one window stays in use: neither asked for gives the main window.
  void SetVisibility(bool editor, bool tower);
  // Shows each window exactly when it is in use, brings the Tower and then the main window to the front
  // (not while a modal box is open), and gives the focus to the window that asked for it when it was
  // closed or minimised.
  void Restore();
  // The user closed or minimised Form: it gets the focus back at the next restore.
  void FormHidden(TProgramForm form) { FFocusOnRestore = form; }
  // Fills the parts of the snapshot this object knows: windows, Always Visible, word wrap, live spell.
  void FillState(TCommandState& state) const;

  // The program lost the focus to another program, or got it back: with Always Visible on (and no modal
  // box open) the main window stays above the others meanwhile.
  void ApplicationDeactivated();
  void ApplicationActivated();

  // The handlers, also run directly (the tray icon's click restores).
  void ToggleMain();
  void ToggleTower();
  void TrayMain();
  void TrayTower();
  void FocusEditor();
  void FocusClipTree();
  void ToggleAlwaysVisible();
  void ToggleWordWrap();

 private:
  shell::TVelmoraPrefs& FPrefs;
  TCommandWindow& FWindow;
  TTowerWindow& FTower;
  bool FEditorVisible = true;
  bool FTowerVisible = false;
  TProgramForm FFocusOnRestore = TProgramForm::None;
  bool FAlwaysVisible = false;
  bool FKeptAbove = false;
};

}  // namespace velmora::commands

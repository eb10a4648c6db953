// The commands about the program's windows and its toggles: show or hide the main window, restore, the
// focus commands, Always Visible, word wrap, reconnecting to the clipboard and Shut Down. Holds the state
// they share: which windows are in use and whether Always Visible is on.
#pragma once

#include "commands/CommandDispatcher.h"
#include "commands/CommandWindow.h"
#include "shell/VelmoraPrefs.h"

namespace velmora::commands {

class TWindowCommands {
 public:
  // Prefs and Window must outlive the object.
  TWindowCommands(shell::TVelmoraPrefs& prefs, TCommandWindow& window) : FPrefs(prefs), FWindow(window) {}

  // Registers the handlers of the commands above.
  void RegisterWith(TCommandDispatcher& dispatcher);

  bool EditorVisible() const { return FEditorVisible; }
  bool TowerVisible() const { return FTowerVisible; }
  bool AlwaysVisible() const { return FAlwaysVisible; }
  // Records which windows are to be shown; shows or hides nothing itself.
  void SetVisibility(bool editor, bool tower);
  // Shows the main window exactly when it is in use and brings it to the front (not while a modal box is
  // open).
  void Restore();
  // Fills the parts of the snapshot this object knows: windows, Always Visible, word wrap, live spell.
  void FillState(TCommandState& state) const;

  // The program lost the focus to another program, or got it back: with Always Visible on (and no modal
  // box open) the main window stays above the others meanwhile.
  void ApplicationDeactivated();
  void ApplicationActivated();

  // The handlers, also run directly (the tray icon's click restores).
  void ToggleMain();
  void TrayMain();
  void FocusEditor();
  void FocusClipTree();
  void ToggleAlwaysVisible();
  void ToggleWordWrap();

 private:
  shell::TVelmoraPrefs& FPrefs;
  TCommandWindow& FWindow;
  bool FEditorVisible = true;
  bool FTowerVisible = false;
  bool FAlwaysVisible = false;
  bool FKeptAbove = false;
};

}  // namespace velmora::commands

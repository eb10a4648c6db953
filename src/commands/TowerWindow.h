// What the window commands ask of the Tower window, the narrow second window that shows the page list and
// the active page's list or tree (lent by the main window) beside other applications. The Qt main window
// implements it; tests implement it with a recorder.
#pragma once

#include <cstdint>

namespace velmora::commands {

// One of the program's two windows; None where no window is meant.
enum class TProgramForm : uint8_t { None, Main, Tower };

class TTowerWindow {
 public:
  virtual ~TTowerWindow() = default;

  virtual bool TowerExists() const = 0;
  // Makes the Tower window, hidden. Called once, when the Tower is first used.
  virtual void CreateTower() = 0;
  // The active page lends its list or tree to the Tower, whose page list and search box follow the main
  // window; or the main window takes the list or tree back.
  virtual void LendActivePage() = 0;
  virtual void TakeActivePageBack() = 0;
  // Shows or hides the existing Tower; showing returns a minimised Tower to its normal state.
  virtual void ShowTower(bool show) = 0;
  virtual void BringTowerToFront() = 0;
  // The Tower takes the keyboard focus into its page list (on the Clipboard page) or the lent list or
  // tree.
  virtual void FocusTowerClipTree() = 0;
  // The program comes back from being minimised as a whole: a minimised Tower returns to normal.
  virtual void RestoreApplication() = 0;
  virtual bool FormVisible(TProgramForm form) const = 0;
  // Activates the window and gives it the focus.
  virtual void FocusForm(TProgramForm form) = 0;
};

}  // namespace velmora::commands

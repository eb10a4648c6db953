// What the paste modes ask of the program's windows: showing and hiding them, the caption and the tray
// icon of a mode, the messages, the clip shown on the active page and the VelType panels. The Qt main
// window implements it; tests implement it with a recorder.
#pragma once

#include <set>
#include <string>

#include "platform/WindowSystem.h"
#include "shell/PageList.h"

namespace velmora::model {
class TClip;
}

namespace velmora::commands {

class TClipPage;

// The tray icon's picture: the program's own, or that of the command whose mode is on.
enum class TPasteIcon { Program, VelPaste, VelType, SequencePasteUp, SequencePasteDown };

class TPasteWindow {
 public:
  virtual ~TPasteWindow() = default;

  // Shows the windows in use and brings them to the front (Restore).
  virtual void ShowProgram() = 0;
  // The main window is shown and not minimised.
  virtual bool MainWindowShown() const = 0;
  // Hides the program after a paste: the Tower window when it is the active form, else the main window.
  virtual void HideAfterPaste() = 0;
  // Always Visible is checked: the program is not hidden after a paste.
  virtual bool AlwaysVisible() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetTrayState(TPasteIcon icon, const std::string& toolTip) = 0;

  // A clip must be chosen first; the mode stays on.
  virtual void ShowChooseClipMessage(const std::string& text) = 0;
  // A tip about a hotkey pressed inside the program, with its help context.
  virtual void ShowTip(const std::string& text, int helpContext) = 0;
  // A paste that did not happen, or another problem the user must hear of.
  virtual void ShowProblem(const std::string& text) = 0;

  // The clip shown on the active page; null when none (or on the Clipboard page).
  virtual model::TClip* ActiveClip() = 0;
  virtual TClipPage* ActiveClipPage() = 0;
  virtual shell::TPageKind ActivePageKind() const = 0;
  // Makes the All Collections page the active one.
  virtual void ShowAllCollectionsPage() = 0;
  // The active page's tree shows its VelType panel starting with Text and lists the matching clips; the
  // panel gets the keyboard focus.
  virtual void EnterVelTypeOnActivePage(const std::string& text) = 0;
  // Every tree in VelType mode leaves it.
  virtual void LeaveVelTypeOnPages() = 0;
  // The program's own top-level windows and dialogs, which are never a paste target.
  virtual std::set<platform::TWindowId> OwnWindows() const = 0;
};

}  // namespace velmora::commands

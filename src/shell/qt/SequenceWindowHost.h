// The main window's side of SequencePaste: the armed direction shown in the caption, the tray's tooltip
// and the tray's icon (the picture of the armed command), and the active page whose clips are pasted.
// The window has no VelPaste or VelType mode of its own, so a sequence started here is only armed; the
// paste modes, which own the target window and the delivery, serve the hotkey presses.
#pragma once

#include <functional>

#include "commands/SequenceHost.h"

class QWidget;

namespace velmora::platform {
class TTrayIcon;
}

namespace velmora::shell::qt {

class TSequenceWindowHost final : public commands::TSequenceHost {
 public:
  // Window and Tray must outlive the object. ActivePage gives the active page (null on the Clipboard
  // page); Changed is told after every change of the armed direction (the commands' checks follow it).
  TSequenceWindowHost(QWidget& window, platform::TTrayIcon& tray,
                      std::function<commands::TClipPage*()> activePage, std::function<void()> changed);

  bool LeavePasteMode() override;
  void SendClipAndHide(model::TClip& clip) override;
  void SequenceArmChanged(commands::TSequenceArm arm) override;
  commands::TClipPage* SequencePage() override;

 private:
  QWidget& FWindow;
  platform::TTrayIcon& FTray;
  std::function<commands::TClipPage*()> FActivePage;
  std::function<void()> FChanged;
};

}  // namespace velmora::shell::qt

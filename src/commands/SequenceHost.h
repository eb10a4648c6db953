// What SequencePaste asks of the paste modes and the window when it is armed or disarmed.
#pragma once

namespace velmora::model {
class TClip;
}

namespace velmora::commands {

class TClipPage;

enum class TSequenceArm { Off, Up, Down };

class TSequenceHost {
 public:
  virtual ~TSequenceHost() = default;
  // Leaves VelPaste or VelType mode; true when one of them was on (the target window is known then).
  virtual bool LeavePasteMode() = 0;
  // Delivers Clip to the target window, then hides the program unless it was visible before the mode
  // began or Always Visible is on.
  virtual void SendClipAndHide(model::TClip& clip) = 0;
  // The armed direction changed: the caption, the tray tooltip and the tray icon follow it.
  virtual void SequenceArmChanged(TSequenceArm arm) = 0;
  // The page whose clips are pasted in sequence; null on the Clipboard page.
  virtual TClipPage* SequencePage() = 0;
};

}  // namespace velmora::commands

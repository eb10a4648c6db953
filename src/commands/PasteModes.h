// VelPaste and VelType: a hotkey pressed in another application remembers that application's window as
// the target and shows the program in a mode; choosing a clip there hides the program again and delivers
// the clip to the target. Also the double-click action on a clip, the bring-to-front hotkey, the tray's
// VelPaste and VelType for the last window of another application, and what SequencePaste asks of the
// modes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/CommandDispatcher.h"
#include "commands/CommandState.h"
#include "commands/PasteDelivery.h"
#include "commands/PasteWindow.h"
#include "commands/SequenceHost.h"
#include "platform/GlobalHotkeys.h"

namespace velmora::commands {

class TSequenceSource;

// The ids under which the program registers its global hotkeys.
namespace hotkey {
inline constexpr int Bring = 1, VelPaste = 2, VelType = 3, Capture = 4;
}

// The help context of the tips about hotkeys pressed inside the program.
inline constexpr int kHotkeyTipHelpContext = 4000;

// The caption and tray tooltip of the modes, with the target's title cut to 39 characters.
std::string VelPasteCaption(const std::string& title);
std::string VelTypeCaption(const std::string& title);
inline constexpr char kNormalCaption[] = "Velmora";

class TPasteModes final : public TSequenceHost {
 public:
  // Everything must outlive the object. OwnProcessId names this program's process (0: not checked).
  TPasteModes(TPasteWindow& window, platform::TWindowSystem& windows, platform::TGlobalHotkeys& hotkeys,
              TPasteDelivery& delivery, const shell::TVelmoraPrefs& prefs, uint32_t ownProcessId);

  // Set when SequencePaste is built; null: never armed.
  void SetSequence(TSequenceSource* sequence) { FSequence = sequence; }
  // Set when the automation service is built; null: no application is connected.
  void SetClients(TVelPasteClients* clients) {
    FClients = clients;
    FDelivery.SetClients(clients);
  }

  // Registers the hotkeys the preferences switch on, after releasing every grab of the program (so two
  // hotkeys can trade keys); the problems in words, one per hotkey that could not be registered.
  std::vector<std::string> UpdateHotkeys();
  // A hotkey of the program was pressed (the capture hotkey is not handled here).
  void HotkeyPressed(int id);
  // The press of hotkey Id would send keys to another application at once (SequencePaste is armed), so the
  // caller lets the user release the hotkey's key first.
  bool DeliversAtOnce(int id);

  void BeginVelPaste(platform::TWindowId window);
  void BeginVelType(platform::TWindowId window);
  void VelPasteClip(model::TClip* clip);
  void VelTypeClip(model::TClip* clip);
  void LeaveVelPaste();
  void LeaveVelType();
  // Esc in the main window: true when a mode was on; it is left, the target comes to the front and the
  // program hides as after a paste.
  bool Escape();
  // Double-click or Ctrl+Enter on a clip.
  void DoubleClickClip(model::TClip* clip);
  // "VelPaste Now": the active page's clip, in the mode that is on.
  void VelPasteNow();

  // The active window changed: it becomes the tray's target when it is another application's.
  void ActiveWindowChanged(platform::TWindowId window);
  // The tray's target exists and is shown, still as the window that was followed.
  bool FollowedWindowVisible();
  // "VelPaste into %s" or "VelType into %s" with the tray target's title; empty when it is not visible.
  std::string TrayHint(bool velType);

  // Registers the handlers of VelPaste Now and the tray's VelPaste and VelType.
  void RegisterWith(TCommandDispatcher& dispatcher);
  void FillState(TCommandState& state);

  bool VelPasteMode() const { return FVelPasteMode; }
  bool VelTypeMode() const { return FVelTypeMode; }
  bool WasVisible() const { return FWasVisible; }
  const TPasteTarget& Target() const { return FTarget; }
  const TPasteTarget& FollowedWindow() const { return FFollowed; }
  // The abbreviation typed last, shared by every page.
  const std::string& VelTypeText() const { return FVelTypeText; }
  void SetVelTypeText(std::string text) { FVelTypeText = std::move(text); }

  // TSequenceHost
  bool LeavePasteMode() override;
  void SendClipAndHide(model::TClip& clip) override;
  void SequenceArmChanged(TSequenceArm arm) override;
  TClipPage* SequencePage() override;

 private:
  TOwnWindows Own() const;
  // Window is one of the program's own (its windows, or any window of its process).
  bool IsOwn(const std::optional<platform::TWindowInfo>& window) const;
  void SetTarget(platform::TWindowId window);
  // Shows the program with the caption and tray icon of a mode; remembers whether it was visible unless a
  // mode was on already (then it is visible by the program's own doing).
  void ShowForMode(bool modeWasOn, const std::string& caption, TPasteIcon icon);
  bool SendClip(const model::TClip& clip);
  void HideUnlessVisibleBefore();
  void ShowNormalState();

  TPasteWindow& FWindow;
  platform::TWindowSystem& FWindows;
  platform::TGlobalHotkeys& FHotkeys;
  TPasteDelivery& FDelivery;
  const shell::TVelmoraPrefs& FPrefs;
  uint32_t FOwnProcessId;
  TSequenceSource* FSequence = nullptr;
  TVelPasteClients* FClients = nullptr;

  TPasteTarget FTarget;    // where the clip of the mode goes
  TPasteTarget FFollowed;  // the last window of another application (the tray's target)
  bool FWasVisible = false;
  bool FVelPasteMode = false;
  bool FVelTypeMode = false;
  std::string FVelTypeText;
};

}  // namespace velmora::commands

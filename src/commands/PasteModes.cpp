/*
 * Holds the VelPaste and VelType mode state between a hotkey press and the choice of a clip.
 * HotkeyPressed reads the active window; outside the program it calls BeginVelPaste or
 * BeginVelType, which snapshot that window into FTarget, show the program through ShowForMode and
 * set a mode flag. Choosing a clip through DoubleClickClip, VelPasteNow or a hotkey pressed inside
 * the program runs VelPasteClip or VelTypeClip, which leave the mode and hand FTarget to
 * TPasteDelivery. Separately, ActiveWindowChanged keeps FFollowed, which the tray commands and the
 * double-click send use as their target. Each Begin leaves the other mode first, so the two mode
 * flags are never set together.
 */
#include "commands/PasteModes.h"

#include "commands/SequencePaste.h"
#include "commands/SequenceSource.h"
#include "commands/VelPasteClients.h"
#include "exchange/ClipboardExt.h"
#include "model/Clip.h"
#include "model/Errors.h"
#include "platform/PasteTarget.h"
#include "shell/VelmoraPrefs.h"

namespace velmora::commands {

namespace {

// The %s of these texts is filled by WithArgument with the shortened target title or the
// shortcut's text.
constexpr char kChooseVelPaste[] = "Please select the Clip you want to paste into %s.";
constexpr char kChooseVelType[] =
    "Please select the Clip you want to paste into %s.  You can do so by typing in the VelType abbreviation "
    "of the Clip you are looking for.";
constexpr char kVelPasteTip[] =
    "You pressed the VelPaste shortcut %s defined on the Operation page in the Preferences.\n"
    "Press this key combination while working with another application, to quickly paste a Clip into the "
    "other application by double clicking on it in Velmora.";
constexpr char kVelTypeTip[] =
    "You pressed the VelType shortcut %s defined on the Operation page in the Preferences.\n"
    "Press this key combination while working with another application, to quickly paste a Clip into the "
    "other application by typing in its VelType abbreviation.";

// Format with one %s; the argument is inserted as it is, whatever it holds.
std::string WithArgument(std::string_view format, const std::string& argument) {
  std::string text(format);
  // Only the first "%s" is replaced and the search is not repeated, so a title that itself holds
  // "%s" stays literal; a format without "%s" is returned unchanged.
  if (const size_t at = text.find("%s"); at != std::string::npos)
    text.replace(at, 2, argument);
  return text;
}

}  // namespace

std::string VelPasteCaption(const std::string& title) {
  return "Velmora - VelPaste into " + ShortWindowTitle(title);
}

std::string VelTypeCaption(const std::string& title) {
  return "Velmora - VelType into " + ShortWindowTitle(title);
}

TPasteModes::TPasteModes(TPasteWindow& window, platform::TWindowSystem& windows,
                         platform::TGlobalHotkeys& hotkeys, TPasteDelivery& delivery,
                         const shell::TVelmoraPrefs& prefs, uint32_t ownProcessId)
    : FWindow(window),
      FWindows(windows),
      FHotkeys(hotkeys),
      FDelivery(delivery),
      FPrefs(prefs),
      FOwnProcessId(ownProcessId) {}

std::vector<std::string> TPasteModes::UpdateHotkeys() {
  struct TWanted {
    int Id;
    bool Enabled;
    platform::TShortCut ShortCut;
  };
  const TWanted wanted[] = {{hotkey::Bring, FPrefs.VelmoraHotkeyEnabled, FPrefs.VelmoraHotkey},
                            {hotkey::VelPaste, FPrefs.VelPasteEnabled, FPrefs.VelPasteHotkey},
                            {hotkey::VelType, FPrefs.VelTypeEnabled, FPrefs.VelTypeHotkey},
                            {hotkey::Capture, FPrefs.ClipHistoryHotkeyEnabled, FPrefs.ClipHistoryHotkey}};
  // Everything is released first: a key another id of ours still held would refuse a new registration.
  FHotkeys.UnregisterAll();
  std::vector<std::string> problems;
  for (const TWanted& each : wanted) {
    // A switched-off entry or shortcut 0 is skipped and stays unregistered, because UnregisterAll
    // has already released it.
    if (!each.Enabled || each.ShortCut == 0)
      continue;
    const platform::THotkeyRegistration registration = FHotkeys.Register(each.Id, each.ShortCut);
    // A failed registration does not stop the rest; problems come in table order, one per failed
    // hotkey.
    if (!registration.Registered)
      problems.push_back(registration.Problem);
  }
  return problems;
}

TOwnWindows TPasteModes::Own() const {
  // Built afresh on each call, so dialogs opened since the last call count as own too.
  return {FWindow.OwnWindows(), FOwnProcessId};
}

bool TPasteModes::IsOwn(const std::optional<platform::TWindowInfo>& window) const {
  // No active window counts as not own, so a hotkey pressed then starts a mode with target 0.
  return window && Own().Owns(window->Id, window->ProcessId);
}

bool TPasteModes::DeliversAtOnce(int id) {
  // Only the VelPaste hotkey with an armed sequence sends at once, and only when the active window
  // is another application's, as in HotkeyPressed.
  if (id != hotkey::VelPaste || FSequence == nullptr || !FSequence->SequenceArmed())
    return false;
  const std::optional<platform::TWindowInfo> active = FWindows.ActiveWindow();
  return active && !IsOwn(active);
}

void TPasteModes::HotkeyPressed(int id) {
  const std::optional<platform::TWindowInfo> active = FWindows.ActiveWindow();
  const bool ours = IsOwn(active);
  switch (id) {
    case hotkey::Bring:
      // Inside the program the Bring hotkey hides it only when the preference asks for that;
      // otherwise the press is ignored.
      if (ours && FPrefs.VelmoraHotkeyHide)
        FWindow.HideAfterPaste();
      else if (!ours)
        FWindow.ShowProgram();
      return;
    case hotkey::VelPaste:
    case hotkey::VelType:
      break;
    default:
      return;
  }
  // Outside the program a mode begins; inside it, either hotkey chooses the active clip in
  // whichever mode is on, so the VelType hotkey in VelPaste mode still pastes.
  if (!ours) {
    // With no active window the target id is 0, and delivery later refuses it with a message.
    const platform::TWindowId target = active ? active->Id : 0;
    if (id == hotkey::VelPaste)
      BeginVelPaste(target);
    else
      BeginVelType(target);
    return;
  }
  // Pressed inside the program: it chooses the shown clip in a mode, and explains itself otherwise.
  if (FVelPasteMode)
    VelPasteClip(FWindow.ActiveClip());
  else if (FVelTypeMode)
    VelTypeClip(FWindow.ActiveClip());
  else if (id == hotkey::VelPaste)
    FWindow.ShowTip(WithArgument(kVelPasteTip, platform::ShortCutToText(FPrefs.VelPasteHotkey)),
                    kHotkeyTipHelpContext);
  else
    FWindow.ShowTip(WithArgument(kVelTypeTip, platform::ShortCutToText(FPrefs.VelTypeHotkey)),
                    kHotkeyTipHelpContext);
}

void TPasteModes::SetTarget(platform::TWindowId window) {
  // Class, title and process are captured now, so delivery can later tell a reused id from the
  // same window; a vanished window leaves an empty target.
  const std::optional<platform::TWindowInfo> info = window != 0 ? FWindows.Describe(window) : std::nullopt;
  FTarget = info ? TPasteTarget::Of(*info) : TPasteTarget{};
}

void TPasteModes::ShowForMode(bool modeWasOn, const std::string& caption, TPasteIcon icon) {
  // The caption first, so that the window comes up with it.
  FWindow.SetCaption(caption);
  FWindow.SetTrayState(icon, caption);
  // Switching from one mode to the other keeps the first value, since the program was shown by the
  // first mode.
  if (!modeWasOn)
    FWasVisible = FWindow.MainWindowShown();
  FWindow.ShowProgram();
}

void TPasteModes::BeginVelPaste(platform::TWindowId window) {
  SetTarget(window);
  // While a sequence is armed the next clip is sent without a mode; when none is left,
  // NextSequenceClip gives null and the normal VelPaste mode starts.
  if (FSequence != nullptr && FSequence->SequenceArmed()) {
    // The next clip of the sequence goes straight to the target; the program's windows stay as they are.
    if (model::TClip* clip = FSequence->NextSequenceClip()) {
      SendClip(*clip);
      return;
    }
  }
  // Read before LeaveVelType clears the flag.
  const bool modeWasOn = FVelPasteMode || FVelTypeMode;
  if (FVelTypeMode)
    LeaveVelType();
  ShowForMode(modeWasOn, VelPasteCaption(FTarget.Title), TPasteIcon::VelPaste);
  FVelPasteMode = true;
}

void TPasteModes::BeginVelType(platform::TWindowId window) {
  SetTarget(window);
  // Read before the flag changes: pressing VelType again while in VelType only retargets and
  // reshows, keeping the panel's text.
  const bool entering = !FVelTypeMode;
  const bool modeWasOn = FVelPasteMode || FVelTypeMode;
  if (FVelPasteMode)
    LeaveVelPaste();
  ShowForMode(modeWasOn, VelTypeCaption(FTarget.Title), TPasteIcon::VelType);
  if (entering) {
    // A connected application offers its selection or the word at its cursor; for any other the
    // abbreviation typed last stays.
    if (FClients != nullptr && FTarget.Id != 0 && FClients->IsConnected(FTarget.Id))
      FVelTypeText = FClients->QueryVelType(FTarget.Id);
    FVelTypeMode = true;
    const shell::TPageKind page = FWindow.ActivePageKind();
    // The VelType panel works on a collection page; any other page gives way to All Collections.
    if (page != shell::TPageKind::Collection && page != shell::TPageKind::AllCollections)
      FWindow.ShowAllCollectionsPage();
    FWindow.EnterVelTypeOnActivePage(FVelTypeText);
  }
}

void TPasteModes::ShowNormalState() {
  FWindow.SetCaption(kNormalCaption);
  FWindow.SetTrayState(TPasteIcon::Program, kNormalCaption);
}

void TPasteModes::LeaveVelPaste() {
  FVelPasteMode = false;
  ShowNormalState();
}

void TPasteModes::LeaveVelType() {
  FVelTypeMode = false;
  // Only VelType has panels on the pages to clear.
  FWindow.LeaveVelTypeOnPages();
  ShowNormalState();
}

bool TPasteModes::SendClip(const model::TClip& clip) {
  const TDeliveryResult result = FDelivery.SendClip(FTarget, clip, Own());
  // A message is shown even after a successful paste, when some characters could not be typed.
  if (!result.Message.empty())
    FWindow.ShowProblem(result.Message);
  return result.Pasted;
}

void TPasteModes::HideUnlessVisibleBefore() {
  // The program hides only when it was hidden before the mode began and Always Visible is off.
  if (!FWasVisible && !FWindow.AlwaysVisible())
    FWindow.HideAfterPaste();
}

void TPasteModes::VelPasteClip(model::TClip* clip) {
  // Without a clip the mode stays on and the user is asked to pick one.
  if (clip == nullptr) {
    FWindow.ShowChooseClipMessage(WithArgument(kChooseVelPaste, ShortWindowTitle(FTarget.Title)));
    return;
  }
  // The mode is left before sending, so after a failed paste the program stays shown in its normal
  // state.
  LeaveVelPaste();
  SendClipAndHide(*clip);
}

void TPasteModes::VelTypeClip(model::TClip* clip) {
  if (clip == nullptr) {
    FWindow.ShowChooseClipMessage(WithArgument(kChooseVelType, ShortWindowTitle(FTarget.Title)));
    return;
  }
  LeaveVelType();
  SendClipAndHide(*clip);
}

void TPasteModes::SendClipAndHide(model::TClip& clip) {
  // After a failed paste the program stays in front with the message.
  if (SendClip(clip))
    HideUnlessVisibleBefore();
}

bool TPasteModes::Escape() {
  if (!FVelPasteMode && !FVelTypeMode)
    return false;
  if (FVelPasteMode)
    LeaveVelPaste();
  else
    LeaveVelType();
  // The user goes back to the target; no key is sent, so a failure to bring it to the front is harmless.
  if (FTarget.Id != 0)
    FDelivery.BringToFront(FTarget, Own());
  HideUnlessVisibleBefore();
  return true;
}

void TPasteModes::DoubleClickClip(model::TClip* clip) {
  if (FVelPasteMode) {
    VelPasteClip(clip);
    return;
  }
  if (FVelTypeMode) {
    VelTypeClip(clip);
    return;
  }
  if (clip == nullptr)
    return;
  // The copy comes first; if it fails, neither the send nor the hide happens.
  if (FPrefs.DoubleClickCopy) {
    try {
      FDelivery.Clipboard().CopyClip(*clip);
    } catch (const EVelmoraError& error) {
      FWindow.ShowProblem(error.what());
      return;
    }
  }
  if (FPrefs.DoubleClickSend) {
    // The last window of another application; with none there is nothing to send to, and nothing hides.
    if (FFollowed.Id == 0)
      return;
    // FTarget is free outside a mode: the next Begin call resets it through SetTarget.
    FTarget = FFollowed;
    if (!SendClip(*clip))
      return;
  }
  // With neither action switched on, a double-click does nothing and nothing hides.
  if ((FPrefs.DoubleClickCopy || FPrefs.DoubleClickSend) && FPrefs.DoubleClickHide &&
      !FWindow.AlwaysVisible())
    FWindow.HideAfterPaste();
}

void TPasteModes::VelPasteNow() {
  if (FVelTypeMode)
    VelTypeClip(FWindow.ActiveClip());
  else if (FVelPasteMode)
    VelPasteClip(FWindow.ActiveClip());
}

void TPasteModes::ActiveWindowChanged(platform::TWindowId window) {
  // The same id is not described again, so FFollowed keeps its first title; TrayHint rereads it.
  if (window == 0 || window == FFollowed.Id)
    return;
  const std::optional<platform::TWindowInfo> info = FWindows.Describe(window);
  if (!info)
    return;
  const TOwnWindows own = Own();
  const platform::TPasteTargetContext context{FFollowed.Id, own.Windows, own.ProcessId};
  // ShouldFollowWindow decides with the current followed id and the program's own windows.
  if (platform::ShouldFollowWindow(*info, context))
    FFollowed = TPasteTarget::Of(*info);
}

bool TPasteModes::FollowedWindowVisible() {
  if (FFollowed.Id == 0 || !FWindows.IsWindowVisible(FFollowed.Id))
    return false;
  const std::optional<platform::TWindowInfo> now = FWindows.Describe(FFollowed.Id);
  // Process ids are compared only when both are known: a stored 0 or a current 0 passes on the
  // class alone.
  return now && now->Class == FFollowed.Class &&
         (FFollowed.ProcessId == 0 || now->ProcessId == 0 || now->ProcessId == FFollowed.ProcessId);
}

std::string TPasteModes::TrayHint(bool velType) {
  if (!FollowedWindowVisible())
    return {};
  // The title as it reads now: a window's title changes with its document.
  const std::optional<platform::TWindowInfo> now = FWindows.Describe(FFollowed.Id);
  // If the window vanished between the two Describe calls, the stored title is used.
  const std::string title = ShortWindowTitle(now ? now->Title : FFollowed.Title);
  return (velType ? "VelType into " : "VelPaste into ") + title;
}

void TPasteModes::RegisterWith(TCommandDispatcher& dispatcher) {
  dispatcher.Register(TActionId::VelPaste, [this] { VelPasteNow(); });
  // The tray commands retarget to FFollowed's id; BeginVelPaste and BeginVelType describe it
  // again, so a closed window gives an empty target.
  dispatcher.Register(TActionId::TrayVelPaste, [this] { BeginVelPaste(FFollowed.Id); });
  dispatcher.Register(TActionId::TrayVelType, [this] { BeginVelType(FFollowed.Id); });
}

void TPasteModes::FillState(TCommandState& state) {
  state.VelPasteMode = FVelPasteMode;
  state.VelTypeMode = FVelTypeMode;
  state.TargetWindowVisible = FollowedWindowVisible();
}

bool TPasteModes::LeavePasteMode() {
  // True tells the sequence host that a mode was on and has been left.
  if (FVelPasteMode) {
    LeaveVelPaste();
    return true;
  }
  if (FVelTypeMode) {
    LeaveVelType();
    return true;
  }
  return false;
}

void TPasteModes::SequenceArmChanged(TSequenceArm arm) {
  // Turning the sequence off restores the normal caption and icon without touching the modes.
  if (arm == TSequenceArm::Off) {
    ShowNormalState();
    return;
  }
  const std::string caption = SequenceCaption(arm);
  FWindow.SetCaption(caption);
  FWindow.SetTrayState(arm == TSequenceArm::Up ? TPasteIcon::SequencePasteUp : TPasteIcon::SequencePasteDown,
                       caption);
}

TClipPage* TPasteModes::SequencePage() {
  // On the Clipboard page the sequence gets no page.
  return FWindow.ActivePageKind() == shell::TPageKind::Clipboard ? nullptr : FWindow.ActiveClipPage();
}

}  // namespace velmora::commands

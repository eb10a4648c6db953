// SequencePaste: armed in one direction by its two commands, it answers each press of the VelPaste hotkey
// with the next clip of the active page, which the paste modes deliver without showing the program. It
// ends when its command is run again or when the page offers no clip.
#pragma once

#include <array>
#include <string>

#include "commands/CommandDispatcher.h"
#include "commands/SequenceHost.h"
#include "commands/SequenceSource.h"

namespace velmora::commands {

// The window's caption (and the tray's tooltip) while a direction is armed; the program's name when none
// is.
std::string SequenceCaption(TSequenceArm arm);

// The commands RegisterWith registers.
inline constexpr std::array<TActionId, 2> kSequenceActions = {TActionId::SequencePasteUp,
                                                              TActionId::SequencePasteDown};

class TSequencePaste final : public TSequenceSource {
 public:
  // Host must outlive the object.
  explicit TSequencePaste(TSequenceHost& host) : FHost(host) {}

  // SequencePaste Up (Shift+F5) and SequencePaste Down (F5): each arms its direction, or disarms it when
  // it is armed already.
  void RegisterWith(TCommandDispatcher& dispatcher);
  void Toggle(bool up);

  TSequenceArm Arm() const { return FArm; }
  // Arms a direction (the other one goes off). A VelPaste or VelType mode that was on ends; its target is
  // known, so the first clip of the sequence is delivered there at once.
  void StartSequencePaste(bool up);
  void StopSequencePaste();

  // TSequenceSource
  bool SequenceArmed() const override { return FArm != TSequenceArm::Off; }
  model::TClip* NextSequenceClip() override;

  void FillState(TCommandState& state) const;

 private:
  void SetArm(TSequenceArm arm);

  TSequenceHost& FHost;
  TSequenceArm FArm = TSequenceArm::Off;
};

}  // namespace velmora::commands

/*
 * Arms SequencePaste in one direction and hands the paste modes one clip per hotkey press, taken
 * by StepSequence from the host's sequence page; every change of arm goes through SetArm, which
 * tells the host.
 */
#include "commands/SequencePaste.h"

#include "commands/ClipPage.h"
#include "commands/SequenceStep.h"

namespace velmora::commands {

std::string SequenceCaption(TSequenceArm arm) {
  switch (arm) {
    case TSequenceArm::Up:
      return "Velmora - SequencePaste Up";
    case TSequenceArm::Down:
      return "Velmora - SequencePaste Down";
    case TSequenceArm::Off:
      break;
  }
  return "Velmora";
}

void TSequencePaste::RegisterWith(TCommandDispatcher& dispatcher) {
  dispatcher.Register(TActionId::SequencePasteUp, [this] { Toggle(true); });
  dispatcher.Register(TActionId::SequencePasteDown, [this] { Toggle(false); });
}

void TSequencePaste::Toggle(bool up) {
  // Running the armed direction's command again disarms; the other direction's command switches
  // over to it.
  if (FArm == (up ? TSequenceArm::Up : TSequenceArm::Down))
    StopSequencePaste();
  else
    StartSequencePaste(up);
}

void TSequencePaste::StartSequencePaste(bool up) {
  const bool modeWasOn = FHost.LeavePasteMode();
  SetArm(up ? TSequenceArm::Up : TSequenceArm::Down);
  // With no mode on there is no target yet, so the first clip waits for the next hotkey press.
  if (!modeWasOn)
    return;
  if (model::TClip* clip = NextSequenceClip())
    FHost.SendClipAndHide(*clip);
}

void TSequencePaste::StopSequencePaste() {
  SetArm(TSequenceArm::Off);
}

model::TClip* TSequencePaste::NextSequenceClip() {
  if (!SequenceArmed())
    return nullptr;
  TClipPage* page = FHost.SequencePage();
  const TSequenceStep step =
      page != nullptr ? StepSequence(*page, FArm == TSequenceArm::Up) : TSequenceStep{};
  // A missing page yields an empty step, so it disarms too; a clip is still returned when a step
  // ends with one.
  if (step.Ended || step.Clip == nullptr)
    StopSequencePaste();
  return step.Clip;
}

void TSequencePaste::FillState(TCommandState& state) const {
  state.SequencePasteUp = FArm == TSequenceArm::Up;
  state.SequencePasteDown = FArm == TSequenceArm::Down;
}

void TSequencePaste::SetArm(TSequenceArm arm) {
  // Told only of real changes: disarming an idle sequence must not reset the caption of a mode.
  if (arm == FArm)
    return;
  FArm = arm;
  FHost.SequenceArmChanged(arm);
}

}  // namespace velmora::commands

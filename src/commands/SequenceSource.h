// What the paste modes ask of SequencePaste: whether a direction is armed, and the clip the next press of
// the VelPaste hotkey pastes (which moves the active page's selection on to the one after it).
#pragma once

namespace velmora::model {
class TClip;
}

namespace velmora::commands {

class TSequenceSource {
 public:
  virtual ~TSequenceSource() = default;
  virtual bool SequenceArmed() const = 0;
  // The clip to paste now; null when the sequence has ended, which disarms it (the press then starts a
  // plain VelPaste).
  virtual model::TClip* NextSequenceClip() = 0;
};

}  // namespace velmora::commands

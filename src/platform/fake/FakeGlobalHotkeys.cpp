/*
 * Grab returns a reason for a chord held by others; otherwise it records the chord and returns an
 * empty string.
 */
#include "platform/fake/FakeGlobalHotkeys.h"

namespace velmora::platform {

std::string TFakeGlobalHotkeys::Grab(const THotkeyChord& chord) {
  if (FTakenByOthers.count(Key(chord)))
    return "another program already uses it";
  FGrabbed.insert(Key(chord));
  return {};
}

}  // namespace velmora::platform

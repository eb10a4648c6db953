/*
 * Maps one modifier bit to its key's keysym; LeftShift, and any value that is not exactly one of
 * the other five single bits, gives Shift_L.
 */
#include "platform/KeySender.h"

namespace velmora::platform {

TKeysym ModifierKeysym(TModifierSet singleBit) {
  switch (singleBit) {
    case modifier::RightShift:
      return keysym::ShiftR;
    case modifier::LeftCtrl:
      return keysym::ControlL;
    case modifier::RightCtrl:
      return keysym::ControlR;
    case modifier::LeftAlt:
      return keysym::AltL;
    case modifier::RightAlt:
      return keysym::AltR;
    default:
      return keysym::ShiftL;
  }
}

}  // namespace velmora::platform

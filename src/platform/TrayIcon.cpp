/*
 * Cuts tooltip text by stepping with Utf8NextCharStart at most kTrayToolTipCharacters times, so
 * the cut ends on a character boundary.
 */
#include "platform/TrayIcon.h"

#include "model/Utf8.h"

namespace velmora::platform {

std::string CutTrayToolTip(std::string_view text) {
  size_t end = 0;
  for (size_t characters = 0; end < text.size() && characters < kTrayToolTipCharacters; ++characters)
    end = model::Utf8NextCharStart(text, end);
  return std::string(text.substr(0, end));
}

}  // namespace velmora::platform

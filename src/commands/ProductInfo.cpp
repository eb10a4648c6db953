/*
 * Builds the version-check link, the support mail link and the About line from the header's
 * constants.
 */
#include "commands/ProductInfo.h"

#include "commands/ActionTable.h"
#include "platform/DesktopServices.h"

namespace velmora::commands {

std::string VersionCheckUrl() {
  return std::string(kProductWebSite) + "/cgi-bin/version.pl?ver=" + std::to_string(kVersionCode);
}

std::string SupportMailUrl() {
  return platform::MailtoUrl(kSupportAddress, std::string("Velmora ") + kVersionText);
}

std::string AboutVersionLine() {
  return std::string("Version ") + kVersionText + " \u2013 " + kReleaseDateText;
}

bool AboutPressOpensWebSite(int x, int y) {
  // Both bounds are inclusive: a press at x 151, y 301 opens the site.
  return x >= 151 && y >= 301;
}

}  // namespace velmora::commands

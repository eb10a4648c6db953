// What the program says about itself: its version and release date, the version-check page, the support
// address and the line of the About box. One place, so the menu, the support mail and the About box agree.
#pragma once

#include <string>

namespace velmora::commands {

inline constexpr char kVersionText[] = "1.1.1";
inline constexpr char kReleaseDateText[] = "15 February 2005";
// The number the version-check page compares with the newest release.
inline constexpr int kVersionCode = 5;
inline constexpr char kSupportAddress[] = "support@velmora.morvex.example";

// The product web site's page that tells whether a newer version exists: "/cgi-bin/version.pl?ver=5".
std::string VersionCheckUrl();
// "mailto:" the support address with the subject "Velmora 1.1.1", percent-encoded.
std::string SupportMailUrl();
// "Version 1.1.1 – 15 February 2005" (with an en dash).
std::string AboutVersionLine();

// The About box's picture and what a press on it does: the lower right area (from x 151 and y 301) opens
// the web site, a press anywhere else closes the box.
inline constexpr int kAboutPictureWidth = 450;
inline constexpr int kAboutPictureHeight = 350;
bool AboutPressOpensWebSite(int x, int y);

}  // namespace velmora::commands

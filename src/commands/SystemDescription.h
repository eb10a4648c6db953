// The facts about the user's system that a support mail needs: the program's version, the distribution,
// the kernel, the desktop and the X server. Gathered from inputs a test can hand in, so every source may
// be missing or odd without the support dialog failing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Environment.h"

namespace velmora::commands {

// os-release files are a few hundred bytes; a larger one is not read (a device or a mistake).
inline constexpr size_t kOsReleaseSizeLimit = 64 * 1024;

struct TSystemDescription {
  std::string Distribution;  // PRETTY_NAME of os-release, else NAME and VERSION
  std::string Kernel;        // "Linux 6.1.0-18-amd64 x86_64"
  std::string Desktop;       // XDG_CURRENT_DESKTOP, else DESKTOP_SESSION
  std::string XServer;       // vendor and release of the X server
};

// The distribution's name in the text of an os-release file: PRETTY_NAME, else NAME and VERSION joined by
// a blank; quotes and backslash escapes removed as the format defines them. Empty when neither is there.
std::string OsReleaseName(std::string_view text);
// The content of the first of Paths that is a regular file of at most kOsReleaseSizeLimit bytes; empty
// when none is.
std::string ReadOsRelease(const std::vector<std::string>& paths);
// The kernel as uname(2) reports it: system name, release and machine.
std::string RunningKernel();

// Distribution (from the standard os-release places), kernel and desktop of this system; the X server is
// the caller's, who holds the display connection.
TSystemDescription DescribeSystem(const platform::TEnvironment& environment, std::string xServer);
// The desktop's name from the environment: XDG_CURRENT_DESKTOP (its ":" list read as "A / B"), else
// DESKTOP_SESSION.
std::string DesktopName(const platform::TEnvironment& environment);

// The X server as its vendor and release: "The X.Org Foundation 1.21.1.7" (X.Org's release number read as
// its version), else the vendor and the number as they are. Empty without a vendor.
std::string XServerText(std::string_view vendor, uint32_t release);

// The lines of the support dialog's memo: "   Velmora version: 1.1.1" and one line per fact, an unknown
// fact read as "unknown".
std::vector<std::string> SupportInfoLines(const TSystemDescription& system);

}  // namespace velmora::commands

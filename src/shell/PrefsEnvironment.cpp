/*
 * Answers the settings' questions from XDG folders and stat, and answers the font question through
 * an optional check set by the user-interface layer.
 */
#include "shell/PrefsEnvironment.h"

#include <sys/stat.h>

#include "platform/XdgFolders.h"

namespace velmora::shell {

std::string TXdgPrefsEnvironment::DocumentsFolder() const {
  return platform::DocumentsFolder();
}

std::string TXdgPrefsEnvironment::AutoStartEntryPath() const {
  return platform::ConfigHome() + "/autostart/velmora.desktop";
}

bool TXdgPrefsEnvironment::FileExists(const std::string& path) const {
  struct stat info {};
  // A failed stat, a folder or a device all give false.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool TXdgPrefsEnvironment::FontInstalled(const std::string& family) const {
  // While no check is set, every family counts as installed.
  return !FFontCheck || FFontCheck(family);
}

}  // namespace velmora::shell

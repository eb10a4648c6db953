// The user's special folders on a freedesktop system: the XDG base directories and the XDG user directories
// (documents, desktop, ...). Every path ends in exactly one slash, so a file name can be appended directly.
#pragma once

#include <string>

#include "platform/Environment.h"

namespace velmora::platform {

enum class TUserFolder { Desktop, Documents, Download, Music, Pictures, PublicShare, Templates, Videos };

class TSystemFolders {
 public:
  // Determines every folder at once from Environment and, for the user directories, from
  // $XDG_CONFIG_HOME/user-dirs.dirs. Nothing is created. Never fails: a variable that is missing, empty or
  // not an absolute path keeps its default (as the XDG base directory rules ask), and so does a line of
  // user-dirs.dirs that cannot be read.
  static TSystemFolders Determine(const TEnvironment& environment);

  const std::string& Home() const { return FHome; }
  const std::string& Config() const { return FConfig; }  // $XDG_CONFIG_HOME or ~/.config/
  const std::string& Data() const { return FData; }      // $XDG_DATA_HOME or ~/.local/share/
  const std::string& Cache() const { return FCache; }    // $XDG_CACHE_HOME or ~/.cache/
  // $XDG_RUNTIME_DIR; empty when the session has none (there is no default for it).
  const std::string& Runtime() const { return FRuntime; }
  // Where auto-start entries live: Config() + "autostart/".
  std::string AutoStart() const { return FConfig + "autostart/"; }
  // A user directory; when user-dirs.dirs does not name it: ~/Desktop/ and ~/Documents/ for those two (as
  // DocumentsFolder() in XdgFolders.h), the home folder for the others (what xdg-user-dir answers).
  const std::string& User(TUserFolder folder) const;

 private:
  std::string FHome, FConfig, FData, FCache, FRuntime;
  std::string FUser[8];
};

// Path with exactly one trailing slash ("/" stays "/").
std::string WithTrailingSlash(std::string path);

}  // namespace velmora::platform

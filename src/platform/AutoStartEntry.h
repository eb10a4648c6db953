// The program's entry in the user's auto-start folder ($XDG_CONFIG_HOME/autostart): a desktop entry that the
// session starts at logon.
#pragma once

#include <string>
#include <vector>

namespace velmora::platform {

class TAutoStartEntry {
 public:
  // The entry is the file FileName in Folder (normally TSystemFolders::AutoStart()).
  explicit TAutoStartEntry(std::string folder, std::string fileName = "velmora.desktop");

  const std::string& Path() const { return FPath; }

  // True when the entry file exists and the session will start it: a user who switched it off in the
  // desktop's settings gets Hidden=true or X-GNOME-Autostart-enabled=false written into it, which counts as
  // absent. An unreadable file counts as absent too.
  bool Exists() const;

  // Writes the entry atomically, creating the folder; the session runs Program with Arguments. Raises
  // EVelmoraError with a readable message when the folder or file cannot be written or an argument cannot be
  // expressed in an Exec line; an existing entry is then left as it was.
  void Create(const std::string& program, const std::vector<std::string>& arguments) const;

  // Deletes the entry; a missing entry is no error. Raises EVelmoraError when the file stays.
  void Remove() const;

 private:
  std::string FFolder;
  std::string FPath;
};

}  // namespace velmora::platform

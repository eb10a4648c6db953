// The per-user folders named by the XDG base-directory and user-directory conventions.
#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// $HOME, else the home folder of the password database; never ends with a slash (except "/").
std::string HomeFolder();
// $XDG_CONFIG_HOME when it is an absolute path, else HomeFolder() + "/.config".
std::string ConfigHome();
// The folder of an XDG user directory such as "DOCUMENTS", read from ConfigHome()/user-dirs.dirs; empty
// when the file does not name it.
std::string UserDirectory(std::string_view name);
// UserDirectory("DOCUMENTS"), else HomeFolder() + "/Documents".
std::string DocumentsFolder();

// The value of XDG_<Name>_DIR in the text of a user-dirs.dirs file: a quoted absolute path or one that
// starts with "$HOME/"; empty when the line is missing or malformed.
std::string ParseUserDirectory(std::string_view text, std::string_view name, std::string_view home);

// Creates Folder and its missing parents with mode 0700; false when it does not exist afterwards.
bool MakeFolders(const std::string& folder);
// Creates the folder that holds the file at Path, with its missing parents; true also when Path names no
// folder.
bool MakeFolderOf(const std::string& path);

}  // namespace velmora::platform

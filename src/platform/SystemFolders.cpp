/*
 * Builds a TSystemFolders in one pass from environment lookups and the user-dirs.dirs file under
 * the config folder. Each base folder takes its variable when that is an absolute path, else a
 * default under the home folder. The user directories start from home-based defaults, and
 * ParseUserDirectory overwrites any it finds. Every stored path goes through WithTrailingSlash.
 */
#include "platform/SystemFolders.h"

#include <fstream>
#include <string_view>

#include "platform/XdgFolders.h"

namespace velmora::platform {

namespace {

constexpr size_t kUserFolderCount = 8;
// user-dirs.dirs is a handful of lines; a larger file is not one and is ignored.
constexpr std::streamsize kMaxUserDirsBytes = 64 * 1024;

// Order matches TUserFolder, because entry i fills FUser[i].
constexpr std::string_view kUserDirsNames[kUserFolderCount] = {
    "DESKTOP", "DOCUMENTS", "DOWNLOAD", "MUSIC", "PICTURES", "PUBLICSHARE", "TEMPLATES", "VIDEOS"};

// Accepts only a set, non-empty value that starts with '/'; anything else gives the fallback
// unchanged.
std::string AbsoluteOr(const TEnvironment& environment, const std::string& name, const std::string& fallback) {
  const auto value = environment(name);
  if (value && !value->empty() && value->front() == '/')
    return WithTrailingSlash(*value);
  return fallback;
}

}  // namespace

// Strips every trailing slash, then adds one: "/home/u//" gives "/home/u/", and "///" gives "/".
std::string WithTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  if (path != "/")
    path += '/';
  return path;
}

TSystemFolders TSystemFolders::Determine(const TEnvironment& environment) {
  TSystemFolders folders;
  folders.FHome = AbsoluteOr(environment, "HOME", "/");
  folders.FConfig = AbsoluteOr(environment, "XDG_CONFIG_HOME", folders.FHome + ".config/");
  folders.FData = AbsoluteOr(environment, "XDG_DATA_HOME", folders.FHome + ".local/share/");
  folders.FCache = AbsoluteOr(environment, "XDG_CACHE_HOME", folders.FHome + ".cache/");
  folders.FRuntime = AbsoluteOr(environment, "XDG_RUNTIME_DIR", "");

  for (size_t i = 0; i < kUserFolderCount; ++i)
    folders.FUser[i] = folders.FHome;
  folders.FUser[static_cast<size_t>(TUserFolder::Desktop)] = folders.FHome + "Desktop/";
  // As DocumentsFolder() answers, so the settings' default files and this agree.
  folders.FUser[static_cast<size_t>(TUserFolder::Documents)] = folders.FHome + "Documents/";

  std::ifstream file(folders.FConfig + "user-dirs.dirs", std::ios::binary);
  if (!file)
    return folders;
  // Reading one byte past the limit tells a file of exactly 64 KiB from a longer one, which keeps
  // every default.
  std::string text(static_cast<size_t>(kMaxUserDirsBytes) + 1, '\0');
  file.read(text.data(), kMaxUserDirsBytes + 1);
  if (file.gcount() > kMaxUserDirsBytes)
    return folders;
  text.resize(static_cast<size_t>(file.gcount()));
  // ParseUserDirectory expects home without its slash: "/home/u/" becomes "/home/u", while "/"
  // stays "/".
  const std::string home = folders.FHome == "/" ? "/" : folders.FHome.substr(0, folders.FHome.size() - 1);
  for (size_t i = 0; i < kUserFolderCount; ++i)
    if (const std::string folder = ParseUserDirectory(text, kUserDirsNames[i], home); !folder.empty())
      folders.FUser[i] = WithTrailingSlash(folder);
  return folders;
}

const std::string& TSystemFolders::User(TUserFolder folder) const {
  return FUser[static_cast<size_t>(folder)];
}

}  // namespace velmora::platform

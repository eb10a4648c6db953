/*
 * Finds the home, config and user-directory folders straight from the process environment, the
 * password database and the user-dirs.dirs file, and creates chains of folders. Paths returned
 * here end without a slash, except "/". UserDirectory reads the file and hands its text to
 * ParseUserDirectory. DocumentsFolder falls back to a Documents folder under home when no entry is
 * found.
 */
#include "platform/XdgFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace velmora::platform {

namespace {

// user-dirs.dirs is a few hundred bytes; a larger file is not read.
constexpr std::streamsize kMaxUserDirsBytes = 64 * 1024;

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  return path;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// A HOME that is unset or relative falls through to the password database entry, and only then to
// "/".
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/')
    return WithoutTrailingSlash(home);
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
    return WithoutTrailingSlash(entry->pw_dir);
  return "/";
}

std::string ConfigHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/')
    return WithoutTrailingSlash(config);
  const std::string home = HomeFolder();
  // Avoids "//.config" when home is "/"; the result is then "/.config".
  return (home == "/" ? "" : home) + "/.config";
}

std::string ParseUserDirectory(std::string_view text, std::string_view name, std::string_view home) {
  // Only a line that begins with exactly this prefix after leading blanks counts, for example
  // XDG_MUSIC_DIR=". The first such line decides, even when its value is rejected.
  const std::string prefix = "XDG_" + std::string(name) + "_DIR=\"";
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
      line.remove_prefix(1);
    if (!line.starts_with(prefix))
      continue;
    line.remove_prefix(prefix.size());
    // The file's own quoting: a backslash escapes the next character; the first bare quote ends the value.
    std::string path;
    bool closed = false;
    for (size_t i = 0; i < line.size() && !closed; ++i) {
      if (line[i] == '"')
        closed = true;
      else if (line[i] == '\\' && i + 1 < line.size())
        path.push_back(line[++i]);
      else
        path.push_back(line[i]);
    }
    if (!closed)
      return {};
    // With home "/home/u", "$HOME/Music" keeps "/Music" after the five-character "$HOME" and
    // becomes "/home/u/Music".
    if (path.starts_with("$HOME/") || path == "$HOME")
      path = std::string(home == "/" ? "" : home) + path.substr(5);
    if (path.empty() || path.front() != '/')
      return {};
    return WithoutTrailingSlash(path);
  }
  return {};
}

std::string UserDirectory(std::string_view name) {
  std::ifstream file(ConfigHome() + "/user-dirs.dirs", std::ios::binary);
  if (!file)
    return {};
  // Reads at most 64 KiB; a longer file is parsed from its first 64 KiB only.
  std::string text(static_cast<size_t>(kMaxUserDirsBytes), '\0');
  file.read(text.data(), kMaxUserDirsBytes);
  text.resize(static_cast<size_t>(file.gcount()));
  return ParseUserDirectory(text, name, HomeFolder());
}

std::string DocumentsFolder() {
  std::string documents = UserDirectory("DOCUMENTS");
  if (documents.empty()) {
    const std::string home = HomeFolder();
    documents = (home == "/" ? "" : home) + "/Documents";
  }
  return documents;
}

bool MakeFolders(const std::string& folder) {
  if (folder.empty())
    return false;
  // Each prefix that ends before a slash, then the folder itself.
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    // For "/a/b" the prefixes are "/a" and then, with slash at npos, "/a/b". The search starts at
    // index 1, so the root is never made.
    const std::string prefix = folder.substr(0, slash);
    // EEXIST is accepted because another process may create the prefix meanwhile; the final
    // IsFolder check decides the result.
    if (!IsFolder(prefix) && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
      return false;
    if (slash == std::string::npos)
      break;
  }
  return IsFolder(folder);
}

bool MakeFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // A path with no slash, or one directly under "/", needs no folder made and counts as success.
  return slash == std::string::npos || slash == 0 || MakeFolders(path.substr(0, slash));
}

}  // namespace velmora::platform

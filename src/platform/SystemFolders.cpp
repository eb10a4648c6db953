#include "platform/SystemFolders.h"

#include <fstream>
#include <string_view>

namespace velmora::platform {

namespace {

constexpr size_t kUserFolderCount = 8;
// user-dirs.dirs is a handful of lines; a larger file is not one and is ignored.
constexpr std::streamsize kMaxUserDirsBytes = 64 * 1024;

constexpr std::string_view kUserDirsKeys[kUserFolderCount] = {
    "XDG_DESKTOP_DIR",  "XDG_DOCUMENTS_DIR",   "XDG_DOWNLOAD_DIR",  "XDG_MUSIC_DIR",
    "XDG_PICTURES_DIR", "XDG_PUBLICSHARE_DIR", "XDG_TEMPLATES_DIR", "XDG_VIDEOS_DIR"};

std::string AbsoluteOr(const TEnvironment& environment, const std::string& name,
                       const std::string& fallback) {
  const auto value = environment(name);
  if (value && !value->empty() && value->front() == '/')
    return WithTrailingSlash(*value);
  return fallback;
}

// The value of one user-dirs.dirs line, XDG_NAME_DIR="$HOME/path" or XDG_NAME_DIR="/path", with backslash
// escapes; none when the line has any other form.
std::optional<std::string> UserDirsValue(std::string_view quoted, const std::string& home) {
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
    return std::nullopt;
  quoted = quoted.substr(1, quoted.size() - 2);
  std::string value;
  for (size_t i = 0; i < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '\\') {
      if (++i == quoted.size())
        return std::nullopt;
      c = quoted[i];
    } else if (c == '"') {
      return std::nullopt;
    }
    value += c;
  }
  if (value.starts_with("$HOME")) {
    const std::string_view rest = std::string_view(value).substr(5);
    if (!rest.empty() && rest.front() != '/')
      return std::nullopt;  // $HOMEX is not the home folder
    return home + std::string(rest.empty() ? rest : rest.substr(1));
  }
  if (value.empty() || value.front() != '/')
    return std::nullopt;
  return value;
}

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos)
    return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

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

  std::ifstream file(folders.FConfig + "user-dirs.dirs", std::ios::binary);
  if (!file)
    return folders;
  std::string text(static_cast<size_t>(kMaxUserDirsBytes) + 1, '\0');
  file.read(text.data(), kMaxUserDirsBytes + 1);
  if (file.gcount() > kMaxUserDirsBytes)
    return folders;
  text.resize(static_cast<size_t>(file.gcount()));

  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    const std::string line = Trim(std::string_view(text).substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == '#')
      continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
      continue;
    const std::string key = Trim(std::string_view(line).substr(0, equals));
    for (size_t i = 0; i < kUserFolderCount; ++i) {
      if (key != kUserDirsKeys[i])
        continue;
      if (auto value = UserDirsValue(Trim(std::string_view(line).substr(equals + 1)), folders.FHome))
        folders.FUser[i] = WithTrailingSlash(std::move(*value));
    }
  }
  return folders;
}

const std::string& TSystemFolders::User(TUserFolder folder) const {
  return FUser[static_cast<size_t>(folder)];
}

}  // namespace velmora::platform

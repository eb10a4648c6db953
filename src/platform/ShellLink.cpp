/*
 * Turns a file name that stands for another file into that file's path. A symbolic link is
 * followed through std::filesystem. A .desktop entry of Type=Link has its URL turned into a local
 * path by LocalPathFromFileUrl, and EndsWithDesktop decides whether an entry is read at all.
 */
#include "platform/ShellLink.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "model/HexDigits.h"
#include "platform/DesktopEntry.h"

namespace velmora::platform {

namespace {

bool EndsWithDesktop(std::string_view path) {
  constexpr std::string_view kExtension = ".desktop";
  // At least one character must come before the extension, so a name that is just ".desktop" is
  // refused.
  if (path.size() <= kExtension.size())
    return false;
  const std::string_view tail = path.substr(path.size() - kExtension.size());
  for (size_t i = 0; i < kExtension.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    if (c != kExtension[i])
      return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> LocalPathFromFileUrl(std::string_view url) {
  constexpr std::string_view kScheme = "file://";
  if (url.size() < kScheme.size())
    return std::nullopt;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))) != kScheme[i])
      return std::nullopt;
  // A raw NUL would cut the path where the system reads it, so the program would check one name and open
  // another; it is refused like an encoded one.
  if (url.find('\0') != std::string_view::npos)
    return std::nullopt;
  url.remove_prefix(kScheme.size());
  const size_t slash = url.find('/');
  if (slash == std::string_view::npos)
    return std::nullopt;
  const std::string_view host = url.substr(0, slash);
  if (!host.empty() && host != "localhost")
    return std::nullopt;
  url.remove_prefix(slash);
  // A query or fragment has no meaning for a local file.
  url = url.substr(0, url.find_first_of("?#"));

  std::string path;
  path.reserve(url.size());
  for (size_t i = 0; i < url.size(); ++i) {
    if (url[i] != '%') {
      path += url[i];
      continue;
    }
    // An escape needs two characters after the %: in "/a%4" the % sits at 2 and only one follows
    // (2 + 2 >= 4), so the URL is refused.
    if (i + 2 >= url.size())
      return std::nullopt;
    const int high = model::HexDigitValue(url[i + 1]);
    const int low = model::HexDigitValue(url[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0))
      return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

std::optional<std::string> ResolveShellLink(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // symlink_status looks at the link itself rather than its target; canonical then follows the
  // whole chain and sets error when it dangles or loops.
  if (fs::is_symlink(fs::symlink_status(path, error))) {
    const fs::path target = fs::canonical(path, error);
    if (error)
      return std::nullopt;
    return target.string();
  }
  if (!EndsWithDesktop(path))
    return std::nullopt;
  const auto entry = ReadDesktopEntry(path);
  if (!entry)
    return std::nullopt;
  const auto type = entry->find("Type");
  const auto url = entry->find("URL");
  if (type == entry->end() || type->second != "Link" || url == entry->end())
    return std::nullopt;
  auto target = LocalPathFromFileUrl(url->second);
  if (!target || target->empty())
    return std::nullopt;
  return target;
}

}  // namespace velmora::platform

/*
 * Turns command-line arguments into a sorted, duplicate-free list of absolute file paths.
 * ParseCommandLine tries all arguments joined as one name, then each argument alone. Matches
 * expands a name into regular files, using fnmatch for a wildcard in the last component.
 * NormaliseCommandLinePath makes each match absolute and follows a link, and SortFileList orders
 * and deduplicates the list.
 */
#include "platform/CommandLine.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "platform/ShellLink.h"

namespace velmora::platform {

namespace {

namespace fs = std::filesystem;

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?[") != std::string_view::npos;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code error;
  // On an error, status yields a status that is not a regular file, so an unreadable path counts
  // as no file.
  return fs::is_regular_file(fs::status(path, error));  // follows symbolic links
}

fs::path Absolute(const std::string& path, const std::string& workingFolder) {
  fs::path absolute = path;
  if (absolute.is_relative())
    absolute = fs::path(workingFolder) / absolute;
  absolute = absolute.lexically_normal();
  // lexically_normal keeps a trailing slash as an empty filename; dropping it makes "/a/b/" equal
  // "/a/b", while the root "/" has no relative path and stays.
  if (absolute.has_relative_path() && !absolute.has_filename())
    absolute = absolute.parent_path();  // "dir/" -> "dir"
  return absolute;
}

// The files Name matches, as full paths in the folder the name gives, sorted.
std::vector<std::string> Matches(const std::string& name, const std::string& workingFolder) {
  // A name ending in a slash names a folder, which never matches.
  if (name.empty() || name.back() == '/')
    return {};
  const fs::path full = Absolute(name, workingFolder);
  const std::string pattern = full.filename().string();
  if (!HasWildcard(pattern))
    return IsRegularFile(full) ? std::vector<std::string>{full.string()} : std::vector<std::string>{};
  const fs::path folder = full.parent_path();
  if (HasWildcard(folder.string()))
    return {};  // wildcards name files, not folders
  std::vector<std::string> found;
  std::error_code error;
  // An error opening or reading the folder ends the scan with what was found so far, never an
  // exception.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string entryName = entry->path().filename().string();
    // No FNM_PERIOD: hidden files match as well.
    if (::fnmatch(pattern.c_str(), entryName.c_str(), 0) == 0 && IsRegularFile(entry->path()))
      found.push_back((folder / entryName).string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string NormaliseCommandLinePath(const std::string& path, const std::string& workingFolder) {
  const std::string absolute = Absolute(path, workingFolder).string();
  if (auto target = ResolveShellLink(absolute))
    return Absolute(*target, fs::path(absolute).parent_path().string()).string();
  return absolute;
}

void SortFileList(std::vector<std::string>& files) {
  // Names equal but for case keep their input order, and the pass below keeps the first of each
  // exact name: "B", "a", "b" becomes "a", "B", "b".
  std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
  });
  std::unordered_set<std::string> seen;
  std::vector<std::string> unique;
  unique.reserve(files.size());
  for (std::string& file : files)
    if (seen.insert(file).second)
      unique.push_back(std::move(file));
  files = std::move(unique);
}

std::vector<std::string> ParseCommandLine(const std::vector<std::string>& arguments,
                                          const std::string& workingFolder) {
  std::vector<std::string> files;
  if (arguments.empty())
    return files;
  std::string joined;
  for (const std::string& argument : arguments) {
    if (!joined.empty())
      joined += ' ';
    joined += argument;
  }
  // The arguments "My" and "Notes.txt" are first tried as "My Notes.txt"; only when that matches
  // nothing is each tried alone.
  std::vector<std::string> matches = Matches(joined, workingFolder);
  if (matches.empty()) {
    for (const std::string& argument : arguments) {
      if (argument.empty() || argument.front() == '-' || argument.front() == '%')
        continue;
      const auto own = Matches(argument, workingFolder);
      matches.insert(matches.end(), own.begin(), own.end());
    }
  }
  for (const std::string& match : matches)
    files.push_back(NormaliseCommandLinePath(match, workingFolder));
  SortFileList(files);
  return files;
}

}  // namespace velmora::platform

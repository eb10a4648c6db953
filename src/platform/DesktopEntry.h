// Reading and writing freedesktop desktop entries (.desktop files): the keys of the [Desktop Entry] group,
// value escapes, and the quoting of an Exec line.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// A desktop entry file larger than this is not read (real ones are a few kilobytes).
inline constexpr size_t kMaxDesktopEntryBytes = 256 * 1024;

// The unlocalised keys of the [Desktop Entry] group with their values unescaped (\s \n \t \r \\). Other
// groups, comments, localised keys (Name[de]) and lines without "=" are skipped; the first of two equal keys
// wins.
std::map<std::string, std::string> ParseDesktopEntry(std::string_view text);

// The keys of the file at Path; none when it cannot be read or is larger than kMaxDesktopEntryBytes.
std::optional<std::map<std::string, std::string>> ReadDesktopEntry(const std::string& path);

// A string value escaped for a desktop entry line (backslash, line breaks, tab, a blank at either end), so
// that ParseDesktopEntry gives it back unchanged.
std::string EscapeDesktopValue(std::string_view value);

// The Exec value that runs Program with Arguments: each word quoted when it holds a reserved character,
// "%" doubled. Raises EVelmoraError when a word holds a control character (a line break cannot be quoted in
// an Exec line) or the program name is empty.
std::string DesktopExecLine(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace velmora::platform

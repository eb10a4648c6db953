// Following a link given as a file name: a symbolic link, or a desktop entry of type Link that points to a
// local file (what a file manager writes as a shortcut).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// The local path of a file: URL (file:///path or file://localhost/path, percent escapes decoded); none for
// another scheme or host, a relative path, a bad escape or a NUL byte, encoded or not.
std::optional<std::string> LocalPathFromFileUrl(std::string_view url);

// The file that Path stands for:
// - a symbolic link: its final target, fully resolved (none when it dangles or loops);
// - a file ending in ".desktop" (any letter case) with Type=Link and a file: URL: that local path;
// - anything else, an unreadable entry, Type=Application or a web URL: none.
// The caller keeps Path itself when there is none.
std::optional<std::string> ResolveShellLink(const std::string& path);

}  // namespace velmora::platform

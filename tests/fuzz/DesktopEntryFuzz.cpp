// A desktop entry from elsewhere (an auto-start entry, a link dropped or given on the command line): every
// value written back with the writer's escapes reads as the same value, and a link's file: URL never gives
// a path with a NUL byte or a relative path.
#include <map>
#include <string>

#include "FuzzCheck.h"
#include "platform/DesktopEntry.h"
#include "platform/ShellLink.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::map<std::string, std::string> keys = platform::ParseDesktopEntry(fuzz::Bytes(data, size));

  std::string written = "[Desktop Entry]\n";
  for (const auto& [key, value] : keys)
    written += key + "=" + platform::EscapeDesktopValue(value) + "\n";
  fuzz::Check(platform::ParseDesktopEntry(written) == keys, "every value survives writing and reading");

  const auto url = keys.find("URL");
  if (url != keys.end()) {
    if (const auto path = platform::LocalPathFromFileUrl(url->second)) {
      fuzz::Check(path->find('\0') == std::string::npos, "a link's path holds no NUL byte");
      fuzz::Check(!path->empty() && path->front() == '/', "a link's path is absolute");
    }
  }
  return 0;
}

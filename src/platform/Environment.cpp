/*
 * Supplies two TEnvironment lookups: one reads the process environment and falls back to the user
 * database for HOME, the other answers from a map it captures.
 */
#include "platform/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace velmora::platform {

namespace {

std::optional<std::string> HomeFromUserDatabase() {
  // sysconf returns -1 when the system sets no bound, so 16384 bytes are used then.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A lookup error, no entry for this user or an entry without a home folder all give none.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr)
    return std::nullopt;
  return std::string(found->pw_dir);
}

}  // namespace

TEnvironment ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    if (const char* value = std::getenv(name.c_str()))
      return std::string(value);
    if (name == "HOME")
      return HomeFromUserDatabase();
    return std::nullopt;
  };
}

TEnvironment FixedEnvironment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end())
      return std::nullopt;
    return found->second;
  };
}

}  // namespace velmora::platform

// Reading the process environment through a function, so tests can hand in their own variables instead of
// changing the process's.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace velmora::platform {

// The value of an environment variable; none when it is not set.
using TEnvironment = std::function<std::optional<std::string>(const std::string& name)>;

// The real environment of this process. HOME falls back to the user database when it is unset.
TEnvironment ProcessEnvironment();

// A fixed set of variables (for tests and for callers that compute their own).
TEnvironment FixedEnvironment(std::map<std::string, std::string> variables);

}  // namespace velmora::platform

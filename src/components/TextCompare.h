// Comparing texts of the user interface without regard to case, per character of the UTF-8 text.
#pragma once

#include <string_view>

namespace velmora::components {

// True when both texts hold the same characters after simple case folding ("Ärger" equals "äRGER"); bytes
// that are not valid UTF-8 only equal themselves.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

}  // namespace velmora::components

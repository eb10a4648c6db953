// Hints carry a short part (the tooltip) and a long part (the status bar text) separated by "|".
#pragma once

#include <string>
#include <string_view>

namespace velmora::components {

// The text before the first "|", or the whole hint.
inline std::string ShortHint(std::string_view hint) {
  return std::string(hint.substr(0, hint.find('|')));
}

// The text after the first "|", or the whole hint when it has none.
inline std::string LongHint(std::string_view hint) {
  const size_t bar = hint.find('|');
  return std::string(bar == std::string_view::npos ? hint : hint.substr(bar + 1));
}

}  // namespace velmora::components

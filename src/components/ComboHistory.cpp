#include "components/ComboHistory.h"

#include <algorithm>

#include "components/TextCompare.h"

namespace velmora::components {

bool AddToComboHistory(std::vector<std::string>& items, std::string_view text, int maxCount) {
  if (text.empty())
    return false;
  const auto found = std::find_if(items.begin(), items.end(),
                                  [&](const std::string& item) { return SameTextIgnoringCase(item, text); });
  if (found == items.begin() && *found == text)
    return false;
  if (found != items.end())
    items.erase(found);
  items.insert(items.begin(), std::string(text));
  const size_t keep = static_cast<size_t>(std::max(maxCount, 1));
  if (items.size() > keep)
    items.resize(keep);
  return true;
}

}  // namespace velmora::components

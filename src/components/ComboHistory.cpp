/*
 * Splits the history rule into a plan computed without touching the list, and AddToComboHistory,
 * which applies that plan by erasing, inserting at the top and truncating.
 */
#include "components/ComboHistory.h"

#include <algorithm>

#include "components/TextCompare.h"

namespace velmora::components {

TComboHistoryChange PlanComboHistory(const std::vector<std::string>& items, std::string_view text,
                                     int maxCount) {
  TComboHistoryChange change;
  change.KeptCount = static_cast<int>(items.size());
  if (text.empty())
    return change;
  const auto found = std::find_if(items.begin(), items.end(),
                                  [&](const std::string& item) { return SameTextIgnoringCase(item, text); });
  // Only an exact-spelling match already at the top means no change; a match at the top that
  // differs in case still counts as a change, so the new spelling replaces it.
  if (found != items.end() && found == items.begin() && *found == text)
    return change;
  change.Changed = true;
  change.RemovedIndex = found == items.end() ? -1 : static_cast<int>(found - items.begin());
  const int count = static_cast<int>(items.size()) + (change.RemovedIndex < 0 ? 1 : 0);
  // Worked: 8 items, a new text and a maximum of 8 give 9, kept to 8; a maximum of 0 or less still
  // keeps the new text.
  change.KeptCount = std::min(count, std::max(maxCount, 1));
  return change;
}

bool AddToComboHistory(std::vector<std::string>& items, std::string_view text, int maxCount) {
  const TComboHistoryChange change = PlanComboHistory(items, text, maxCount);
  if (!change.Changed)
    return false;
  if (change.RemovedIndex >= 0)
    items.erase(items.begin() + change.RemovedIndex);
  items.insert(items.begin(), std::string(text));
  // This only ever shrinks, because KeptCount never exceeds the size after the insertion.
  items.resize(change.KeptCount);
  return true;
}

}  // namespace velmora::components

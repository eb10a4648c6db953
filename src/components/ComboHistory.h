// The rule of a history combo box's drop-down list: the texts entered last, newest first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::components {

// The default number of texts a history combo box keeps: its drop-down count.
inline constexpr int kComboHistoryCount = 8;

// How a text changes the list: which item leaves (it is the text in another spelling, or the text itself
// further down), and how many items stay after the text went to the top.
struct TComboHistoryChange {
  bool Changed = false;
  int RemovedIndex = -1;
  int KeptCount = 0;
};
TComboHistoryChange PlanComboHistory(const std::vector<std::string>& items, std::string_view text,
                                     int maxCount);

// Puts Text at the top of Items. An empty text changes nothing. An item equal to Text ignoring case moves
// to the top and takes Text's spelling, so that the box keeps showing what the user typed; otherwise Text
// is inserted and the oldest items beyond MaxCount (at least 1) are dropped. False when nothing changed.
bool AddToComboHistory(std::vector<std::string>& items, std::string_view text, int maxCount);

}  // namespace velmora::components

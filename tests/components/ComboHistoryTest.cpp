// The drop-down list of a history combo box.
#include <gtest/gtest.h>

#include "components/ComboHistory.h"

namespace velmora::components {
namespace {

using Items = std::vector<std::string>;

TEST(ComboHistory, TextsGoToTheTopWithinTheCount) {
  struct TCase {
    const char* Name;
    Items Before;
    const char* Text;
    int MaxCount;
    Items After;
    bool Changed;
  };
  // A text that matches an entry with case ignored moves to the top in its typed spelling. The
  // match works per character: "ÄRGER" finds "ärger", but "STRASSE" does not find "Straße". A
  // MaxCount of 0 still keeps the newest text.
  const TCase cases[] = {
      {"first text", {}, "a", 8, {"a"}, true},
      {"new text on top", {"b", "c"}, "a", 8, {"a", "b", "c"}, true},
      {"third moves to the top", {"a", "b", "c", "d"}, "c", 8, {"c", "a", "b", "d"}, true},
      {"already first", {"a", "b"}, "a", 8, {"a", "b"}, false},
      {"empty text ignored", {"a"}, "", 8, {"a"}, false},
      {"the oldest falls off",
       {"1", "2", "3", "4", "5", "6", "7", "8"},
       "9",
       8,
       {"9", "1", "2", "3", "4", "5", "6", "7"},
       true},
      {"case ignored, the typed spelling kept",
       {"a", "Straße"},
       "STRASSE",
       8,
       {"STRASSE", "a", "Straße"},
       true},
      {"case ignored per character", {"a", "ärger"}, "ÄRGER", 8, {"ÄRGER", "a"}, true},
      {"first in another case", {"abc", "x"}, "ABC", 8, {"ABC", "x"}, true},
      {"a count below one keeps the newest", {"a", "b"}, "c", 0, {"c"}, true},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    Items items = row.Before;
    // The return value reports whether the list changed. It is false when the text is empty or
    // already first in the same case.
    EXPECT_EQ(AddToComboHistory(items, row.Text, row.MaxCount), row.Changed);
    EXPECT_EQ(items, row.After);
  }
}

}  // namespace
}  // namespace velmora::components

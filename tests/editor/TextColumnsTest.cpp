// Tests of column arithmetic: tabs, a leading form feed, UTF-8 sequences and invalid bytes.
#include "editor/TextColumns.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::editor {
namespace {

TEST(TextColumns, ColumnsOfPositionsAndPositionsOfColumns) {
  struct TCase {
    const char* Name;
    std::string Line;
    int32_t Column;   // asked for
    int32_t Offset;   // where it lies
    int32_t Reached;  // the column actually reached
  };
  const TCase cases[] = {
      {"plain", "abcdef", 3, 3, 3},
      {"past the end", "abc", 10, 3, 3},
      {"tab at 3 ends at 8: inside it lands before it", "abc\tx", 5, 3, 3},
      {"tab at 3 ends at 8: its end is after it", "abc\tx", 8, 4, 8},
      {"form feed takes no column", "\fab", 1, 2, 1},
      {"form feed: column 0 is after it", "\fab", 0, 1, 0},
      {"a sequence is one column",
       "\xC3\xA4\xE2\x82\xAC"
       "b",
       2, 5, 2},
      {"an invalid byte is one column",
       "\xFF\xFE"
       "c",
       2, 2, 2},
      {"a cut sequence is bytes of their own",
       "\xE2\x82"
       "c",
       2, 2, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TColumnPlace place = OffsetOfColumn(c.Line, c.Column, 8);
    EXPECT_EQ(place.Offset, c.Offset);
    EXPECT_EQ(place.Column, c.Reached);
    EXPECT_EQ(ColumnOfOffset(c.Line, place.Offset, 8), c.Reached);  // and back
  }
}

TEST(TextColumns, ExpandingTabsFollowsTheStartColumn) {
  EXPECT_EQ(ExpandTabs("a\tb", 0, 3, 0, 4), "a   b");
  EXPECT_EQ(ExpandTabs("a\tb", 1, 3, 1, 4), "   b");
  EXPECT_EQ(ExpandTabs("\fa\t", 0, 3, 0, 4), "a   ");  // the form feed is not shown
  EXPECT_EQ(FirstOverflow("ab\tc", 0, 4, 4), 3);       // the tab reaches column 4, "c" is the 5th
  EXPECT_EQ(FirstOverflow("ab\tc", 0, 5, 4), 4);       // everything fits
  EXPECT_EQ(FirstOverflow("ab\tc", 0, 3, 4), 2);       // the tab would go past 3
}

}  // namespace
}  // namespace velmora::editor

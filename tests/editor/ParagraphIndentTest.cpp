// Tests of splitting a text block into the lines a column block is inserted as.
#include "editor/ParagraphIndent.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace velmora::editor {
namespace {

using TLines = std::vector<std::string_view>;

TEST(ParagraphIndent, BlockLinesSplitAtEveryKindOfBreak) {
  EXPECT_EQ(BlockLines(""), TLines{});
  EXPECT_EQ(BlockLines("ab"), TLines{"ab"});
  EXPECT_EQ(BlockLines("a\r\nb\nc\rd"), (TLines{"a", "b", "c", "d"}));
  EXPECT_EQ(BlockLines("a\n\nb"), (TLines{"a", "", "b"}));
  EXPECT_EQ(BlockLines("a\n\r\nb"), (TLines{"a", "", "b"}));
}

TEST(ParagraphIndent, BlockLinesEndWithTheLastBreak) {
  EXPECT_EQ(BlockLines("1\r\n2\r\n"), (TLines{"1", "2"}));
  EXPECT_EQ(BlockLines("1\r"), TLines{"1"});
  EXPECT_EQ(BlockLines("\n"), TLines{""});
  EXPECT_EQ(BlockLines("1\n\n"), (TLines{"1", ""}));
}

}  // namespace
}  // namespace velmora::editor

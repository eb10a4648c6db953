// Tests of the line index with its lazily applied shift: a long random run of inserts, removals, shifts
// and lookups against a plain vector.
#include "editor/LineIndex.h"

#include <gtest/gtest.h>

#include "LineEntryPrinter.h"

#include <algorithm>
#include <random>
#include <vector>

namespace velmora::editor {
namespace {

TEST(LineIndex, StartsAsOneEmptyLineWithItsSentinel) {
  TLineIndex index;
  index.Reset(5);
  EXPECT_EQ(index.LineCount(), 1);
  EXPECT_EQ(index.Entries(), (std::vector<TLineEntry>{{0, 0}, {5, 0}}));
  EXPECT_EQ(index.LineFromPosition(-3), 0);
  EXPECT_EQ(index.LineFromPosition(99), 0);
}

TEST(LineIndex, LookupsSeeTheShiftWhereverTheStepStands) {
  TLineIndex index;
  // Five entries, the last one the sentinel at 20, so four lines.
  index.Assign({{0, 0}, {4, 2}, {8, 2}, {12, 1}, {20, 0}});
  index.ShiftFrom(2, 3);  // lines 2.. move by 3: 0 4 11 15 23
  index.ShiftFrom(1, 1);  // the step moves back:   0 5 12 16 24
  EXPECT_EQ(index.Entries(), (std::vector<TLineEntry>{{0, 0}, {5, 2}, {12, 2}, {16, 1}, {24, 0}}));
  EXPECT_EQ(index.LineFromPosition(11), 1);
  EXPECT_EQ(index.LineFromPosition(12), 2);
  EXPECT_EQ(index.LineFromPosition(24), 3);
  // 13 falls after 12 and before 16, the start of entry 3.
  EXPECT_EQ(index.FirstEntryFrom(13), 3);
  const TLineEntry added{14, 3};
  // The inserted start 14 comes out unchanged, so the pending shift is not added to new entries.
  // Remove(1, 1) then drops {5,2} without moving later starts.
  index.Insert(3, &added, 1);  // inside the lazy run
  index.Remove(1, 1);
  EXPECT_EQ(index.Entries(), (std::vector<TLineEntry>{{0, 0}, {12, 2}, {14, 3}, {16, 1}, {24, 0}}));
}

// The plain vector starts as {0,0},{0,0}, matching Reset(0): one empty line and its sentinel. The
// fixed seed makes a failing step reproducible.
TEST(LineIndex, RandomEditsMatchAPlainVector) {
  std::mt19937 random(20261211);
  TLineIndex index;
  std::vector<TLineEntry> model{{0, 0}, {0, 0}};
  index.Reset(0);
  for (int step = 0; step < 20000; ++step) {
    const int op = static_cast<int>(random() % 4);
    const auto entries = static_cast<int32_t>(model.size());
    if (op == 0) {  // insert a few entries between two neighbours
      // The position ranges from 1 to entries-1, so nothing is inserted before entry 0, and at
      // most right before the sentinel.
      const int32_t at = 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(entries - 1));
      std::vector<TLineEntry> added;
      // New starts are prev+1 to prev+count, and the tail moves by count+1 to stay above them.
      // With prev 4 and count 2, the added starts are 5 and 6, and an entry at 5 moves to 8.
      int32_t start = model[static_cast<size_t>(at - 1)].Start;
      const int count = 1 + static_cast<int>(random() % 3);
      for (int i = 0; i < count; ++i)
        added.push_back({++start, static_cast<uint8_t>(random() % 4)});
      for (size_t i = static_cast<size_t>(at); i < model.size(); ++i)
        model[i].Start += count + 1;
      // The shift comes first, so it does not touch the new entries, whose starts are already
      // final. The model follows the same order.
      index.ShiftFrom(at, count + 1);
      index.Insert(at, added.data(), count);
      model.insert(model.begin() + at, added.begin(), added.end());
    } else if (op == 1 && entries > 2) {  // remove some entries
      // The position ranges from 1 to entries-2, and the count is capped at entries-1-at, so entry
      // 0 and the sentinel survive. With 5 entries and at = 3, at most one entry goes.
      const int32_t at = 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(entries - 2));
      const int32_t count = std::min<int32_t>(1 + static_cast<int32_t>(random() % 3), entries - 1 - at);
      index.Remove(at, count);
      model.erase(model.begin() + at, model.begin() + at + count);
    } else if (op == 2) {  // shift a tail
      const int32_t at = 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(entries - 1));
      // Delta is 0 to 6, zero included. Only forward shifts occur, so starts stay sorted.
      const int32_t delta = static_cast<int32_t>(random() % 7);
      index.ShiftFrom(at, delta);
      for (size_t i = static_cast<size_t>(at); i < model.size(); ++i)
        model[i].Start += delta;
    } else {  // look a position up
      // The position ranges up to one past the sentinel's start, so lookups at and beyond the end
      // are tried.
      const int32_t position = static_cast<int32_t>(random() % static_cast<uint32_t>(model.back().Start + 2));
      // The expected line is the last non-sentinel entry whose start is not past the position, or
      // 0 if none qualifies.
      int32_t expected = 0;
      for (int32_t i = 0; i + 1 < entries; ++i)
        if (model[static_cast<size_t>(i)].Start <= position)
          expected = i;
      ASSERT_EQ(index.LineFromPosition(position), expected) << "step " << step;
    }
    // The full list is compared every 97 steps and again at the end; lookups are checked on every
    // lookup step.
    if (step % 97 == 0) {
      ASSERT_EQ(index.Entries(), model) << "step " << step;
    }
  }
  EXPECT_EQ(index.Entries(), model);
}

}  // namespace
}  // namespace velmora::editor

// The index of shown nodes against a standard map: a long random run of settings and erasures (which
// move the entries that follow a hole back), a table that grows, and erasing only the current node.
#include "shell/ClipNodeIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

#include "shell/ClipNodeTree.h"

namespace velmora::shell {
namespace {

TEST(ClipNodeIndex, AgreesWithAMapThroughSettingsAndErasures) {
  // Items are only compared by address: addresses inside one array collide and cluster as allocated
  // objects do.
  std::vector<char> items(4000);
  std::vector<TClipNode> nodes(2);
  const auto item = [&items](size_t i) {
    return reinterpret_cast<const model::TClipItem*>(&items[i * 8 % 4000]);
  };
  TClipNodeIndex index;
  std::unordered_map<const model::TClipItem*, TClipNode*> expected;
  std::mt19937 random(20);
  for (int step = 0; step < 20000; ++step) {
    const model::TClipItem* key = item(random() % 500);
    TClipNode* node = &nodes[random() % 2];
    if (random() % 3 == 0) {
      index.Erase(key, node);
      if (const auto found = expected.find(key); found != expected.end() && found->second == node)
        expected.erase(found);
    } else {
      index.Set(key, node);
      expected[key] = node;
    }
    if (step % 997 == 0) {
      index.Clear();
      expected.clear();
    }
    ASSERT_EQ(index.Size(), expected.size()) << step;
  }
  for (size_t i = 0; i < 500; ++i) {
    const auto found = expected.find(item(i));
    EXPECT_EQ(index.Find(item(i)), found == expected.end() ? nullptr : found->second) << i;
  }
  EXPECT_EQ(index.Find(nullptr), nullptr);

  TClipNodeIndex moved = std::move(index);
  EXPECT_EQ(moved.Size(), expected.size());
  EXPECT_EQ(index.Size(), 0u);
  EXPECT_EQ(index.Find(item(1)), nullptr);
}

}  // namespace
}  // namespace velmora::shell

// Placing many items at their sorted places at once gives exactly the places that inserting them one by
// one gives, also in folders that are not in order and with captions that compare equal.
#include "commands/SortedPlacer.h"

#include <gtest/gtest.h>

#include <random>

#include "ClipCommandsFixture.h"

namespace velmora::commands::testing {
namespace {

TEST(SortedPlacer, PlacesLikeOneByOneSortedInserts) {
  const char* const captions[] = {"a", "A", "b", "B", "c", "ab", "Ab", "ba", "", "z"};
  std::mt19937 random(20261213);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    TClipFile byPlacer;
    TClipFile oneByOne;
    const int existing = static_cast<int>(random() % 12);
    for (int i = 0; i < existing; ++i) {
      const char* caption = captions[random() % std::size(captions)];
      model::testing::AddClip(byPlacer, caption);
      model::testing::AddClip(oneByOne, caption);
    }
    TSortedPlacer placer(byPlacer);
    const int added = static_cast<int>(random() % 12);
    for (int i = 0; i < added; ++i) {
      // Added clips are told apart from existing ones of an equal caption by their text.
      const std::string caption = captions[random() % std::size(captions)];
      auto clip = std::make_unique<model::TClip>(model::kPlainText, "added");
      clip->SetLabel(caption);
      placer.Link(std::move(clip));
      auto other = std::make_unique<model::TClip>(model::kPlainText, "added");
      other->SetLabel(caption);
      oneByOne.MergeItem(nullptr, std::move(other), true);
    }
    ASSERT_EQ(model::testing::FullSnapshot(byPlacer), model::testing::FullSnapshot(oneByOne));
    ASSERT_EQ(model::testing::CheckLinks(byPlacer), "");
  }
}

}  // namespace
}  // namespace velmora::commands::testing

// The ClipHistory list's keys run their commands through the dispatcher and are consumed.
#include <gtest/gtest.h>

#include <vector>

#include "commands/HistoryListKeys.h"
#include "platform/VirtualKeys.h"

namespace velmora::commands {
namespace {

using A = TActionId;
using platform::kShortCutCtrl;

// Each case gives one key to RunHistoryListKey with a runner that records every action it is asked
// for and answers Ran, or NotBuilt, for all of them according to FirstRuns. A refused first
// command ends the chain: Ctrl+X answered NotBuilt records only ClipCopy and never reaches
// ClipDelete.
TEST(HistoryListKeys, RunTheirCommandsInOrder) {
  const struct {
    const char* Name;
    platform::TShortCut Key;
    bool FirstRuns;
    std::vector<A> Runs;
    // Whether the focus callback must have run; only Insert whose ClipNew ran expects it.
    bool Focus;
  } cases[] = {
      {"Ctrl+C copies", kShortCutCtrl | 'C', true, {A::ClipCopy}, false},
      {"Ctrl+V pastes a new clip", kShortCutCtrl | 'V', true, {A::ClipPaste}, false},
      {"Ctrl+X copies, then deletes", kShortCutCtrl | 'X', true, {A::ClipCopy, A::ClipDelete}, false},
      {"Ctrl+X deletes nothing when the copy was refused", kShortCutCtrl | 'X', false, {A::ClipCopy}, false},
      {"Delete", platform::vk::Delete, true, {A::ClipDelete}, false},
      {"Insert makes a clip and moves to its text", platform::vk::Insert, true, {A::ClipNew}, true},
      {"Insert refused: the focus stays", platform::vk::Insert, false, {A::ClipNew}, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Name);
    std::vector<A> runs;
    bool focused = false;
    const bool consumed = RunHistoryListKey(
        each.Key,
        [&](A id) {
          runs.push_back(id);
          return each.FirstRuns ? TRunResult::Ran : TRunResult::NotBuilt;
        },
        [&focused] { focused = true; });
    // Every key in this table is consumed even when its command was refused, so the list never
    // handles it a second time.
    EXPECT_TRUE(consumed);
    EXPECT_EQ(runs, each.Runs);
    EXPECT_EQ(focused, each.Focus);
  }
}

// A bare letter, Ctrl+A and an arrow key are left to the list: RunHistoryListKey returns false and
// never calls the runner for them.
TEST(HistoryListKeys, OtherKeysStayWithTheList) {
  for (platform::TShortCut key : {platform::TShortCut{'C'}, platform::TShortCut(kShortCutCtrl | 'A'),
                                  platform::TShortCut{platform::vk::Up}}) {
    bool ran = false;
    EXPECT_FALSE(RunHistoryListKey(
        key,
        [&ran](A) {
          ran = true;
          return TRunResult::Ran;
        },
        [] {}));
    EXPECT_FALSE(ran);
  }
}

}  // namespace
}  // namespace velmora::commands

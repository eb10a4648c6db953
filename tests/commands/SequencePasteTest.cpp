// SequencePaste over small trees: which clip each press pastes and where the selection goes (the
// ClipHistory list with one or several selected entries, a tree walked node by node, a folder's clips
// cycled, several selected siblings, filtered pages, empty pages), the two toggle commands with their
// enabled and checked states, and what the paste modes are asked when the sequence starts.
#include "commands/SequencePaste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ClipCommandsFixture.h"
#include "commands/CommandDispatcher.h"
#include "model/Clip.h"
#include "model/ClipFile.h"

namespace velmora::commands {
namespace {

using model::TClipFile;
using model::TClipItem;
using shell::TPageKind;
using testing::Build;
using testing::Find;

// A page as the window's list or tree shows it: the current row counts only while it is selected, rows
// hidden by a filter are not shown, and every selection the step makes is recorded.
class TRecorderPage final : public TClipPage {
 public:
  TRecorderPage(TPageKind kind, TClipFile& collection) : FKind(kind), FCollection(collection) {}

  TPageKind Kind() const override { return FKind; }
  TClipFile& Collection() override { return FCollection; }
  std::vector<TClipItem*> SelectedItems() override { return Selected; }
  TClipItem* CurrentItem() override {
    return std::find(Selected.begin(), Selected.end(), Current) != Selected.end() ? Current : nullptr;
  }
  bool Shows(const TClipItem& item) override { return Hidden.count(&item) == 0; }
  void ItemRemoving(const TClipItem&) override {}
  void ItemLinked(TClipItem&) override {}
  void Rebuild() override {}
  void SelectItems(const std::vector<TClipItem*>& items, TClipItem* shown) override {
    Selected = items;
    Current = shown;
  }
  void FocusLabel() override {}
  void FocusText() override {}

  // "a,b|b": the selected captions, then the current one.
  std::string Selection() const {
    std::string out;
    for (const TClipItem* item : Selected)
      out += (out.empty() ? "" : ",") + item->GetCaption();
    return out + "|" + (Current != nullptr ? Current->GetCaption() : "-");
  }

  std::vector<TClipItem*> Selected;
  TClipItem* Current = nullptr;
  std::set<const TClipItem*> Hidden;

 private:
  TPageKind FKind;
  TClipFile& FCollection;
};

// The paste modes as SequencePaste sees them, recording each call.
class TRecorderHost final : public TSequenceHost {
 public:
  bool LeavePasteMode() override {
    Calls.push_back("leave");
    const bool wasOn = ModeOn;
    ModeOn = false;
    return wasOn;
  }
  void SendClipAndHide(model::TClip& clip) override { Calls.push_back("send " + clip.GetCaption()); }
  void SequenceArmChanged(TSequenceArm arm) override {
    Calls.push_back(arm == TSequenceArm::Up ? "arm Up" : arm == TSequenceArm::Down ? "arm Down" : "arm Off");
  }
  TClipPage* SequencePage() override { return Page; }

  bool ModeOn = false;
  TClipPage* Page = nullptr;
  std::vector<std::string> Calls;
};

struct TStepCase {
  const char* Name;
  TPageKind Kind;
  const char* Outline;
  std::vector<const char*> Selected;  // in tree order
  const char* Current;                // null: the first selected
  std::vector<const char*> Hidden;    // left out by the page's filter
  bool Up;
  const char* Pasted;     // the clip of each press; "-" when a press finds none
  const char* Selection;  // after the last press: selected captions | current
};

class SequenceStepTest : public ::testing::TestWithParam<TStepCase> {};

TEST_P(SequenceStepTest, PastesInOrderAndMovesTheSelection) {
  const TStepCase& test = GetParam();
  TClipFile collection;
  Build(collection, test.Outline);
  TRecorderPage page(test.Kind, collection);
  for (const char* caption : test.Selected)
    page.Selected.push_back(Find(collection, caption));
  page.Current = test.Current != nullptr ? Find(collection, test.Current)
                                         : (page.Selected.empty() ? nullptr : page.Selected.front());
  for (const char* caption : test.Hidden)
    page.Hidden.insert(Find(collection, caption));
  TRecorderHost host;
  host.Page = &page;
  TSequencePaste sequence(host);
  sequence.StartSequencePaste(test.Up);

  std::string pasted;
  const size_t presses = std::count(test.Pasted, test.Pasted + std::strlen(test.Pasted), ',') + 1;
  for (size_t press = 0; press < presses; ++press) {
    const model::TClip* clip = sequence.NextSequenceClip();
    pasted += (press == 0 ? "" : ",") + (clip != nullptr ? clip->GetCaption() : std::string("-"));
  }
  EXPECT_EQ(pasted, test.Pasted);
  EXPECT_EQ(page.Selection(), test.Selection);
  // A press that finds no clip ends the sequence; one that finds a clip keeps it armed.
  EXPECT_EQ(sequence.SequenceArmed(), pasted.back() != '-');
}

constexpr TPageKind kHistory = TPageKind::History;
constexpr TPageKind kTree = TPageKind::Collection;

// One row per case.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Pages, SequenceStepTest,
    ::testing::Values(
        // The ClipHistory list.
        TStepCase{"HistoryDownWrapsToTheTop", kHistory, "a,b,c", {"a"}, nullptr, {}, false, "a,b,c,a", "b|b"},
        TStepCase{"HistoryUpWrapsToTheBottom", kHistory, "a,b,c", {"a"}, nullptr, {}, true, "a,c,b,a", "c|c"},
        TStepCase{"HistoryUpAlternatesBetweenTwoSelected", kHistory, "a,b,c,d", {"a", "c"}, "c", {}, true, "c,a,c,a", "a,c|c"},
        TStepCase{"HistoryDownCyclesThroughSelected", kHistory, "a,b,c,d,e", {"b", "c", "e"}, "c", {}, false, "c,e,b,c", "b,c,e|e"},
        TStepCase{"HistoryFocusOnAnUnselectedRowStartsAtTheFirstSelected", kHistory, "a,b,c,d", {"b", "d"}, "a", {}, false, "b,d,b", "b,d|d"},
        TStepCase{"HistoryFilteredSkipsHiddenRows", kHistory, "a,b,c,d", {"a"}, nullptr, {"b", "d"}, false, "a,c,a", "c|c"},
        TStepCase{"HistoryOneClipPastesItAgain", kHistory, "a", {"a"}, nullptr, {}, false, "a,a", "a|a"},
        TStepCase{"HistoryWithoutSelectionEnds", kHistory, "a,b", {}, nullptr, {}, false, "-", "|-"},
        TStepCase{"HistoryEmptyEnds", kHistory, "", {}, nullptr, {}, false, "-", "|-"},
        // One tree node: every clip in tree order, round the ends.
        TStepCase{"TreeDownWalksIntoFoldersAndWraps", kTree, "a,F{b,G{c}},d", {"a"}, nullptr, {}, false, "a,b,c,d,a", "b|b"},
        TStepCase{"TreeUpWrapsToTheDeepestLastClip", kTree, "a,F{b,G{c}}", {"a"}, nullptr, {}, true, "a,c,b,a", "c|c"},
        TStepCase{"TreeDownFromAFolderWithoutClipsGoesIntoItsFolders", kTree, "a,F{G{b}},c", {"F"}, nullptr, {}, false, "b,c,a", "b|b"},
        TStepCase{"TreeUpFromAFolderWithoutClipsGoesBeforeIt", kTree, "a,F{G{b}},c", {"F"}, nullptr, {}, true, "a,c,b", "a|a"},
        TStepCase{"TreeDownPastTheEndStartsAtTheFirstClip", kTree, "a,b,F{}", {"F"}, nullptr, {}, false, "a,b", "a|a"},
        TStepCase{"TreeFilteredSkipsHiddenClips", kTree, "a,F{b,c},d", {"a"}, nullptr, {"b", "d"}, false, "a,c,a", "c|c"},
        TStepCase{"TreeWithoutClipsEnds", kTree, "F{},G{H{}}", {"F"}, nullptr, {}, false, "-", "F|F"},
        TStepCase{"TreeEmptyEnds", kTree, "", {}, nullptr, {}, false, "-", "|-"},
        // A selected folder: its clips are selected together and cycled.
        TStepCase{"FolderDownSelectsItsClipsAndCycles", kTree, "F{x,G{},y,z},w", {"F"}, nullptr, {}, false, "x,y,z,x", "x,y,z|y"},
        TStepCase{"FolderUpStartsAtItsLastClip", kTree, "F{x,y,z},w", {"F"}, nullptr, {}, true, "z,y,x,z", "x,y,z|y"},
        TStepCase{"FolderFilteredCyclesItsShownClips", kTree, "F{x,y,z}", {"F"}, nullptr, {"y"}, false, "x,z,x", "x,z|z"},
        TStepCase{"FolderWithOneClipWalksOnThroughTheTree", kTree, "a,F{b},c", {"F"}, nullptr, {}, false, "b,c,a", "b|b"},
        // Several selected siblings: the focus goes round, the selection stays.
        TStepCase{"SiblingsDownSkipFoldersAndWrap", kTree, "a,b,F{x},c", {"a", "F", "c"}, nullptr, {}, false, "a,c,a", "a,F,c|c"},
        TStepCase{"SiblingsUpWrapToTheLast", kTree, "a,b,F{x},c", {"a", "F", "c"}, nullptr, {}, true, "a,c,a", "a,F,c|c"},
        TStepCase{"SiblingsFocusedFolderStartsAtTheNextClip", kTree, "a,F{x},c", {"a", "F", "c"}, "F", {}, false, "c,a,c", "a,F,c|a"},
        TStepCase{"SiblingsInsideAFolderWrapWithinIt", kTree, "a,F{x,y,z}", {"x", "z"}, nullptr, {}, true, "x,z,x", "x,z|z"},
        TStepCase{"SiblingsOneClipAmongFoldersRepeatsIt", kTree, "F{},a,G{}", {"F", "a", "G"}, "G", {}, false, "a,a", "F,a,G|a"},
        TStepCase{"SiblingsOnlyFoldersEnd", kTree, "F{},G{}", {"F", "G"}, nullptr, {}, false, "-", "F,G|F"}),
    [](const ::testing::TestParamInfo<TStepCase>& info) { return std::string(info.param.Name); });
// clang-format on

TEST(SequencePasteTest, EachPressReadsThePageAfresh) {
  TClipFile history;
  Build(history, "a,b,c");
  TRecorderPage page(kHistory, history);
  page.Selected = {Find(history, "a")};
  page.Current = page.Selected.front();
  TRecorderHost host;
  host.Page = &page;
  TSequencePaste sequence(host);
  sequence.StartSequencePaste(false);
  ASSERT_EQ(sequence.NextSequenceClip()->GetCaption(), "a");  // b is selected next
  // b is deleted and the list selects the row after it, as the delete command does.
  TClipItem* b = Find(history, "b");
  page.Selected = {Find(history, "c")};
  page.Current = page.Selected.front();
  b->Delete();
  EXPECT_EQ(sequence.NextSequenceClip()->GetCaption(), "c");
  // Another page became active meanwhile: its clips follow.
  TClipFile collection;
  Build(collection, "x,y");
  TRecorderPage tree(kTree, collection);
  tree.Selected = {Find(collection, "y")};
  tree.Current = tree.Selected.front();
  host.Page = &tree;
  EXPECT_EQ(sequence.NextSequenceClip()->GetCaption(), "y");
  EXPECT_EQ(tree.Selection(), "x|x");
  // The Clipboard page offers no clips: the sequence ends.
  host.Page = nullptr;
  EXPECT_EQ(sequence.NextSequenceClip(), nullptr);
  EXPECT_FALSE(sequence.SequenceArmed());
}

// The start of a sequence with a VelPaste or VelType mode on, and without one.
TEST(SequencePasteTest, StartLeavesAModeAndDeliversTheFirstClipWhenOneWasOn) {
  struct TCase {
    const char* Name;
    bool ModeOn;
    const char* Outline;
    std::vector<std::string> Calls;
    const char* Selection;
  };
  const TCase cases[] = {
      {"no mode: armed only", false, "a,b", {"leave", "arm Down"}, "a|a"},
      {"mode on: the first clip goes to its target", true, "a,b", {"leave", "arm Down", "send a"}, "b|b"},
      {"mode on, nothing to paste: disarmed again", true, "", {"leave", "arm Down", "arm Off"}, "|-"},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    TClipFile history;
    Build(history, test.Outline);
    TRecorderPage page(kHistory, history);
    if (history.FirstChild() != nullptr)
      page.Selected = {history.FirstChild()};
    page.Current = history.FirstChild();
    TRecorderHost host;
    host.Page = &page;
    host.ModeOn = test.ModeOn;
    TSequencePaste sequence(host);
    sequence.Toggle(false);
    EXPECT_EQ(host.Calls, test.Calls);
    EXPECT_EQ(page.Selection(), test.Selection);
  }
}

TEST(SequencePasteTest, CommandsToggleTheirDirectionAndShowItChecked) {
  TClipFile history;
  Build(history, "a");
  TRecorderPage page(kHistory, history);
  TRecorderHost host;
  host.Page = &page;
  TSequencePaste sequence(host);
  TCommandDispatcher dispatcher;
  bool pageHasClips = true;
  dispatcher.SetStateSource([&] {
    TCommandState state;
    state.Page = kHistory;
    state.PageHasClips = pageHasClips;
    sequence.FillState(state);
    return state;
  });
  sequence.RegisterWith(dispatcher);
  const auto checked = [&] {
    const TActionStates states = dispatcher.States();
    return std::string(states.IsChecked(TActionId::SequencePasteUp) ? "U" : "") +
           (states.IsChecked(TActionId::SequencePasteDown) ? "D" : "");
  };

  // Step by step: the command run, then what is checked and armed.
  EXPECT_EQ(checked(), "");
  EXPECT_EQ(dispatcher.Execute(TActionId::SequencePasteDown), TRunResult::Ran);
  EXPECT_EQ(checked(), "D");
  EXPECT_EQ(sequence.Arm(), TSequenceArm::Down);
  EXPECT_EQ(dispatcher.Execute(TActionId::SequencePasteUp), TRunResult::Ran);
  EXPECT_EQ(checked(), "U");  // never both
  EXPECT_EQ(dispatcher.Execute(TActionId::SequencePasteUp), TRunResult::Ran);
  EXPECT_EQ(checked(), "");
  EXPECT_EQ(sequence.Arm(), TSequenceArm::Off);
  EXPECT_EQ(host.Calls, (std::vector<std::string>{"leave", "arm Down", "leave", "arm Up", "arm Off"}));

  // A page without clips: both commands are disabled and refused.
  pageHasClips = false;
  const TActionStates states = dispatcher.States();
  EXPECT_FALSE(states.IsEnabled(TActionId::SequencePasteUp));
  EXPECT_FALSE(states.IsEnabled(TActionId::SequencePasteDown));
  EXPECT_EQ(dispatcher.Execute(TActionId::SequencePasteDown), TRunResult::Disabled);
  EXPECT_FALSE(sequence.SequenceArmed());
  // Disarmed, the sequence offers no clip and tells nobody.
  EXPECT_EQ(sequence.NextSequenceClip(), nullptr);
  EXPECT_EQ(host.Calls.size(), 5U);
}

}  // namespace
}  // namespace velmora::commands

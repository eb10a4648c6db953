// New Clip, New Folder, Move Up and Down, Sort, Duplicate and Move over small trees: the tree after the
// command, what the page shows (it must follow every change in place), the selection and the collection's
// modified mark.
#include "commands/ClipCommands.h"

#include <gtest/gtest.h>

#include "ClipCommandsFixture.h"
#include "model/AllCollectionsView.h"

namespace velmora::commands::testing {
namespace {

using shell::TPageKind;

// The commands the parametrized tree test can run; the switch in ChangesTheTreeAndThePageAlike
// calls the TClipCommands method of the same name for each.
enum class TCommand { NewClip, NewFolder, MoveUp, MoveDown, Sort };

// One row of kTreeCases. Before is built with Build, so it uses the outline syntax ("F{a,b},c").
// Selection captions are looked up with Find, which returns the first match in tree order, so
// captions in Before are kept unique. After is compared with Outline of the collection.
struct TTreeCase {
  const char* Name;
  TPageKind Page;
  const char* Before;
  bool Sorted;
  std::vector<std::string_view> Selection;
  TCommand Command;
  const char* After;
  std::vector<std::string> SelectedAfter;  // empty: not checked
  bool Changes = true;                     // the collection is marked modified
};

// gtest finds this overload by argument lookup and uses it to print a parameter in failure
// messages, so a failing row is named by its Name.
void PrintTo(const TTreeCase& c, std::ostream* out) {
  *out << c.Name;
}

// Combines the fixture's pages, window and context with one TTreeCase parameter per instantiated
// test.
class ClipTreeCommandTest : public ClipCommandsTest, public ::testing::WithParamInterface<TTreeCase> {};

TEST_P(ClipTreeCommandTest, ChangesTheTreeAndThePageAlike) {
  const TTreeCase& c = GetParam();
  // History rows run on the ClipHistory collection; every other page kind runs on collection One
  // at page index 4.
  TClipFile& collection = c.Page == TPageKind::History ? History : *One;
  Build(collection, c.Before);
  // The sorted flag is set before Show, because the fake page builds its mirror in its constructor
  // and the command must meet a page that already matches the collection.
  collection.SetSorted(c.Sorted);
  TFakeClipPage& page = Show(c.Page, collection);
  // Show's Rebuild already empties the selection; it is refilled here by caption, and Find yields
  // nullptr for a caption that is not in the tree.
  page.Selected.clear();
  for (std::string_view caption : c.Selection)
    page.Selected.push_back(Find(collection, caption));
  // The first selected item is current, as in TFakeClipPage::Select. With no selection Current
  // stays null, and the New rows expect the new item first in the collection.
  page.Current = page.Selected.empty() ? nullptr : page.Selected.front();

  // A fresh TClipCommands per row over the shared Context, which reaches the page just shown
  // through Window.Page.
  TClipCommands commands(Context);
  switch (c.Command) {
    case TCommand::NewClip:
      commands.NewClip();
      break;
    case TCommand::NewFolder:
      commands.NewFolder();
      break;
    case TCommand::MoveUp:
      commands.MoveUp();
      break;
    case TCommand::MoveDown:
      commands.MoveDown();
      break;
    case TCommand::Sort:
      commands.Sort();
      break;
  }
  // The tree must match After, and ExpectMirrored then checks that the page's mirror followed the
  // change and that the collection's links are consistent.
  EXPECT_EQ(Outline(collection), c.After);
  ExpectMirrored();
  EXPECT_EQ(collection.Modified(), c.Changes);
  // The clip count is shown once after a change and never after a no-op. For example,
  // MoveUpAtTopDoesNothing expects 0 counts and an unmodified collection.
  EXPECT_EQ(Window.CountsShown, c.Changes ? 1 : 0);
  // The selection is checked only when SelectedAfter is filled. Its first caption must also be
  // current; MoveUpBlockOfTwo expects b and c selected with b current.
  if (!c.SelectedAfter.empty()) {
    EXPECT_EQ(page.SelectedCaptions(), c.SelectedAfter);
    EXPECT_EQ(page.Current, Find(collection, c.SelectedAfter.front()));
  }
}

// clang-format off
const TTreeCase kTreeCases[] = {
    {"NewFolderTakesTheSelectedClipsInOrder", TPageKind::Collection, "F{a,b,c,d}", false, {"b", "c", "d"}, TCommand::NewFolder, "F{a,New folder{b,c,d}}", {"New folder"}, true},
    {"NewFolderAfterTheOneSelected", TPageKind::Collection, "a,b", false, {"a"}, TCommand::NewFolder, "a,New folder{},b", {"New folder"}, true},
    {"NewFolderFirstWithoutSelection", TPageKind::Collection, "a", false, {}, TCommand::NewFolder, "New folder{},a", {"New folder"}, true},
    {"NewFolderIgnoresSortedOrder", TPageKind::Collection, "Zed", true, {"Zed"}, TCommand::NewFolder, "Zed,New folder{}", {"New folder"}, true},
    {"NewClipFirstInSelectedFolder", TPageKind::Collection, "F{x},y", false, {"F"}, TCommand::NewClip, "F{New clip,x},y", {"New clip"}, true},
    {"NewClipAfterSelectedClip", TPageKind::Collection, "a,b", false, {"a"}, TCommand::NewClip, "a,New clip,b", {"New clip"}, true},
    {"NewClipAlphabeticalInSortedCollection", TPageKind::Collection, "Apple,Zed", true, {"Apple"}, TCommand::NewClip, "Apple,New clip,Zed", {"New clip"}, true},
    {"NewClipFirstInCollectionWithoutSelection", TPageKind::Collection, "a", false, {}, TCommand::NewClip, "New clip,a", {"New clip"}, true},
    {"NewClipAfterCurrentHistoryRow", TPageKind::History, "a,b,c", false, {"b"}, TCommand::NewClip, "a,b,New clip,c", {"New clip"}, true},
    {"NewClipFirstInEmptyHistory", TPageKind::History, "", false, {}, TCommand::NewClip, "New clip", {"New clip"}, true},
    {"MoveUpFirstChildLeavesItsFolder", TPageKind::Collection, "a,F{x,y}", false, {"x"}, TCommand::MoveUp, "a,x,F{y}", {"x"}, true},
    {"MoveUpIntoEmptyFolderAbove", TPageKind::Collection, "E{},b", false, {"b"}, TCommand::MoveUp, "E{b}", {}, true},
    {"MoveUpGoesOneRowUpIntoTheFolderAbove", TPageKind::Collection, "F{x},b", false, {"b"}, TCommand::MoveUp, "F{b,x}", {}, true},
    {"MoveUpBlockOfTwo", TPageKind::Collection, "a,b,c", false, {"b", "c"}, TCommand::MoveUp, "b,c,a", {"b", "c"}, true},
    {"MoveUpAtTopDoesNothing", TPageKind::Collection, "a,b", false, {"a"}, TCommand::MoveUp, "a,b", {}, false},
    {"MoveDownLastChildLeavesItsFolder", TPageKind::Collection, "F{x,y},z", false, {"y"}, TCommand::MoveDown, "F{x},y,z", {"y"}, true},
    {"MoveDownOntoFolderEntersIt", TPageKind::Collection, "a,F{x}", false, {"a"}, TCommand::MoveDown, "F{a,x}", {}, true},
    {"MoveDownBlockKeepsOrder", TPageKind::Collection, "a,b,c", false, {"a", "b"}, TCommand::MoveDown, "c,a,b", {"a", "b"}, true},
    {"MoveDownAtBottomDoesNothing", TPageKind::Collection, "a,b", false, {"b"}, TCommand::MoveDown, "a,b", {}, false},
    {"HistoryMoveUpClosesTheBlock", TPageKind::History, "a,b,c,d", false, {"b", "d"}, TCommand::MoveUp, "b,d,a,c", {"b", "d"}, true},
    {"HistoryMoveUpOneRow", TPageKind::History, "a,b,c,d", false, {"c", "d"}, TCommand::MoveUp, "a,c,d,b", {}, true},
    {"HistoryMoveUpAtTopDoesNothing", TPageKind::History, "a,b", false, {"a"}, TCommand::MoveUp, "a,b", {}, false},
    {"HistoryMoveDownKeepsOrder", TPageKind::History, "a,b,c,d", false, {"a", "b"}, TCommand::MoveDown, "c,a,b,d", {"a", "b"}, true},
    {"HistoryMoveDownAtBottomDoesNothing", TPageKind::History, "a,b", false, {"b"}, TCommand::MoveDown, "a,b", {}, false},
    {"SortSortsEveryFolderStably", TPageKind::Collection, "b,A{z,y},a", false, {}, TCommand::Sort, "A{y,z},a,b", {}, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Commands, ClipTreeCommandTest, ::testing::ValuesIn(kTreeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// After New Folder the page focus is on the label for naming, and after New Clip it is on the
// text.
TEST_F(ClipCommandsTest, NewFolderAndNewClipPutTheFocusWhereTheUserTypes) {
  Build(*One, "a");
  TFakeClipPage& page = Show(TPageKind::Collection, *One);
  TClipCommands commands(Context);
  commands.NewFolder();
  EXPECT_EQ(page.Focus, "label");
  commands.NewClip();
  EXPECT_EQ(page.Focus, "text");
}

// With the flag already on, Sort switches it off instead of reordering, and the expected order is
// the alphabetical one, a before b.
TEST_F(ClipCommandsTest, SortOffKeepsTheOrderAndMarksTheCollectionModified) {
  Build(*One, "b,a");
  One->SetSorted(true);
  Show(TPageKind::Collection, *One);
  TClipCommands commands(Context);
  commands.Sort();
  EXPECT_FALSE(One->Sorted());
  EXPECT_EQ(Outline(*One), "a,b");
  // The flag is stored in the file: switching it off is a change to save.
  EXPECT_TRUE(One->Modified());
}

// DuplicateTargets lists every collection page, including the active One, while MoveTargets leaves
// out the active page, so only Two at index 5 remains. After page 5 is removed, the move menu
// holds a single disabled placeholder entry, and Two is cleared so the fixture keeps no pointer to
// the removed page's collection.
TEST_F(ClipCommandsTest, MenusListTheCollectionPages) {
  Show(TPageKind::Collection, *One);
  TClipCommands commands(Context);
  const std::vector<TCollectionTarget> duplicate = commands.DuplicateTargets();
  ASSERT_EQ(duplicate.size(), 2u);
  EXPECT_EQ(duplicate[0].Caption, "Duplicate into One");
  EXPECT_EQ(duplicate[1].Caption, "Duplicate into Two");
  const std::vector<TCollectionTarget> move = commands.MoveTargets();
  ASSERT_EQ(move.size(), 1u);
  EXPECT_EQ(move[0].Caption, "Move into Two");
  EXPECT_EQ(move[0].PageIndex, 5u);

  Pages.RemoveCollection(5);
  const std::vector<TCollectionTarget> none = commands.MoveTargets();
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].Caption, "No Velmora Collections to move Clips into");
  EXPECT_FALSE(none[0].Enabled);
  Two = nullptr;
}

// Duplicating into the collection's own page puts the copy before the original in the same folder,
// under a "Duplicate of" name. The selection moves to the copy while the original keeps its
// identity.
TEST_F(ClipCommandsTest, DuplicateFolderIntoItsOwnCollectionGetsItsOwnName) {
  Build(*One, "P{Mail{a}}");
  TFakeClipPage& page = Show(TPageKind::Collection, *One);
  page.Select({"Mail"});
  TClipItem* original = page.Selected.front();
  TClipCommands(Context).DuplicateInto(4);
  EXPECT_EQ(Outline(*One), "P{Duplicate of Mail{a},Mail{a}}");
  ExpectMirrored();
  EXPECT_EQ(page.SelectedCaptions(), std::vector<std::string>{"Duplicate of Mail"});
  EXPECT_EQ(Find(*One, "Mail"), original);
  EXPECT_TRUE(One->Modified());
}

// Each copy follows its source's folder path when that path exists in the target: a lands inside
// P. Otherwise it goes to the top, as b does. Two is not the shown page, so it is flagged to
// refresh.
TEST_F(ClipCommandsTest, DuplicateIntoAnotherCollectionFollowsThePathOrTheTop) {
  Build(*One, "P{a},Q{b}");
  Build(*Two, "P{x}");
  TFakeClipPage& page = Show(TPageKind::Collection, *One);
  TClipCommands commands(Context);
  page.Select({"a"});
  commands.DuplicateInto(5);
  page.Select({"b"});
  commands.DuplicateInto(5);
  // P exists in Two: the copy goes into it; Q does not: the copy goes to the top.
  EXPECT_EQ(Outline(*Two), "b,P{a,x}");
  EXPECT_EQ(Outline(*One), "P{a},Q{b}");
  EXPECT_TRUE(Two->NeedsRefresh());
  EXPECT_TRUE(Two->Modified());
  // The copy in Two is a distinct object from the clip in One.
  EXPECT_NE(Find(*Two, "a"), Find(*One, "a"));
}

// In a sorted target, duplicated clips are placed alphabetically. A later move of zz adds a second
// zz and removes it from the ClipHistory, whose selection then falls to the remaining bb.
TEST_F(ClipCommandsTest, HistoryClipsGoIntoASortedCollectionAlphabetically) {
  Build(History, "zz,bb");
  Build(*Two, "aa,cc");
  Two->SetSorted(true);
  TFakeClipPage& page = Show(TPageKind::History, History);
  TClipCommands commands(Context);
  page.Select({"zz", "bb"});
  commands.DuplicateInto(5);
  EXPECT_EQ(Outline(*Two), "aa,bb,cc,zz");
  page.Select({"zz"});
  commands.MoveInto(5);
  EXPECT_EQ(Outline(*Two), "aa,bb,cc,zz,zz");
  EXPECT_EQ(Outline(History), "bb");
  ExpectMirrored();
  EXPECT_EQ(page.SelectedCaptions(), std::vector<std::string>{"bb"});
}

// A moved folder pours into the target's folder of the same name, with the merged children kept in
// order (a,m,z). A duplicated folder G is new and lands among the top level by caption, before k.
TEST_F(ClipCommandsTest, FoldersMovedIntoASortedCollectionComeInOrder) {
  Build(*One, "F{z,a},G{y,b}");
  Build(*Two, "F{m},k");
  Two->SetSorted(true);
  TFakeClipPage& page = Show(TPageKind::Collection, *One);
  TClipCommands commands(Context);
  page.Select({"F"});
  commands.MoveInto(5);
  page.Select({"G"});
  commands.DuplicateInto(5);
  EXPECT_EQ(Outline(*Two), "F{a,m,z},G{b,y},k");
}

// In an unsorted target, clips from the ClipHistory go first in their list order. A move relinks
// the same objects, and the ClipHistory is marked modified.
TEST_F(ClipCommandsTest, HistoryClipsGoFirstInAnUnsortedCollectionInListOrder) {
  Build(History, "a,b,c");
  Build(*Two, "x");
  TFakeClipPage& page = Show(TPageKind::History, History);
  page.Select({"b", "c"});
  TClipItem* moved = page.Selected.front();
  TClipCommands(Context).MoveInto(5);
  EXPECT_EQ(Outline(*Two), "b,c,x");
  EXPECT_EQ(Outline(History), "a");
  EXPECT_EQ(Two->FirstChild(), moved);  // the same clip, not a copy
  ExpectMirrored();
  EXPECT_EQ(page.SelectedCaptions(), std::vector<std::string>{"a"});
  EXPECT_TRUE(History.Modified());
}

// Folder names match without regard to case: Mail pours into MAIL and then disappears from One.
// Clip a keeps its identity in the new place.
TEST_F(ClipCommandsTest, MovedFolderPoursIntoTheSameNamedFolder) {
  Build(*One, "Mail{a},c");
  Build(*Two, "MAIL{b}");
  TFakeClipPage& page = Show(TPageKind::Collection, *One);
  page.Select({"Mail"});
  TClipItem* a = Find(*One, "a");
  TClipCommands(Context).MoveInto(5);
  EXPECT_EQ(Outline(*Two), "MAIL{a,b}");
  EXPECT_EQ(Outline(*One), "c");
  EXPECT_EQ(Find(*Two, "a"), a);
  ExpectMirrored();
  EXPECT_EQ(page.SelectedCaptions(), std::vector<std::string>{"c"});
}

// Moving the view's Mail into Two empties One. Two's own Mail folder and its clip b keep their
// identities, so the view's folder is merged into the real one rather than replacing it.
TEST_F(ClipCommandsTest, MovingAViewFolderIntoACollectionHoldingItKeepsTheRealFolder) {
  Build(*One, "Mail{a}");
  Build(*Two, "Mail{b},t");
  TClipItem* realMail = Find(*Two, "Mail");
  TClipItem* b = Find(*Two, "b");
  std::unique_ptr<TClipFile> view = model::BuildAllCollectionsView("All", {One, Two});
  TFakeClipPage& page = Show(TPageKind::AllCollections, *view);
  page.Select({"Mail"});
  TClipCommands(Context).MoveInto(5);
  ExpectMirrored();
  ASSERT_EQ(Find(*Two, "Mail"), realMail);
  EXPECT_EQ(Find(*Two, "b"), b);
  EXPECT_EQ(Outline(*Two), "Mail{a,b},t");
  EXPECT_EQ(Outline(*One), "");
  EXPECT_TRUE(One->Modified());
  EXPECT_EQ(model::testing::CheckLinks(*Two), "");
}

// Clips selected in the All Collections view stand for real clips, so moving one takes it out of
// One and puts it in Two.
TEST_F(ClipCommandsTest, MovingViewClipsMovesTheirRealClips) {
  Build(*One, "a,b");
  std::unique_ptr<TClipFile> view = model::BuildAllCollectionsView("All", {One, Two});
  TFakeClipPage& page = Show(TPageKind::AllCollections, *view);
  page.Select({"a"});
  TClipCommands(Context).MoveInto(5);
  EXPECT_EQ(Outline(*One), "b");
  EXPECT_EQ(Outline(*Two), "a");
  ExpectMirrored();
}

}  // namespace
}  // namespace velmora::commands::testing

// Clips dropped onto the ClipHistory list and onto trees: the insertion point, moves within a page and
// drops from elsewhere, folders refused inside themselves, sorted collections, the drop actions, and the
// sources leaving their page after a move.
#include "commands/ClipDrop.h"

#include <gtest/gtest.h>

#include "ClipCommandsFixture.h"
#include "commands/DragData.h"

namespace velmora::commands::testing {
namespace {

using shell::TPageKind;

// One drop scenario. The run checks the resulting outline, the selection and whether the drop
// counted as a change.
struct TDropCase {
  const char* Name;
  const char* Before;                                // the page's collection
  std::initializer_list<std::string_view> Selected;  // the first one current
  const char* Target;                                // caption under the point; "" empty space, "-" no point
  // Moves within the page take the page's selection and leave Dropped empty; copy rows carry their
  // items in Dropped.
  bool FromThisPage;
  bool Copy;
  const char* Dropped;  // outline of what the drag carries; "" none
  const char* After;
  std::vector<std::string> SelectedAfter;
};

// Runs TDropCase rows against the fixture's pages through DropClips.
class ClipDropTest : public ClipCommandsTest {
 protected:
  // The collection is emptied first so several rows can reuse the same fixture collection in one
  // test.
  void Run(TPageKind kind, TClipFile& collection, const TDropCase& test) {
    SCOPED_TRACE(test.Name);
    collection.DeleteChildren();
    Build(collection, test.Before);
    TFakeClipPage& page = Show(kind, collection);
    page.Select(test.Selected);
    TClipDrop drop;
    // "-" means no point (AtPoint false). An empty string means a point over empty space, so
    // AtPoint is true with a null Target.
    drop.AtPoint = std::string_view(test.Target) != "-";
    drop.Target = drop.AtPoint && *test.Target != '\0' ? Find(collection, test.Target) : nullptr;
    drop.FromThisPage = test.FromThisPage;
    drop.Copy = test.Copy;
    // Items stay null when the row carries nothing, which is the case for moves within the page.
    if (*test.Dropped != '\0') {
      drop.Items = std::make_unique<TClipFile>();
      Build(*drop.Items, test.Dropped);
    }
    // The count before the drop, so a change can be detected by its increase.
    const int countsShown = Window.CountsShown;
    const bool changed = DropClips(Context, page, std::move(drop));
    EXPECT_EQ(Outline(collection), test.After);
    EXPECT_EQ(page.SelectedCaptions(), test.SelectedAfter);
    // A drop that changed the collection marks it modified and shows the count again.
    EXPECT_EQ(changed, Window.CountsShown > countsShown);
    // A change implies the modified mark; after a no-op the mark is not checked.
    EXPECT_TRUE(!changed || collection.Modified());
    ExpectMirrored();
  }
};

// On the flat ClipHistory, entries dragged upwards land before the target and entries dragged
// downwards land after it. Folders dropped from elsewhere are flattened to their clips in tree
// order, and "-" appends after the last clip.
TEST_F(ClipDropTest, DropsOntoTheClipHistoryList) {
  // clang-format off
  const TDropCase cases[] = {
      {"three entries dragged to the top keep their order",
       "a,b,c,d,e", {"c", "d", "e"}, "a", true, false, "", "c,d,e,a,b", {"c", "d", "e"}},
      {"dragged downwards they land after the target",
       "a,b,c,d,e", {"a", "b"}, "d", true, false, "", "c,d,a,b,e", {"a", "b"}},
      {"over empty space after the last clip",
       "a,b,c", {"a"}, "", true, false, "", "b,c,a", {"a"}},
      {"onto one of the dragged entries nothing moves",
       "a,b,c", {"b", "c"}, "b", true, false, "", "a,b,c", {"b", "c"}},
      {"Ctrl copies the dropped clips, placed as a move would be",
       "a,b,c", {"a"}, "c", true, true, "a", "a,b,c,a", {"a"}},
      {"from elsewhere folders are flattened in tree order",
       "a,b", {}, "b", false, false, "F{x,G{y}},z", "a,x,y,z,b", {"x", "y", "z"}},
      {"on the page control after the last clip",
       "a,b", {"a"}, "-", false, false, "x", "a,b,x", {"x"}},
      {"a drop carrying nothing changes nothing",
       "a,b", {"a"}, "a", false, false, "", "a,b", {"a"}},
  };
  // clang-format on
  for (const TDropCase& test : cases)
    Run(TPageKind::History, History, test);
}

// In a tree, a drop onto a folder makes the items its first children, and a drop onto a clip from
// another page lands before that clip. Empty space appends at the top level, "-" puts the items
// first, and a folder is never moved into its own subtree.
TEST_F(ClipDropTest, DropsOntoACollectionTree) {
  // clang-format off
  const TDropCase cases[] = {
      {"two clips dragged downwards onto a third land after it",
       "a,b,c", {"a", "b"}, "c", true, false, "", "c,a,b", {"a", "b"}},
      {"dragged upwards they land before it",
       "a,b,c", {"b", "c"}, "a", true, false, "", "b,c,a", {"b", "c"}},
      {"onto a folder they become its first children",
       "F{x},a,b", {"a", "b"}, "F", true, false, "", "F{a,b,x}", {"a", "b"}},
      {"a folder is not moved into its own subtree, the rest is",
       "F{G{x}},a", {"F", "a"}, "x", true, false, "", "F{G{x,a}}", {"a"}},
      {"a folder dropped onto itself stays",
       "F{x},a", {"F"}, "F", true, false, "", "F{x},a", {"F"}},
      {"from another page onto a folder",
       "F{x},a", {}, "F", false, false, "p,Q{q}", "F{p,Q{q},x},a", {"p", "Q"}},
      {"from another page onto a clip, before it",
       "a,b", {}, "b", false, false, "p", "a,p,b", {"p"}},
      {"over empty space after the last top-level item",
       "F{x},a", {}, "", false, false, "p", "F{x},a,p", {"p"}},
      {"on the page control first in the collection",
       "F{x},a", {}, "-", false, false, "p", "p,F{x},a", {"p"}},
      {"Ctrl within the tree copies what the drag carries",
       "a,b", {"a"}, "b", true, true, "a", "a,b,a", {"a"}},
  };
  // clang-format on
  for (const TDropCase& test : cases)
    Run(TPageKind::Collection, *One, test);
}

// Captions are compared without case, so F and G come after e. Dropped folders have their children
// sorted as well (G{y,z}).
TEST_F(ClipDropTest, SortedCollectionsStaySorted) {
  One->SetSorted(true);
  // clang-format off
  Run(TPageKind::Collection, *One, {"dropped items take their places",
      "b,d,F{}", {}, "b", false, false, "e,a,G{z,y}", "a,b,d,e,F{},G{y,z}", {"e", "a", "G"}});
  Run(TPageKind::Collection, *One, {"moved into a folder they are placed alphabetically",
      "F{a,c},d,b", {"d", "b"}, "F", true, false, "", "F{a,b,c,d}", {"d", "b"}});
  // clang-format on
}

// Outline marks recycled clips with "*". Dropped clips, including those inside folder F, become
// recycled and take their places in caption order.
TEST_F(ClipDropTest, DroppedIntoTheRecycleBinItemsAreRecycled) {
  Run(TPageKind::RecycleBin, RecycleBin,
      {"recycled at their places", "c", {}, "", false, false, "d,a,F{x}", "a*,c,d*,F{x*}", {"d", "a", "F"}});
}

// Neither page kind takes drops: DropClips returns false and leaves One unchanged, and the action
// is None even when Move is proposed from the program.
TEST_F(ClipDropTest, AllCollectionsAndTheClipboardPageTakeNothing) {
  Build(*One, "a");
  for (TPageKind kind : {TPageKind::AllCollections, TPageKind::Clipboard}) {
    EXPECT_FALSE(PageTakesDrops(kind));
    TFakeClipPage& page = Show(kind, *One);
    TClipDrop drop;
    drop.Items = std::make_unique<TClipFile>();
    Build(*drop.Items, "x");
    EXPECT_FALSE(DropClips(Context, page, std::move(drop)));
    EXPECT_EQ(Outline(*One), "a");
    EXPECT_EQ(ClipDropAction(PageTakesDrops(kind), true, false, {}, TDropAction::Move), TDropAction::None);
  }
}

// Within the program, without Ctrl the action is Move and with Ctrl it is Copy, whatever is
// proposed. When Move is not offered it falls back to Copy, but Ctrl with no Copy offered gives
// None. From other programs the proposed action is kept when offered, and otherwise the rows show
// the replacement.
TEST(ClipDropActionTest, FollowsOriginCtrlAndWhatIsOffered) {
  struct TCase {
    bool TakesDrops, FromProgram, Ctrl;
    TOfferedActions Offered;
    TDropAction Proposed, Expected;
  };
  const TOfferedActions all{true, true, true};
  const TCase cases[] = {
      {false, true, false, all, TDropAction::Move, TDropAction::None},
      {true, true, false, all, TDropAction::Copy, TDropAction::Move},
      {true, true, true, all, TDropAction::Move, TDropAction::Copy},
      {true, true, false, {true, false, false}, TDropAction::Move, TDropAction::Copy},
      {true, true, true, {false, true, false}, TDropAction::Move, TDropAction::None},
      {true, false, false, all, TDropAction::Link, TDropAction::Link},
      {true, false, false, {false, true, true}, TDropAction::Copy, TDropAction::Move},
      {true, false, false, {false, false, true}, TDropAction::None, TDropAction::Link},
      {true, false, false, {false, false, false}, TDropAction::Copy, TDropAction::None},
  };
  // The row index is printed so a failing row can be found in the table.
  for (size_t index = 0; index < std::size(cases); ++index) {
    const TCase& test = cases[index];
    EXPECT_EQ(ClipDropAction(test.TakesDrops, test.FromProgram, test.Ctrl, test.Offered, test.Proposed),
              test.Expected)
        << "case " << index;
  }
}

// Every ordered pair is compared. The order is strict pre-order, so a folder precedes its children
// and an item never precedes itself.
TEST(PrecedesInTreeOrderTest, FoldersComeBeforeTheirChildren) {
  TClipFile root;
  Build(root, "a,F{b,G{c}},d");
  const char* order[] = {"a", "F", "b", "G", "c", "d"};
  for (size_t first = 0; first < std::size(order); ++first)
    for (size_t second = 0; second < std::size(order); ++second)
      EXPECT_EQ(PrecedesInTreeOrder(*Find(root, order[first]), *Find(root, order[second])), first < second)
          << order[first] << " " << order[second];
}

// A drag from one page dropped onto another through the drag's own data, then the move's end on the
// source page.
TEST_F(ClipDropTest, MovingBetweenPagesTakesTheItemsFromTheSource) {
  // The drag carries both F and a out of One. The ids are taken before the drop so the source page
  // can later remove exactly those items.
  Build(*One, "F{x},a,b");
  Build(*Two, "T{}");
  TFakeClipPage& source = Show(TPageKind::Collection, *One);
  source.Select({"F", "a"});
  const std::vector<TClipItem*> dragged = source.SelectedItems();
  const std::vector<uint32_t> ids = DraggedIds(dragged);
  const std::vector<TDragBlock> blocks = MakeDragBlocks(dragged);

  TFakeClipPage& target = Show(TPageKind::Collection, *Two);
  TClipDrop drop;
  drop.Target = Find(*Two, "T");
  // The reader hands ReadDroppedItems the bytes of the block whose format is asked for, and
  // nullopt for any other format.
  drop.Items = ReadDroppedItems([&](std::string_view format) -> std::optional<std::string> {
    for (const TDragBlock& block : blocks)
      if (block.Format == format)
        return block.Bytes;
    return std::nullopt;
  });
  // Dropped onto folder T, the items become its children, with F keeping its own child x.
  EXPECT_TRUE(DropClips(Context, target, std::move(drop)));
  EXPECT_EQ(Outline(*Two), "T{F{x},a}");

  // The end of the move on the source page removes the originals by id and makes the remaining b
  // current.
  TFakeClipPage& back = Show(TPageKind::Collection, *One);
  EXPECT_TRUE(RemoveMovedItems(Context, back, ids));
  EXPECT_EQ(Outline(*One), "b");
  EXPECT_EQ(back.Current, Find(*One, "b"));
  EXPECT_TRUE(One->Modified());
  ExpectMirrored();
  // A second end of the same drag finds nothing left to take.
  EXPECT_FALSE(RemoveMovedItems(Context, back, ids));
}

// After a block leaves the ClipHistory, the entry after it is shown. When the block reached the
// end the entry before it is shown, and when nothing is left no entry is current.
TEST_F(ClipDropTest, MovedOutOfTheClipHistoryTheNextEntryIsShown) {
  struct TCase {
    std::initializer_list<std::string_view> Dragged;
    const char* After;
    const char* Shown;
  };
  const TCase cases[] = {{{"b", "c"}, "a,d", "d"}, {{"c", "d"}, "a,b", "b"}, {{"a", "b", "c", "d"}, "", ""}};
  for (const TCase& test : cases) {
    History.DeleteChildren();
    Build(History, "a,b,c,d");
    TFakeClipPage& page = Show(TPageKind::History, History);
    page.Select(test.Dragged);
    EXPECT_TRUE(RemoveMovedItems(Context, page, DraggedIds(page.SelectedItems())));
    EXPECT_EQ(Outline(History), test.After);
    EXPECT_EQ(page.Current != nullptr ? page.Current->GetCaption() : "", test.Shown);
    ExpectMirrored();
  }
}

// On the All Collections view RemoveMovedItems removes nothing and returns false.
TEST_F(ClipDropTest, DragsOutOfTheAllCollectionsViewLeaveItAlone) {
  Build(*One, "a");
  TFakeClipPage& page = Show(TPageKind::AllCollections, *One);
  EXPECT_FALSE(RemoveMovedItems(Context, page, {Find(*One, "a")->ID()}));
  EXPECT_EQ(Outline(*One), "a");
}

}  // namespace
}  // namespace velmora::commands::testing

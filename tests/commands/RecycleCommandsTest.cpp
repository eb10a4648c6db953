// Delete Clips and back: into the Recycle Bin under the same folder path, restored by moving them out of
// the Recycle Bin into their original folder, and deleted for good from the Recycle Bin page.
#include "commands/RecycleCommands.h"

#include <gtest/gtest.h>

#include "ClipCommandsFixture.h"
#include "commands/ClipCommands.h"
#include "model/AllCollectionsView.h"

namespace velmora::commands::testing {
namespace {

using shell::TPageKind;

TEST_F(ClipCommandsTest, RecycleBinRoundTrip) {
  Build(*One, "P{b,a},c");
  TFakeClipPage& page = Show(TPageKind::Collection, *One);
  page.Select({"a"});
  TRecycleCommands(Context).Delete();
  // The folder path is made in the Recycle Bin, the clip placed alphabetically; its folder stays current.
  EXPECT_EQ(Outline(RecycleBin), "P{a*}");
  EXPECT_EQ(Outline(*One), "P{b},c");
  ExpectMirrored();
  EXPECT_EQ(page.SelectedCaptions(), std::vector<std::string>{"P"});
  EXPECT_TRUE(One->Modified());
  EXPECT_TRUE(RecycleBin.Modified());
  EXPECT_TRUE(RecycleBin.NeedsRefresh());

  // Moved back from the Recycle Bin: a plain clip again, in its original folder.
  TFakeClipPage& bin = Show(TPageKind::RecycleBin, RecycleBin);
  bin.Select({"a"});
  TClipCommands(Context).MoveInto(4);
  EXPECT_EQ(Outline(*One), "P{a,b},c");
  EXPECT_EQ(Outline(RecycleBin), "P{}");
  ExpectMirrored();

  // Deleted again, then for good on the Recycle Bin page.
  TFakeClipPage& again = Show(TPageKind::Collection, *One);
  again.Select({"a", "b"});
  TRecycleCommands(Context).Delete();
  EXPECT_EQ(Outline(RecycleBin), "P{a*,b*}");
  TFakeClipPage& purge = Show(TPageKind::RecycleBin, RecycleBin);
  purge.Select({"P"});
  TRecycleCommands(Context).Delete();
  EXPECT_EQ(Outline(RecycleBin), "");
  ExpectMirrored();
  EXPECT_TRUE(purge.Selected.empty());
}

TEST_F(ClipCommandsTest, RestoringGoesToTheTopWhenTheOriginalFolderIsGone) {
  Build(*One, "P{a},c");
  TFakeClipPage& page = Show(TPageKind::Collection, *One);
  page.Select({"P"});
  TRecycleCommands(Context).Delete();
  EXPECT_EQ(Outline(RecycleBin), "P{a*}");
  TFakeClipPage& bin = Show(TPageKind::RecycleBin, RecycleBin);
  bin.Select({"a"});
  TClipCommands(Context).MoveInto(4);
  EXPECT_EQ(Outline(*One), "a,c");
}

TEST_F(ClipCommandsTest, RecycledFoldersComeBackWithPlainClips) {
  Build(*One, "F{x,G{y}},z");
  Show(TPageKind::Collection, *One).Select({"F"});
  TRecycleCommands(Context).Delete();
  // Recycled clips always take their alphabetical place; same-named folders are reused.
  EXPECT_EQ(Outline(RecycleBin), "F{G{y*},x*}");
  EXPECT_EQ(Outline(*One), "z");
  Show(TPageKind::RecycleBin, RecycleBin).Select({"F"});
  TClipCommands(Context).MoveInto(5);
  // No recycled clip may land in a collection: the whole folder comes back as plain items.
  EXPECT_EQ(Outline(*Two), "F{G{y},x}");
  EXPECT_EQ(Outline(RecycleBin), "");
}

TEST_F(ClipCommandsTest, HistoryClipsGoToTheTopOfTheRecycleBinInTheirOrder) {
  Build(History, "a,b,c");
  Build(RecycleBin, "old");
  TFakeClipPage& page = Show(TPageKind::History, History);
  page.Select({"a", "b"});
  TRecycleCommands(Context).Delete();
  EXPECT_EQ(Outline(RecycleBin), "a*,b*,old");
  EXPECT_EQ(Outline(History), "c");
  ExpectMirrored();
  EXPECT_EQ(page.SelectedCaptions(), std::vector<std::string>{"c"});
  EXPECT_TRUE(History.Modified());
  EXPECT_EQ(Window.CountsShown, 1);
}

TEST_F(ClipCommandsTest, DeletingAViewClipRecyclesItsRealClip) {
  Build(*One, "M{a},b");
  std::unique_ptr<TClipFile> view = model::BuildAllCollectionsView("All", {One, Two});
  Show(TPageKind::AllCollections, *view).Select({"a"});
  TRecycleCommands(Context).Delete();
  EXPECT_EQ(Outline(*One), "M{},b");
  EXPECT_EQ(Outline(RecycleBin), "M{a*}");
  ExpectMirrored();
  EXPECT_TRUE(One->Modified());
}

TEST_F(ClipCommandsTest, DeleteWithoutSelectionChangesNothing) {
  Build(*One, "a");
  Show(TPageKind::Collection, *One);
  TRecycleCommands(Context).Delete();
  EXPECT_EQ(Outline(*One), "a");
  EXPECT_FALSE(One->Modified());
  EXPECT_EQ(Outline(RecycleBin), "");
  EXPECT_FALSE(RecycleBin.Modified());
}

}  // namespace
}  // namespace velmora::commands::testing

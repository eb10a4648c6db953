// Finding collections, pages and items by number: the four reserved numbers, roots of collection pages,
// items anywhere in a page's tree, and the page that shows a root.
#include "shell/PageLookup.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/Clip.h"

namespace velmora::shell {
namespace {

class PageLookupTest : public ::testing::Test {
 protected:
  PageLookupTest() {
    Notes = &Pages.InsertCollection(4, std::make_unique<model::TClipFile>(), "Notes", "/n/Notes.vmc");
    Mail = &Pages.InsertCollection(5, std::make_unique<model::TClipFile>(), "Mail", "/n/Mail.vmc");
    auto folder = std::make_unique<model::TClipFolder>("Work");
    Folder = folder.get();
    Mail->MergeItem(nullptr, std::move(folder), false);
    auto clip = std::make_unique<model::TClip>(0, "hello");
    Inner = clip.get();
    Folder->MergeItem(nullptr, std::move(clip), false);
    auto captured = std::make_unique<model::TClip>(0, "copied");
    Captured = captured.get();
    History.MergeItem(nullptr, std::move(captured), false);
  }

  TPageList Pages;  // Clipboard, ClipHistory, All Collections, Recycle Bin, Notes, Mail
  model::TClipFile History, Recycle;
  TFixedRoots Roots{&History, nullptr, &Recycle};
  TPageLookup Lookup{Pages, Roots};
  model::TClipFile* Notes = nullptr;
  model::TClipFile* Mail = nullptr;
  model::TClipFolder* Folder = nullptr;
  model::TClip* Inner = nullptr;
  model::TClip* Captured = nullptr;
};

TEST_F(PageLookupTest, ReservedNumbersNameTheActiveAndTheFixedPages) {
  Pages.Activate(5);
  EXPECT_EQ(Lookup.FindCollection(kActiveCollectionID), Mail);
  EXPECT_EQ(Lookup.FindCollection(kHistoryCollectionID), &History);
  EXPECT_EQ(Lookup.FindCollection(kRecycleCollectionID), &Recycle);
  // The merged view exists only while its page has built it.
  EXPECT_EQ(Lookup.FindCollection(kAllCollectionsID), nullptr);
  EXPECT_EQ(Lookup.FindPageIndex(kAllCollectionsID), 2u);
  model::TClipFile all;
  Roots.AllCollections = &all;
  EXPECT_EQ(Lookup.FindCollection(kAllCollectionsID), &all);

  Pages.Activate(0);  // the Clipboard page has no collection
  EXPECT_EQ(Lookup.FindCollection(kActiveCollectionID), nullptr);
  EXPECT_EQ(Lookup.FindPageIndex(kActiveCollectionID), 0u);
}

TEST_F(PageLookupTest, OtherNumbersAreRootIDsOrItemIDs) {
  EXPECT_EQ(Lookup.FindCollection(Notes->ID()), Notes);
  EXPECT_EQ(Lookup.FindPageIndex(Mail->ID()), 5u);
  EXPECT_EQ(Lookup.FindPageIndex(History.ID()), 1u);
  // An item inside a tree is an item, not a collection.
  EXPECT_EQ(Lookup.FindCollection(Inner->ID()), nullptr);
  EXPECT_EQ(Lookup.FindPageIndex(Inner->ID()), std::nullopt);
  EXPECT_EQ(Lookup.FindItem(Inner->ID()), Inner);
  EXPECT_EQ(Lookup.FindItem(Folder->ID()), Folder);
  EXPECT_EQ(Lookup.FindItem(Captured->ID()), Captured);
  EXPECT_EQ(Lookup.FindItem(Mail->ID()), Mail);
  EXPECT_EQ(Lookup.FindItem(kHistoryCollectionID), &History);

  // A clip outside every page is not found, nor is the number of a closed page.
  model::TClip loose(0, "loose");
  EXPECT_EQ(Lookup.FindItem(loose.ID()), nullptr);
  const uint32_t notesID = Notes->ID();
  Pages.RemoveCollection(4);
  EXPECT_EQ(Lookup.FindPageIndex(notesID), std::nullopt);
  EXPECT_EQ(Lookup.FindItem(Inner->ID()), Inner);
}

TEST_F(PageLookupTest, ThePageShowingARootFollowsReordering) {
  EXPECT_EQ(Lookup.PageShowing(History), 1u);
  EXPECT_EQ(Lookup.PageShowing(*Mail), 5u);
  Pages.Move(5, 0);
  EXPECT_EQ(Lookup.PageShowing(*Mail), 0u);
  EXPECT_EQ(Lookup.PageShowing(History), 2u);
  model::TClipFile stranger;
  EXPECT_EQ(Lookup.PageShowing(stranger), std::nullopt);
}

}  // namespace
}  // namespace velmora::shell

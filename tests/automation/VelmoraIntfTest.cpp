// The methods a client calls, over a ClipHistory, one collection, the Recycle Bin and the All Collections
// view: their main paths, the IDs that name nothing, and the changes that are refused.
#include "automation/VelmoraIntf.h"

#include <gtest/gtest.h>

#include "AutomationFixture.h"
#include "ScratchFolder.h"
#include "TreeSnapshot.h"
#include "automation/AutomationErrors.h"
#include "automation/ItemValueCodec.h"
#include "model/Clock.h"

namespace velmora::automation {
namespace {

using model::testing::Snapshot;
using testing::ClipValue;
using testing::FolderValue;

// The fixture supplies Host, Server, Session and the items Notes{Work{inner},loose},
// ClipHistory{copied}, Binned in the Recycle Bin and Viewed in All Collections.
class VelmoraIntfTest : public testing::AutomationFixture {};

TEST_F(VelmoraIntfTest, VersionIsOne) {
  EXPECT_EQ(Session->VelmoraVersion(), 1);
}

TEST_F(VelmoraIntfTest, GetCollectionByReservedAndRootIDs) {
  // ID 0 names the collection on the active page, and page 4 is the one holding Notes.
  Host.PageList.Activate(4);
  EXPECT_EQ(Session->GetCollection(0), ItemToValue(*Notes, 0));
  EXPECT_EQ(Session->GetCollection(Notes->ID()), ItemToValue(*Notes, 0));
  EXPECT_EQ(Session->GetCollection(3), ItemToValue(Host.Recycle, 0));
  const TAutomationValue history = Session->GetCollection(1);
  ASSERT_EQ(history.AsArray().size(), 5u);  // the root's four elements and its one clip
  // Element 4 is the one clip, and its sixth element is its text.
  EXPECT_EQ(history.AsArray()[4].AsArray()[5], TAutomationValue::String("copied"));
  // An item inside a tree is not a collection; unknown IDs give null.
  EXPECT_TRUE(Session->GetCollection(Work->ID()).IsNull());
  EXPECT_TRUE(Session->GetCollection(99999).IsNull());
  Host.PageList.Activate(0);  // the Clipboard page has no collection
  EXPECT_TRUE(Session->GetCollection(0).IsNull());
}

TEST_F(VelmoraIntfTest, EmptyHistoryIsFourElements) {
  Copied->Delete();
  const TAutomationValue history = Session->GetCollection(1);
  // With no clips left, only the heading stays, and its last Int32 reads 0.
  EXPECT_EQ(history,
            TAutomationValue::Array({TAutomationValue::UInt32(Host.History.ID()), TAutomationValue::Byte(0),
                                     TAutomationValue::String("ClipHistory"), TAutomationValue::Int32(0)}));
}

TEST_F(VelmoraIntfTest, GetClipGivesClipsAndWholeFolders) {
  EXPECT_EQ(Session->GetClip(Inner->ID()), ItemToValue(*Inner, 0));
  // A folder comes back whole, shaped like a root: four heading elements and then one per child.
  // Work with inner gives 5.
  EXPECT_EQ(Session->GetClip(Work->ID()).AsArray().size(), 5u);
  EXPECT_TRUE(Session->GetClip(99999).IsNull());
}

TEST_F(VelmoraIntfTest, AddClipPlacesTheNewItemAfterPrevAndMarksTheCollection) {
  // The manual clock is installed for this scope only, so the change time stamped on Notes is
  // exactly 46100.25.
  model::TManualClock clock(46100.25);
  const model::TScopedClock installed(clock);
  // Work is given as the previous item, so Block lands right after it.
  const uint32_t id = Session->AddClip(Notes->ID(), Work->ID(), ClipValue(2, "Block", "a\nb"));
  ASSERT_NE(id, 0u);
  EXPECT_EQ(Snapshot(*Notes), "Notes{Work{inner},Block,loose}");
  const TAutomationValue back = Session->GetClip(id);
  EXPECT_EQ(back.AsArray()[0], TAutomationValue::UInt32(id));
  EXPECT_EQ(back.AsArray()[1], TAutomationValue::Int32(2));  // still a rectangular block
  EXPECT_TRUE(Notes->Modified());
  EXPECT_EQ(Session->CheckCollectionModified(Notes->ID()), 46100.25);
  EXPECT_EQ(Host.Log.back(), "added Block");
}

TEST_F(VelmoraIntfTest, AddClipPrevOutsideTheParentInsertsFirst) {
  // Inner is a grandchild of the root, not a child: the clip goes first.
  const uint32_t id = Session->AddClip(Notes->ID(), Inner->ID(), ClipValue(1, "Top", "t"));
  EXPECT_NE(id, 0u);
  EXPECT_EQ(Snapshot(*Notes), "Notes{Top,Work{inner},loose}");
}

TEST_F(VelmoraIntfTest, AddClipWithDerivedCaptionKeepsNoLabel) {
  // Previous item 0 with the caption equal to the text: the caption is derived, so no label is
  // stored, yet GetClip still reports the caption.
  const uint32_t id = Session->AddClip(Work->ID(), 0, ClipValue(1, "some text", "some text"));
  const model::TClip* clip = model::FindItemByID(id)->AsClip();
  EXPECT_EQ(clip->Label(), "");
  EXPECT_EQ(Session->GetClip(id).AsArray()[3], TAutomationValue::String("some text"));
}

TEST_F(VelmoraIntfTest, AddClipAnswersZeroAndAddsNothingWhenRefusedOrMalformed) {
  // Cutting a good clip value down to four elements makes it malformed.
  TAutomationArray malformed = ClipValue(1, "x", "x").AsArray();
  malformed.resize(4);
  struct TCase {
    const char* Name;
    uint32_t Parent;
    TAutomationValue Value;
  };
  const TCase cases[] = {
      {"folder into the ClipHistory", 1, FolderValue("F")},
      {"into the Recycle Bin", 3, ClipValue(1, "x", "x")},
      {"into All Collections", 2, ClipValue(1, "x", "x")},
      {"parent is a clip", Loose->ID(), ClipValue(1, "x", "x")},
      {"no such parent", 99999, ClipValue(1, "x", "x")},
      {"malformed value", Notes->ID(), TAutomationValue::Array(malformed)},
  };
  // All four trees are snapshotted so that a refused case adding to a tree other than its target
  // would still be caught.
  const std::string before =
      Snapshot(*Notes) + Snapshot(Host.History) + Snapshot(Host.Recycle) + Snapshot(Host.All);
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    EXPECT_EQ(Session->AddClip(test.Parent, 0, test.Value), 0u);
  }
  EXPECT_EQ(Snapshot(*Notes) + Snapshot(Host.History) + Snapshot(Host.Recycle) + Snapshot(Host.All), before);
  // Not even the malformed value, aimed at Notes, marked the collection.
  EXPECT_FALSE(Notes->Modified());
}

TEST_F(VelmoraIntfTest, AddClipRefusesFoldersDeeperThanAFileHolds) {
  // 254 levels below Work (level 1) reach the deepest level a collection file can hold; one more would not
  // load.
  auto nested = [](size_t depth) {
    TAutomationValue value = ClipValue(1, "deep", "deep");
    for (size_t level = 0; level < depth; ++level)
      value = FolderValue("f", {std::move(value)});
    return value;
  };
  // One folder too many for a file to hold is refused whole, not cut short.
  EXPECT_EQ(Session->AddClip(Work->ID(), 0, nested(model::kMaxFolderDepth)), 0u);
  EXPECT_NE(Session->AddClip(Work->ID(), 0, nested(model::kMaxFolderDepth - 1)), 0u);
}

TEST_F(VelmoraIntfTest, ReplaceClipPutsTheNewItemInTheOldPlace) {
  const uint32_t oldId = Work->ID();
  const uint32_t id = Session->ReplaceClip(oldId, ClipValue(4, "Tag", "<b>", "</b>"));
  ASSERT_NE(id, 0u);
  EXPECT_NE(id, oldId);
  EXPECT_EQ(Snapshot(*Notes), "Notes{Tag,loose}");
  // The old ID no longer resolves to any item.
  EXPECT_EQ(model::FindItemByID(oldId), nullptr);
  // The new row came, then the old one went before its item was freed.
  EXPECT_EQ(Host.Log, (std::vector<std::string>{"added Tag", "removing Work"}));
}

TEST_F(VelmoraIntfTest, ReplaceClipKeepsTheOldItemWhenTheNewOneCannotBePlaced) {
  // Element 3, which reads 0 for the empty root in EmptyHistoryIsFourElements, is set to 7 while
  // one child follows.
  TAutomationArray lying = FolderValue("F", {ClipValue(1, "a", "a")}).AsArray();
  lying[3] = TAutomationValue::Int32(7);
  struct TCase {
    const char* Name;
    model::TClipItem* Old;
    TAutomationValue Value;
  };
  const TCase cases[] = {
      {"malformed value", Loose, TAutomationValue::Array(lying)},
      {"folder into the ClipHistory", Copied, FolderValue("F")},
      {"in the Recycle Bin", Binned, ClipValue(1, "x", "x")},
      {"in All Collections", Viewed, ClipValue(1, "x", "x")},
      {"a collection root", Notes, ClipValue(1, "x", "x")},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    const uint32_t oldId = test.Old->ID();
    EXPECT_EQ(Session->ReplaceClip(oldId, test.Value), 0u);
    // The old item is still found, at the same address.
    EXPECT_EQ(model::FindItemByID(oldId), test.Old);
  }
  EXPECT_EQ(Snapshot(*Notes), "Notes{Work{inner},loose}");
  EXPECT_EQ(Session->ReplaceClip(99999, ClipValue(1, "x", "x")), 0u);
  // None of the refusals, nor the unknown ID, told the host of an add or removal.
  EXPECT_TRUE(Host.Log.empty());
}

TEST_F(VelmoraIntfTest, DeleteClipDeletesAnywhereButNeverARoot) {
  // CanModify says no for recycled items, but DeleteClip does not consult it.
  EXPECT_EQ(Session->CanModify(Binned->ID()), 0);
  const uint32_t binnedId = Binned->ID();
  Session->DeleteClip(binnedId);  // clients ask CanModify first; the Recycle Bin still deletes
  EXPECT_EQ(model::FindItemByID(binnedId), nullptr);
  Session->DeleteClip(Work->ID());
  EXPECT_EQ(Snapshot(*Notes), "Notes{loose}");
  // The removal is reported before the change to the parent's collection.
  EXPECT_EQ(Host.Log.back(), "changed Notes");
  EXPECT_EQ(Host.Log[Host.Log.size() - 2], "removing Work");
  // A collection root, the ClipHistory root and an unknown ID are all ignored without an error.
  Session->DeleteClip(Notes->ID());
  Session->DeleteClip(1);
  Session->DeleteClip(99999);
  EXPECT_EQ(Snapshot(*Notes), "Notes{loose}");
  EXPECT_EQ(Snapshot(Host.History), "ClipHistory{copied}");
}

TEST_F(VelmoraIntfTest, MoveClipBetweenCollectionsMarksBoth) {
  // Opened on the host directly, so the collection gets a page; its name comes from the path.
  model::TClipFile& other = Host.OpenCollection("/n/Other.vmc");
  Session->MoveClip(Inner->ID(), other.ID(), 0);
  EXPECT_EQ(Snapshot(*Notes), "Notes{Work{},loose}");
  EXPECT_EQ(Snapshot(other), "Other{inner}");
  EXPECT_TRUE(Notes->Modified());
  EXPECT_TRUE(other.Modified());
  // Only the source collection gets a "changed" line, although both are marked modified.
  EXPECT_EQ(Host.Log, (std::vector<std::string>{"removing inner", "added inner", "changed Notes"}));
  // A clip into the ClipHistory is fine, after a given clip.
  Session->MoveClip(Loose->ID(), 1, Copied->ID());
  EXPECT_EQ(Snapshot(Host.History), "ClipHistory{copied,loose}");
}

TEST_F(VelmoraIntfTest, MoveClipRefusalsLeaveTheTreesAsTheyWere) {
  // A subfolder of Work placed after Inner, for the move into a descendant.
  model::TClipFolder* sub = Work->Add<model::TClipFolder>(Inner, "Sub");
  struct TCase {
    const char* Name;
    model::TClipItem* Item;
    uint32_t Target;
    const char* Message;
  };
  const TCase cases[] = {
      {"folder into itself", Work, Work->ID(), kMoveIntoItselfMessage},
      {"folder into its subfolder", Work, sub->ID(), kMoveIntoItselfMessage},
      {"into All Collections", Loose, 2, kCannotModifyMessage},
      {"into the Recycle Bin", Loose, 3, kCannotModifyMessage},
      {"out of the Recycle Bin", Binned, Notes->ID(), kCannotModifyMessage},
      {"out of All Collections", Viewed, Notes->ID(), kCannotModifyMessage},
      {"folder into the ClipHistory", Work, 1, kNoFoldersInHistoryMessage},
      {"onto a clip", Loose, Inner->ID(), kNotAFolderMessage},
  };
  const auto state = [&] {
    return Snapshot(*Notes) + Snapshot(Host.History) + Snapshot(Host.Recycle) + Snapshot(Host.All);
  };
  const std::string before = state();
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    // Every case must throw Refused with exactly its message, and the trees must not change.
    try {
      Session->MoveClip(test.Item->ID(), test.Target, 0);
      ADD_FAILURE() << "moved";
    } catch (const EAutomationError& error) {
      EXPECT_EQ(error.Kind(), TAutomationErrorKind::Refused);
      EXPECT_STREQ(error.what(), test.Message);
    }
  }
  EXPECT_EQ(state(), before);
  // The All Collections view exists only while its page is shown; a move into it is refused all the same,
  // not taken for a move to an ID that names nothing.
  Host.Roots.AllCollections = nullptr;
  try {
    Session->MoveClip(Loose->ID(), 2, 0);
    ADD_FAILURE() << "moved into All Collections while its view was not built";
  } catch (const EAutomationError& error) {
    EXPECT_STREQ(error.what(), kCannotModifyMessage);
  }
  Host.Roots.AllCollections = &Host.All;
  EXPECT_EQ(state(), before);
  // IDs that name nothing, and roots, are not moved and not complained about.
  Session->MoveClip(99999, Notes->ID(), 0);
  Session->MoveClip(Loose->ID(), 99999, 0);
  Session->MoveClip(Notes->ID(), 1, 0);
  EXPECT_EQ(state(), before);
  // No refused or ignored move reached the host.
  EXPECT_TRUE(Host.Log.empty());
}

TEST_F(VelmoraIntfTest, PermissionsFollowTheRootOfEachItem) {
  struct TCase {
    const char* Name;
    uint32_t Id;
    int32_t CanModify;
    int32_t CanContainFolders;
  };
  // Both answers depend on the kind of root holding the item. The Recycle Bin and All Collections
  // can hold folders but cannot be modified, and the ClipHistory is the reverse.
  const TCase cases[] = {
      {"collection root", Notes->ID(), 1, 1},      {"folder", Work->ID(), 1, 1},
      {"clip in a collection", Inner->ID(), 1, 0}, {"ClipHistory root", 1, 1, 0},
      {"ClipHistory clip", Copied->ID(), 1, 0},    {"Recycle Bin root", 3, 0, 1},
      {"recycled clip", Binned->ID(), 0, 0},       {"All Collections root", 2, 0, 1},
      {"view clip", Viewed->ID(), 0, 0},           {"nothing", 99999, 0, 0},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    EXPECT_EQ(Session->CanModify(test.Id), test.CanModify);
    EXPECT_EQ(Session->CanContainFolders(test.Id), test.CanContainFolders);
  }
}

TEST_F(VelmoraIntfTest, OpenCollectionAnswersTheRootOrZero) {
  const uint32_t id = Session->OpenCollection("/n/Mail.vmc");
  ASSERT_NE(id, 0u);
  // The new page is made active and holds the returned root.
  EXPECT_EQ(Host.PageList.ActivePage().Collection->ID(), id);
  // The host throws for names containing "missing", and the session turns that into 0.
  EXPECT_EQ(Session->OpenCollection("/n/missing.vmc"), 0u);
}

TEST_F(VelmoraIntfTest, CloseCollectionClosesOnlyCollectionPages) {
  Session->CloseCollection(1);  // the ClipHistory page stays
  EXPECT_TRUE(Host.Log.empty());
  const uint32_t notesId = Notes->ID();
  Session->CloseCollection(notesId);
  EXPECT_EQ(Host.Log, std::vector<std::string>{"close page Notes"});
  try {
    // The page is gone after the first close, so the second finds nothing.
    Session->CloseCollection(notesId);
    ADD_FAILURE() << "closed twice";
  } catch (const EAutomationError& error) {
    EXPECT_EQ(error.Kind(), TAutomationErrorKind::NotFound);
  }
}

TEST_F(VelmoraIntfTest, NewCollectionNamesItsFileWithoutWritingIt) {
  velmora::testing::TScratchFolder folder;
  const std::string path = folder.PathOf("Fresh.vmc");
  const uint32_t id = Session->NewCollection(path);
  const model::TClipFile* root = Host.PageList.ActivePage().Collection.get();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ID(), id);
  EXPECT_EQ(root->FileName(), path);
  EXPECT_EQ(Host.Log.back(), "file name Fresh");
  // NewCollection only names the file. Nothing is written until the collection is saved.
  EXPECT_FALSE(std::filesystem::exists(path));
  // An empty path still makes a collection; only the file name is left out.
  EXPECT_NE(Session->NewCollection(""), 0u);  // no name: an untitled collection
}

TEST_F(VelmoraIntfTest, NewCollectionRefusesFilesThatExistOrAreOpen) {
  velmora::testing::TScratchFolder folder;
  // Written with known contents so that the end of the test can show the refusal left it
  // untouched.
  const std::string existing = folder.WriteFile("Kept.vmc", "precious");
  const std::string open = folder.PathOf("Open.vmc");
  Host.OpenCollection(open);
  const std::string history = folder.PathOf("History.vmc");
  // A file named among the program's own files counts as open, like a collection page.
  Host.ProgramFileNames = {history};
  // The sub folder must exist so that sub/../Open.vmc names a real path that can resolve to the
  // open file.
  std::filesystem::create_directory(folder.PathOf("sub"));
  struct TCase {
    const char* Name;
    std::string Path;
    const char* Prefix;
  };
  const TCase cases[] = {
      {"existing file", existing, kFileExistsPrefix},
      {"open on a page", open, kFileOpenPrefix},
      {"open, by another spelling", folder.PathOf("sub/../Open.vmc"), kFileOpenPrefix},
      {"the ClipHistory's file", history, kFileOpenPrefix},
  };
  const size_t pages = Host.PageList.Count();
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    try {
      Session->NewCollection(test.Path);
      ADD_FAILURE() << "made";
    } catch (const EAutomationError& error) {
      EXPECT_EQ(error.Kind(), TAutomationErrorKind::Refused);
      // The message is the prefix followed by the path exactly as the client gave it, not a
      // resolved one.
      EXPECT_EQ(std::string(error.what()), test.Prefix + test.Path);
    }
  }
  // No refused call left a page behind.
  EXPECT_EQ(Host.PageList.Count(), pages);
  EXPECT_EQ(velmora::testing::TScratchFolder::Read(existing), "precious");
}

TEST_F(VelmoraIntfTest, ActiveItemsAndSetActive) {
  // Nothing is active yet, so both answers are 0.
  EXPECT_EQ(Session->GetActiveClip(), 0u);
  EXPECT_EQ(Session->GetActiveFolder(), 0u);
  Host.Active = Inner;
  EXPECT_EQ(Session->GetActiveClip(), Inner->ID());
  EXPECT_EQ(Session->GetActiveFolder(), Work->ID());
  Host.Active = Work;
  EXPECT_EQ(Session->GetActiveClip(), 0u);
  EXPECT_EQ(Session->GetActiveFolder(), Work->ID());

  Session->SetActive(Loose->ID());
  // Only the first call reached ShowItem.
  Session->SetActive(Notes->ID());  // roots and unknown IDs change nothing
  Session->SetActive(99999);
  EXPECT_EQ(Host.Log, std::vector<std::string>{"show loose"});
}

TEST_F(VelmoraIntfTest, WindowCommandsReachTheHost) {
  Session->ShowVelmora(kShowTower);
  Session->HideVelmora();
  // The window IDs arrive as numbers: 0x3a00007 is logged in decimal as 60817415.
  Session->StartVelPaste(0x3a00007);
  Session->StartVelType(0x3a00008);
  // kShowTower reaches the host as the flags value 2.
  EXPECT_EQ(Host.Log, (std::vector<std::string>{"show program 2", "hide program", "velpaste 60817415",
                                                "veltype 60817416"}));
}

TEST_F(VelmoraIntfTest, CheckCollectionModifiedOfNothingIsMinusOne) {
  // An unknown ID gives -1; a collection gives its own last change time.
  EXPECT_EQ(Session->CheckCollectionModified(99999), -1.0);
  EXPECT_EQ(Session->CheckCollectionModified(Notes->ID()), Notes->LastChanged());
}

TEST_F(VelmoraIntfTest, ReleasedSessionRefusesEveryCall) {
  // A released session refuses reads as well as changes.
  Server.Release(*Session);
  EXPECT_THROW(Session->GetCollection(1), EAutomationError);
  EXPECT_THROW(Session->AddClip(1, 0, ClipValue(1, "x", "x")), EAutomationError);
  // The refused AddClip added nothing.
  EXPECT_EQ(Snapshot(Host.History), "ClipHistory{copied}");
}

}  // namespace
}  // namespace velmora::automation

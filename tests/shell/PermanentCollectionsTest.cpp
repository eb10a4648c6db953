// The ClipHistory and Recycle Bin files at start and at shutdown: an unreadable file is kept aside and
// never overwritten, the Recycle Bin purge, and the save failures that stop a shutdown.
#include "shell/PermanentCollections.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ShellFixture.h"
#include "model/RecycledClip.h"
#include "shell/ClipHistoryCapture.h"

namespace velmora::shell {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Texts;

// Both files point into the fixture's scratch folder, so no test sees files from an earlier one.
class PermanentCollectionsTest : public ::testing::Test {
 protected:
  PermanentCollectionsTest() {
    Prefs().HistoryFile = Shell.Folder.PathOf("Velmora ClipHistory.vmc");
    Prefs().RecycleFile = Shell.Folder.PathOf("Velmora Recycle Bin.vmc");
  }
  // This is the preferences object that TPermanentCollections gets through the context. Tests
  // change it after construction, and saves then follow the new paths.
  TVelmoraPrefs& Prefs() { return Shell.Context.Prefs(); }
  // Writes a ClipHistory file holding these texts, newest first.
  void WriteHistory(const std::vector<std::string>& texts) {
    testing::WriteCollectionFile(Prefs().HistoryFile, texts);
  }

  testing::TShellFixture Shell;
};

// LoadAtStart returns the messages for the user, empty when all went well, and SaveHistory returns
// nullopt on success. A second instance reads what the first saved, and the clip added with no
// predecessor comes first.
TEST_F(PermanentCollectionsTest, AClipHistoryFileIsLoadedAndSavedBack) {
  WriteHistory({"two", "one"});
  TPermanentCollections collections(Shell.Context);
  EXPECT_TRUE(collections.LoadAtStart().empty());
  EXPECT_THAT(Texts(collections.History()), ElementsAre("two", "one"));
  collections.History().Add<model::TClip>(nullptr, model::kPlainText, "three");
  EXPECT_EQ(collections.SaveHistory(), std::nullopt);

  TPermanentCollections next(Shell.Context);
  next.LoadAtStart();
  EXPECT_THAT(Texts(next.History()), ElementsAre("three", "two", "one"));
}

// Loading makes the missing folder, as the journal appearing beside the ClipHistory file shows,
// and both saves then succeed inside it.
TEST_F(PermanentCollectionsTest, TheFoldersOfTheFilesAreMadeWhenTheyDoNotExistYet) {
  // A new account has no documents folder, where both files and the journal live by default.
  Prefs().HistoryFile = Shell.Folder.PathOf("Documents/Velmora ClipHistory.vmc");
  Prefs().RecycleFile = Shell.Folder.PathOf("Documents/Velmora Recycle Bin.vmc");
  TPermanentCollections collections(Shell.Context);
  EXPECT_TRUE(collections.LoadAtStart().empty());
  EXPECT_TRUE(std::filesystem::exists(Prefs().HistoryFile + ".journal"));
  collections.History().Add<model::TClip>(nullptr, model::kPlainText, "kept");
  EXPECT_EQ(collections.SaveHistory(), std::nullopt);
  collections.RecycleBin().Add<model::TClip>(nullptr, model::kPlainText, "binned");
  EXPECT_EQ(collections.SaveRecycleBin(), std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(Prefs().RecycleFile));
}

// Text that is not a collection keeps nothing, while the good file cut 4 bytes short keeps the
// clips read before the cut. Either way the user gets one message naming the file and the name it
// was kept aside under. A later capture is saved, and the aside copy stays byte for byte as
// damaged.
TEST_F(PermanentCollectionsTest, AnUnreadableClipHistoryIsKeptAsideToldOnceAndNeverOverwritten) {
  struct TCase {
    const char* Name;
    std::function<std::string(const std::string& goodFile)> Damage;
    std::vector<std::string> Kept;  // what the ClipHistory starts with
  };
  const TCase cases[] = {
      {"not a collection", [](const std::string&) { return std::string("hello, world"); }, {}},
      {"cut short after the first clip",
       [](const std::string& good) { return good.substr(0, good.size() - 4); },
       {"first"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from an empty folder, so the aside file and journal of the previous case
    // cannot take the name or add clips.
    std::filesystem::remove_all(Shell.Folder.Folder());
    std::filesystem::create_directories(Shell.Folder.Folder());
    WriteHistory({"first", "second"});
    // The damage is made from the bytes of a good two-clip file.
    const std::string damaged = c.Damage(velmora::testing::TScratchFolder::Read(Prefs().HistoryFile));
    velmora::testing::TScratchFolder::Write(Prefs().HistoryFile, damaged);

    TPermanentCollections collections(Shell.Context);
    const std::vector<std::string> messages = collections.LoadAtStart();
    const std::string aside = Prefs().HistoryFile + ".damaged-2026-12-13";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], HasSubstr("\"" + Prefs().HistoryFile + "\" could not be read"));
    EXPECT_THAT(messages[0], HasSubstr(aside));
    EXPECT_EQ(Texts(collections.History()), c.Kept);

    Shell.Copy("captured after the damage");
    // Journal() can be null, as the purge test below shows, so it is passed on as returned.
    TClipHistoryCapture capture(Shell.Clipboard, Prefs(), collections.History(), collections.Journal());
    capture.ClipboardChanged();
    EXPECT_EQ(collections.SaveHistory(), std::nullopt);
    EXPECT_EQ(velmora::testing::TScratchFolder::Read(aside), damaged) << "the damaged file is untouched";

    // The next start finds a readable file, so there is no message, and the capture is on top.
    TPermanentCollections next(Shell.Context);
    EXPECT_TRUE(next.LoadAtStart().empty()) << "the user is told once";
    EXPECT_EQ(next.History().FirstChild()->AsClip()->Text(), "captured after the damage");
  }
}

// With the file unreadable and no aside name free, the ClipHistory lives in memory only. The one
// message says so, the save fails, and the file still holds its damaged text.
TEST_F(PermanentCollectionsTest, AnUnreadableFileThatCannotBeKeptAsideIsNotSavedOver) {
  velmora::testing::TScratchFolder::Write(Prefs().HistoryFile, "damaged");
  // Every name the file could be kept under is taken.
  const std::string aside = Prefs().HistoryFile + ".damaged-2026-12-13";
  velmora::testing::TScratchFolder::Write(aside, "older");
  // The plain name and the suffixes -2 to -1000 are all filled, the range this test takes as the
  // names that would be tried.
  for (int number = 2; number <= 1000; ++number)
    velmora::testing::TScratchFolder::Write(aside + "-" + std::to_string(number), "older");

  TPermanentCollections collections(Shell.Context);
  const std::vector<std::string> messages = collections.LoadAtStart();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_THAT(messages[0], HasSubstr("will not be saved over"));
  collections.History().Add<model::TClip>(nullptr, model::kPlainText, "new");
  const std::optional<TSaveFailure> failure = collections.SaveHistory();
  ASSERT_TRUE(failure.has_value());
  EXPECT_THAT(failure->Message, HasSubstr("Unable to save ClipHistory into file " + Prefs().HistoryFile));
  EXPECT_EQ(velmora::testing::TScratchFolder::Read(Prefs().HistoryFile), "damaged");
}

// A folder or named pipe at the ClipHistory path is reported with an exact text and never
// replaced. The save fails, the path keeps its type, no temporary file is left beside it, and the
// next start recovers the capture from the journal.
TEST_F(PermanentCollectionsTest, AFolderOrPipeInTheClipHistorysPlaceIsLeftAloneAndNeverSavedOver) {
  struct TCase {
    const char* Name;
    std::function<void(const std::string& path)> Make;
    const char* Kind;
  };
  const TCase cases[] = {
      {"folder",
       [](const std::string& path) {
         std::filesystem::create_directory(path);
         // A file inside makes the folder one that holds the user's data.
         velmora::testing::TScratchFolder::Write(path + "/inside.txt", "the user's");
       },
       "a folder"},
      // Reading a pipe would wait for a writer, at every start.
      {"named pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "a named pipe"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(Shell.Folder.Folder());
    std::filesystem::create_directories(Shell.Folder.Folder());
    c.Make(Prefs().HistoryFile);
    // symlink_status does not follow links, so the type of the path itself is recorded for the
    // check after the save.
    const auto type = std::filesystem::symlink_status(Prefs().HistoryFile).type();

    TPermanentCollections collections(Shell.Context);
    const std::vector<std::string> messages = collections.LoadAtStart();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The ClipHistory file \"" + Prefs().HistoryFile + "\" is " + c.Kind +
                               ", not a file. Velmora leaves it as it is and does not save the ClipHistory "
                               "there.\nPlease select another file on the Files page in the Preferences.");
    // Captures still reach the journal, so a crash loses nothing; the shutdown is stopped, not the save
    // sent elsewhere.
    Shell.Copy("captured");
    TClipHistoryCapture capture(Shell.Clipboard, Prefs(), collections.History(), collections.Journal());
    capture.ClipboardChanged();
    const std::optional<TSaveFailure> failure = collections.SaveHistory();
    ASSERT_TRUE(failure.has_value());
    EXPECT_THAT(failure->Message, HasSubstr("Unable to save ClipHistory into file " + Prefs().HistoryFile));
    EXPECT_EQ(std::filesystem::symlink_status(Prefs().HistoryFile).type(), type);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Shell.Folder.Folder()), {}), 2)
        << "only the thing itself and the journal";
    TPermanentCollections next(Shell.Context);
    next.LoadAtStart();
    // The path is still unusable at this start, so "captured" can come only from the journal.
    EXPECT_THAT(Texts(next.History()), ElementsAre("captured"));
  }
}

// A link whose target does not exist yet loads as an empty ClipHistory without a message. The save
// writes through the link, so the path stays a link and the target becomes a regular file, which
// the next start reads.
TEST_F(PermanentCollectionsTest, ALinkToAMissingClipHistoryStartsEmptyAndIsWrittenThrough) {
  std::filesystem::create_directories(Shell.Folder.PathOf("drive"));
  const std::string target = Shell.Folder.PathOf("drive/History.vmc");
  std::filesystem::create_symlink(target, Prefs().HistoryFile);
  TPermanentCollections collections(Shell.Context);
  EXPECT_TRUE(collections.LoadAtStart().empty());
  collections.History().Add<model::TClip>(nullptr, model::kPlainText, "kept");
  EXPECT_EQ(collections.SaveHistory(), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(Prefs().HistoryFile));
  TPermanentCollections next(Shell.Context);
  EXPECT_TRUE(next.LoadAtStart().empty());
  EXPECT_THAT(Texts(next.History()), ElementsAre("kept"));
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(target)));
}

// Preferences change after LoadAtStart, and the saves use the new paths. Empty collections save as
// success even when the folder cannot be made, since nothing would be lost. Once each holds an
// item, the failure is returned to the caller.
TEST_F(PermanentCollectionsTest, ASaveFailureStopsTheShutdownOnlyWhenClipsWouldBeLost) {
  TPermanentCollections collections(Shell.Context);
  collections.LoadAtStart();
  // The files move to a folder that cannot be made: its name is taken by a file.
  velmora::testing::TScratchFolder::Write(Shell.Folder.PathOf("not a folder"), "x");
  Prefs().HistoryFile = Shell.Folder.PathOf("not a folder/Velmora ClipHistory.vmc");
  Prefs().RecycleFile = Shell.Folder.PathOf("not a folder/Velmora Recycle Bin.vmc");
  EXPECT_EQ(collections.SaveHistory(), std::nullopt) << "an empty ClipHistory loses nothing";
  EXPECT_EQ(collections.SaveRecycleBin(), std::nullopt);

  collections.History().Add<model::TClip>(nullptr, model::kPlainText, "keep me");
  // A recycled clip with no text set still counts as an item to lose.
  collections.RecycleBin().Add<model::TRecycledClip>(nullptr);
  const std::optional<TSaveFailure> history = collections.SaveHistory();
  ASSERT_TRUE(history.has_value());
  // The message has two parts split by a blank line: first the fixed text asking for another file,
  // then the details of the failure, here "Cannot create file".
  EXPECT_EQ(history->Message.substr(0, history->Message.find("\n\n")),
            "Unable to save ClipHistory into file " + Prefs().HistoryFile +
                "\nPlease select another file on the Files page in the Preferences");
  EXPECT_THAT(history->Message, HasSubstr("Cannot create file"));
  const std::optional<TSaveFailure> bin = collections.SaveRecycleBin();
  ASSERT_TRUE(bin.has_value());
  EXPECT_THAT(bin->Message, HasSubstr("Unable to save recycle bin into file " + Prefs().RecycleFile));
}

// RecyclePurgeDays is 7. With setting 1, the clips deleted 0 and 7 days ago stay, while those
// deleted 8 and 30 days ago go, and so does the clip with no deletion day. Setting 0 loads
// nothing, and setting 2 keeps everything.
TEST_F(PermanentCollectionsTest, RecycleBinIsLoadedAndPurgedByItsSettings) {
  const int32_t today = Shell.Clock.Today();
  {
    model::TClipFile bin;
    model::TClipItem* last = nullptr;
    // Each clip is added after the previous one, so the file holds them in the order of the ages.
    for (const int32_t age : {0, 7, 8, 30}) {
      auto* clip = bin.Add<model::TRecycledClip>(last);
      clip->SetText("age " + std::to_string(age));
      clip->SetDeletedOn(today - age);
      last = clip;
    }
    bin.Add<model::TClip>(last, model::kPlainText, "no deletion day");
    // Written once; each case loads it into a fresh instance.
    bin.SaveToFile(Prefs().RecycleFile);
  }
  struct TCase {
    int32_t RecyclePurge;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {0, {}},  // purged when closing: not loaded
      {1, {"age 0", "age 7"}},
      {2, {"age 0", "age 7", "age 8", "age 30", "no deletion day"}},
  };
  Prefs().RecyclePurgeDays = 7;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.RecyclePurge);
    Prefs().RecyclePurge = c.RecyclePurge;
    TPermanentCollections collections(Shell.Context);
    collections.LoadAtStart();
    EXPECT_EQ(Texts(collections.RecycleBin()), c.Expected);
  }
}

// With HistoryPurge the ClipHistory starts empty with no journal, and a leftover journal is
// deleted. SaveHistory then reports success without writing, so the file still holds "old".
TEST_F(PermanentCollectionsTest, HistoryPurgeKeepsNoClipHistoryAndNoJournal) {
  WriteHistory({"old"});
  velmora::testing::TScratchFolder::Write(Prefs().HistoryFile + kJournalSuffix, "left over");
  Prefs().HistoryPurge = true;
  TPermanentCollections collections(Shell.Context);
  collections.LoadAtStart();
  EXPECT_EQ(collections.History().ChildCount(), 0u);
  EXPECT_EQ(collections.Journal(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Prefs().HistoryFile + kJournalSuffix));
  collections.History().Add<model::TClip>(nullptr, model::kPlainText, "not kept");
  EXPECT_EQ(collections.SaveHistory(), std::nullopt);
  model::TClipFile file;
  file.LoadFromFile(Prefs().HistoryFile);
  EXPECT_THAT(Texts(file), ElementsAre("old"));
}

// Leftovers are hidden files named after each file, with a dot in front and a six-character
// suffix. The start removes them whether or not the ClipHistory is purged, while the ClipHistory
// file itself remains.
TEST_F(PermanentCollectionsTest, TheStartRemovesWhatSavesKilledHalfWayLeftBesideBothFiles) {
  WriteHistory({"old"});
  const std::string historyLeftover = Shell.Folder.PathOf(".Velmora ClipHistory.vmc.Ab12Cd");
  const std::string recycleLeftover = Shell.Folder.PathOf(".Velmora Recycle Bin.vmc.Ef34Gh");
  for (const bool purge : {false, true}) {
    SCOPED_TRACE(purge ? "ClipHistory purged between runs" : "ClipHistory kept");
    // Captured text in a leftover goes also when the user keeps no ClipHistory.
    Prefs().HistoryPurge = purge;
    // Written anew in each pass, since the previous pass removed them.
    velmora::testing::TScratchFolder::Write(historyLeftover, "captured text, half saved");
    velmora::testing::TScratchFolder::Write(recycleLeftover, "deleted clips, half saved");
    TPermanentCollections collections(Shell.Context);
    collections.LoadAtStart();
    EXPECT_FALSE(std::filesystem::exists(historyLeftover));
    EXPECT_FALSE(std::filesystem::exists(recycleLeftover));
    EXPECT_TRUE(std::filesystem::exists(Prefs().HistoryFile));
  }
}

}  // namespace
}  // namespace velmora::shell

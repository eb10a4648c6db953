// The automatic save on a fake clock: when a modified file becomes due, the order of the candidates, one
// file per tick, failures that hold up nobody and are reported once, and files another program changed.
#include "commands/AutoSave.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "FileCommandsFixture.h"
#include "components/MessengerLayout.h"
#include "model/Clip.h"

namespace velmora::commands::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

class AutoSaveTest : public FileCommandsTest {
 protected:
  AutoSaveTest() { Fixture.Context.Prefs().RecyclePurge = 2; }

  void Capture(const std::string& text) {
    Fixture.Copy(text);
    Shell->Capture().ClipboardChanged();
  }
  // Ticks every 10 s for Span of the clock.
  void RunFor(std::chrono::seconds span) {
    for (std::chrono::seconds passed{0}; passed < span; passed += 10s) {
      Fixture.Clock.Advance(10s);
      AutoSave.Tick();
    }
  }

  TAutoSave AutoSave{*Commands};
};

TEST_F(AutoSaveTest, AModifiedFileIsWrittenOnlyWhenItsFirstChangeIsMoreThanFiveMinutesOld) {
  const std::string path = Collection("notes.vmc", {"old"});
  model::TClipFile& collection = OpenPage(path);
  Edit(collection, "new");
  // A wall clock set back (or forward) changes nothing: the delay is measured on the monotonic clock.
  Fixture.Clock.SetWallClock(40000.0);
  Fixture.Clock.Advance(5min);
  AutoSave.Tick();
  EXPECT_TRUE(collection.Modified()) << "exactly five minutes is not yet due";
  Fixture.Clock.Advance(1ms);
  AutoSave.Tick();
  EXPECT_FALSE(collection.Modified());
  EXPECT_THAT(FileTexts(path), ElementsAre("old", "new"));

  // Later changes count from the first change after the save.
  Edit(collection, "newer");
  Fixture.Clock.Advance(4min);
  Edit(collection, "newest");
  Fixture.Clock.Advance(1min + 1ms);
  AutoSave.Tick();
  EXPECT_FALSE(collection.Modified());
}

TEST_F(AutoSaveTest, EachTickWritesOneFileInOrderAndSkipsWhatIsNotKeptOrUntitled) {
  const std::string first = Collection("first.vmc");
  const std::string second = Collection("second.vmc");
  model::TClipFile& a = OpenPage(first);
  model::TClipFile& b = OpenPage(second);  // the later page: saved first
  Commands->New();
  model::TClipFile& untitled = *ActivePage().Collection;
  Edit(a, "a");
  Edit(b, "b");
  Edit(untitled, "u");
  Capture("clip");
  Shell->Collections().History().MarkModified();  // a capture alone does not mark it
  Shell->Collections().RecycleBin().MarkModified();
  Fixture.Clock.Advance(6min);

  std::vector<std::string> order;
  for (int tick = 0; tick < 5; ++tick) {
    const size_t before = Files.Log.size();
    const bool history = Shell->Collections().History().Modified();
    const bool recycle = Shell->Collections().RecycleBin().Modified();
    AutoSave.Tick();
    if (history && !Shell->Collections().History().Modified())
      order.push_back("ClipHistory");
    else if (recycle && !Shell->Collections().RecycleBin().Modified())
      order.push_back("Recycle Bin");
    else if (Files.Log.size() > before)
      order.push_back(Files.Log.back());
  }
  EXPECT_THAT(order, ElementsAre("ClipHistory", "Recycle Bin", "save " + second, "save " + first));
  EXPECT_TRUE(untitled.Modified()) << "an untitled collection is never saved automatically";
  EXPECT_THAT(FileTexts(Fixture.Context.Prefs().HistoryFile), ElementsAre("clip"));

  // Purged at shutdown, or collections not saved automatically: not written.
  shell::TVelmoraPrefs& prefs = Fixture.Context.Prefs();
  prefs.HistoryPurge = true;
  prefs.RecyclePurge = 0;
  prefs.CollectionAutoSave = false;
  Shell->Collections().History().MarkModified();
  Shell->Collections().RecycleBin().MarkModified();
  Edit(a, "again");
  RunFor(10min);
  EXPECT_TRUE(Shell->Collections().History().Modified());
  EXPECT_TRUE(Shell->Collections().RecycleBin().Modified());
  EXPECT_TRUE(a.Modified());
}

TEST_F(AutoSaveTest, AClipHistoryThatCannotBeWrittenHoldsUpNoOtherFileAndIsReportedOncePerStreak) {
  shell::TVelmoraPrefs& prefs = Fixture.Context.Prefs();
  // The ClipHistory's folder cannot be made: a file holds its name.
  velmora::testing::TScratchFolder::Write(Fixture.Folder.PathOf("gone"), "x");
  prefs.HistoryFile = Fixture.Folder.PathOf("gone/Velmora ClipHistory.vmc");
  Capture("precious");
  model::TClipFile& history = Shell->Collections().History();
  history.MarkModified();
  const std::string path = Collection("notes.vmc");
  model::TClipFile& collection = OpenPage(path);
  Edit(collection, "edit");
  Fixture.Clock.Advance(6min);

  AutoSave.Tick();
  EXPECT_FALSE(collection.Modified()) << "saved in the same tick the ClipHistory failed";
  RunFor(1min);
  EXPECT_TRUE(history.Modified());
  ASSERT_EQ(Host.Notices.size(), 1u) << "told once, not at every tick";
  EXPECT_THAT(Host.Notices[0], HasSubstr("Unable to save ClipHistory into file " + prefs.HistoryFile));

  std::filesystem::remove(Fixture.Folder.PathOf("gone"));
  std::filesystem::create_directories(Fixture.Folder.PathOf("gone"));
  RunFor(10s);
  EXPECT_FALSE(history.Modified());
  EXPECT_THAT(FileTexts(prefs.HistoryFile), ElementsAre("precious"));

  // A new failure after a success is a new streak: told again.
  std::filesystem::remove_all(Fixture.Folder.PathOf("gone"));
  velmora::testing::TScratchFolder::Write(Fixture.Folder.PathOf("gone"), "x");
  history.MarkModified();
  RunFor(6min);
  EXPECT_EQ(Host.Notices.size(), 2u);
}

TEST_F(AutoSaveTest, ACollectionOnAFullDiskIsRetriedAndReportedOnceWhileTheOthersAreSaved) {
  const std::string full = Fixture.Folder.PathOf("full");
  const std::string stuck = Collection("full/stuck.vmc", {"old"});
  const std::string fine = Collection("fine.vmc", {"old"});
  model::TClipFile& a = OpenPage(fine);
  model::TClipFile& b = OpenPage(stuck);  // the later page, tried first
  Edit(a, "a");
  Edit(b, "b");
  Files.FailWritesIn(full, "No space left on device");
  RunFor(6min);
  EXPECT_FALSE(a.Modified());
  EXPECT_TRUE(b.Modified());
  ASSERT_EQ(Host.Notices.size(), 1u);
  EXPECT_THAT(Host.Notices[0], HasSubstr("No space left on device"));
  EXPECT_THAT(FileTexts(stuck), ElementsAre("old"));

  Files.HealWritesIn(full);
  RunFor(10s);
  EXPECT_THAT(FileTexts(stuck), ElementsAre("old", "b"));
}

TEST_F(AutoSaveTest, AFileAnotherProgramChangedIsNotOverwrittenWithoutTheUsersWord) {
  const std::string path = Collection("shared.vmc", {"ours"});
  model::TClipFile& collection = OpenPage(path);
  Edit(collection, "edit");
  ChangeOnDisk(path);

  // Away: skipped and told once.
  Host.Present = false;
  RunFor(7min);
  EXPECT_THAT(FileTexts(path), ElementsAre("written by another program", "and more"));
  ASSERT_EQ(Host.Notices.size(), 1u);
  EXPECT_THAT(Host.Notices[0], HasSubstr("Another program changed the file"));
  EXPECT_THAT(Host.Captions, IsEmpty());

  // Back: asked; "Don't Save" is not asked again for this version of the file.
  Host.Present = true;
  Host.MessageAnswers = {components::mrNo};
  RunFor(1min);
  EXPECT_THAT(Host.Captions, ElementsAre("Save Velmora Collection"));
  EXPECT_THAT(Host.Buttons[0], ElementsAre("&Overwrite", "&Save As...", "&Don't Save"));
  EXPECT_TRUE(collection.Modified());

  // Another change on disk is a new version: asked again, and Overwrite writes ours.
  ChangeOnDisk(path);
  shell::testing::WriteCollectionFile(path, {"third version"});
  Host.MessageAnswers = {components::mrYes};
  RunFor(10s);
  EXPECT_EQ(Host.Captions.size(), 2u);
  EXPECT_THAT(FileTexts(path), ElementsAre("ours", "edit"));
  EXPECT_FALSE(collection.Modified());
}

TEST_F(AutoSaveTest, AFileThatVanishedIsWrittenAnew) {
  const std::string path = Collection("vanishing.vmc", {"ours"});
  model::TClipFile& collection = OpenPage(path);
  Edit(collection, "edit");
  std::filesystem::remove(path);
  RunFor(6min);
  EXPECT_THAT(FileTexts(path), ElementsAre("ours", "edit"));
  EXPECT_THAT(Host.Captions, IsEmpty());
}

}  // namespace
}  // namespace velmora::commands::testing

// The capture journal: what a crash leaves is replayed, a damaged tail is cut at the last whole record, a
// save empties it, and a file that is not a journal is kept aside.
#include "shell/CaptureJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ShellFixture.h"
#include "model/ClipFile.h"
#include "model/Errors.h"
#include "shell/ClipHistoryCapture.h"

namespace velmora::shell {
namespace {

using ::testing::ElementsAre;
using testing::Texts;

class CaptureJournalTest : public ::testing::Test {
 protected:
  CaptureJournalTest() : HistoryFile(Shell.Folder.PathOf("Velmora ClipHistory.vmc")) {}

  // One run of the program up to a crash: opens the journal, captures the copies, and ends without saving.
  void RunAndCrash(const std::vector<std::string>& copies, bool autoAppend = false) {
    model::TClipFile history;
    TCaptureJournal journal(HistoryFile);
    ASSERT_EQ(journal.Open(history, kNoItemLimit, Shell.Clock).Problem, "");
    TClipHistoryCapture capture(Shell.Clipboard, Shell.Context.Prefs(), history, &journal);
    capture.SetAutoAppend(autoAppend, "+");
    for (const std::string& copy : copies) {
      Shell.Copy(copy);
      ASSERT_EQ(capture.ClipboardChanged().JournalProblem, "");
    }
  }
  // The next start: replays into a fresh ClipHistory.
  TJournalReplay Restart(model::TClipFile& history, int32_t itemLimit = kNoItemLimit) {
    TCaptureJournal journal(HistoryFile);
    return journal.Open(history, itemLimit, Shell.Clock);
  }
  std::string JournalPath() const { return HistoryFile + kJournalSuffix; }
  uint64_t JournalSize() const { return std::filesystem::file_size(JournalPath()); }

  testing::TShellFixture Shell;
  std::string HistoryFile;
};

TEST_F(CaptureJournalTest, ACrashLosesNoCapturedClip) {
  RunAndCrash({"A", "B", std::string("x\0y", 3)});
  model::TClipFile history;
  const TJournalReplay replay = Restart(history);
  EXPECT_EQ(replay.ClipsReplayed, 3u);
  EXPECT_EQ(replay.BytesCut, 0u);
  EXPECT_THAT(Texts(history), ElementsAre(std::string("x\0y", 3), "B", "A"));
  EXPECT_EQ(history.FirstChild()->AsClip()->Kind(), model::kBinaryData);
  EXPECT_FALSE(history.Modified());
}

TEST_F(CaptureJournalTest, AutoAppendIsReplayedOntoTheNewestClip) {
  RunAndCrash({"a", "b", "c"}, true);
  model::TClipFile history;
  const TJournalReplay replay = Restart(history);
  EXPECT_EQ(replay.ClipsReplayed, 1u);
  EXPECT_EQ(replay.AppendsReplayed, 2u);
  EXPECT_THAT(Texts(history), ElementsAre("a+b+c"));
}

TEST_F(CaptureJournalTest, ReplayGoesOnTopOfTheSavedClipHistoryAndKeepsTheItemLimit) {
  RunAndCrash({"new 1", "new 2"});
  model::TClipFile history;
  history.Add<model::TClip>(nullptr, model::kPlainText, "saved 2");
  history.Add<model::TClip>(history.FirstChild(), model::kPlainText, "saved 1");
  const TJournalReplay replay = Restart(history, 3);
  EXPECT_THAT(Texts(history), ElementsAre("new 2", "new 1", "saved 2"));
  EXPECT_EQ(replay.Trimmed.size(), 1u);
}

TEST_F(CaptureJournalTest, TheJournalIsPrivateAndItsFileStaysOpenForAppending) {
  RunAndCrash({"A"});
  struct stat info {};
  ASSERT_EQ(::stat(JournalPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // A journal left readable by others (copied in by hand) is made private when opened.
  ::chmod(JournalPath().c_str(), 0644);
  model::TClipFile history;
  Restart(history);
  ASSERT_EQ(::stat(JournalPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(CaptureJournalTest, ADamagedTailIsCutAtTheLastWholeRecord) {
  struct TCase {
    const char* Name;
    std::function<void(std::string&)> Damage;  // applied to the bytes of a journal with records A, B, C
    bool KeepsC;                               // the damage is after the third record
  };
  const TCase cases[] = {
      {"last record cut short by one byte", [](std::string& bytes) { bytes.pop_back(); }, false},
      {"a byte of the last record flipped", [](std::string& bytes) { bytes[bytes.size() - 5] ^= 0x20; },
       false},
      {"only the kind byte of a fourth record", [](std::string& bytes) { bytes += '\x01'; }, true},
      {"zeros after the records, as a power loss may leave",
       [](std::string& bytes) { bytes += std::string(4096, '\0'); }, true},
      {"a record claiming 2 GiB",
       [](std::string& bytes) { bytes += std::string("\x01\xff\xff\xff\x7f", 5) + "short"; }, true},
      {"an unknown record kind",
       [](std::string& bytes) { bytes += std::string("\x09\x00\x00\x00\x00\x00\x00\x00\x00", 9); }, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(JournalPath());
    RunAndCrash({"A", "B", "C"});
    std::string bytes = velmora::testing::TScratchFolder::Read(JournalPath());
    c.Damage(bytes);
    velmora::testing::TScratchFolder::Write(JournalPath(), bytes);

    model::TClipFile history;
    const TJournalReplay replay = Restart(history);
    if (c.KeepsC)
      EXPECT_THAT(Texts(history), ElementsAre("C", "B", "A"));
    else
      EXPECT_THAT(Texts(history), ElementsAre("B", "A"));
    EXPECT_GT(replay.BytesCut, 0u);
    EXPECT_EQ(JournalSize() + replay.BytesCut, bytes.size()) << "the tail is cut off the file";

    // Records written after the repair are read back after the whole ones.
    RunAndCrash({"D"});
    model::TClipFile again;
    EXPECT_EQ(Restart(again).BytesCut, 0u);
    EXPECT_EQ(again.FirstChild()->AsClip()->Text(), "D");
    EXPECT_EQ(again.ChildCount(), history.ChildCount() + 1);
  }
}

TEST_F(CaptureJournalTest, DeferredSyncWritesAtOnceAndSyncsWhenAsked) {
  model::TClipFile history;
  TCaptureJournal journal(HistoryFile);
  journal.Open(history, kNoItemLimit, Shell.Clock);
  journal.SetDeferSync(true);
  TClipHistoryCapture capture(Shell.Clipboard, Shell.Context.Prefs(), history, &journal);
  Shell.Copy("written before the sync");
  capture.ClipboardChanged();
  EXPECT_TRUE(journal.SyncPending());
  // The record is in the file already: a crash of the program now loses nothing.
  model::TClipFile crashed;
  TCaptureJournal reader(HistoryFile);
  reader.Open(crashed, kNoItemLimit, Shell.Clock);
  EXPECT_THAT(Texts(crashed), ElementsAre("written before the sync"));
  journal.Sync();
  EXPECT_FALSE(journal.SyncPending());
}

TEST_F(CaptureJournalTest, ClearEmptiesTheJournalAfterASave) {
  model::TClipFile history;
  TCaptureJournal journal(HistoryFile);
  journal.Open(history, kNoItemLimit, Shell.Clock);
  const uint64_t emptySize = journal.Size();
  TClipHistoryCapture capture(Shell.Clipboard, Shell.Context.Prefs(), history, &journal);
  Shell.Copy("saved");
  capture.ClipboardChanged();
  EXPECT_GT(JournalSize(), emptySize);
  journal.Clear();
  EXPECT_EQ(JournalSize(), emptySize);
  Shell.Copy("after the save");
  capture.ClipboardChanged();

  model::TClipFile restarted;
  Restart(restarted);
  EXPECT_THAT(Texts(restarted), ElementsAre("after the save"));
}

TEST_F(CaptureJournalTest, AKillBetweenSavingTheClipHistoryAndEmptyingTheJournalRepeatsNoClip) {
  // The journal's records are in the new ClipHistory file once it has replaced the old one; killed
  // before the replacement, the old file is still there and lacks them.
  for (const bool replaced : {true, false}) {
    SCOPED_TRACE(replaced ? "killed after the file was replaced" : "killed before the file was replaced");
    std::filesystem::remove_all(Shell.Folder.Folder());
    std::filesystem::create_directories(Shell.Folder.Folder());
    testing::WriteCollectionFile(HistoryFile, {"old"});
    {
      model::TClipFile history;
      history.LoadFromFile(HistoryFile);
      TCaptureJournal journal(HistoryFile);
      journal.Open(history, kNoItemLimit, Shell.Clock);
      TClipHistoryCapture capture(Shell.Clipboard, Shell.Context.Prefs(), history, &journal);
      for (const char* copy : {"A", "B", "C"}) {
        Shell.Copy(copy);
        capture.ClipboardChanged();
      }
      try {
        history.SaveToFile(HistoryFile, [&](const model::TFileIdentity& file) {
          journal.RecordSaved(file);
          if (!replaced)
            throw EVelmoraError("killed");
        });
      } catch (const EVelmoraError&) {
      }
      // Killed before Clear; a capture after the save is only in the journal.
      Shell.Copy("D");
      capture.ClipboardChanged();
    }
    model::TClipFile restarted;
    restarted.LoadFromFile(HistoryFile);
    const TJournalReplay replay = Restart(restarted);
    EXPECT_THAT(Texts(restarted), ElementsAre("D", "C", "B", "A", "old"));
    EXPECT_EQ(replay.RecordsAlreadySaved, replaced ? 3u : 0u);
  }
}

TEST_F(CaptureJournalTest, AFileThatIsNotAJournalIsKeptAsideAndANewOneStarted) {
  velmora::testing::TScratchFolder::Write(JournalPath(), "my notes, not a journal");
  model::TClipFile history;
  const TJournalReplay replay = Restart(history);
  EXPECT_EQ(replay.SetAsidePath, JournalPath() + ".damaged-2026-12-13");
  EXPECT_EQ(velmora::testing::TScratchFolder::Read(replay.SetAsidePath), "my notes, not a journal");
  EXPECT_EQ(replay.Problem, "");
  EXPECT_EQ(history.ChildCount(), 0u);
  EXPECT_EQ(JournalSize(), 8u);
}

TEST_F(CaptureJournalTest, AJournalThatCannotBeCreatedIsReportedAndCaptureGoesOn) {
  // Its folder cannot be made: the name is taken by a file.
  velmora::testing::TScratchFolder::Write(Shell.Folder.PathOf("not a folder"), "x");
  HistoryFile = Shell.Folder.PathOf("not a folder/Velmora ClipHistory.vmc");
  model::TClipFile history;
  TCaptureJournal journal(HistoryFile);
  const TJournalReplay replay = journal.Open(history, kNoItemLimit, Shell.Clock);
  EXPECT_THAT(replay.Problem, ::testing::HasSubstr("the capture journal \"" + HistoryFile + ".journal\""));
  EXPECT_FALSE(journal.IsOpen());
  TClipHistoryCapture capture(Shell.Clipboard, Shell.Context.Prefs(), history, &journal);
  Shell.Copy("kept in memory");
  EXPECT_EQ(capture.ClipboardChanged().Kind, TCaptureChange::TKind::Inserted);
}

TEST(Crc32Test, MatchesTheStandardCheckValue) {
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32("6789", Crc32("12345")), 0xCBF43926u);
  // The eight-byte steps agree with the bit-by-bit definition at every length and alignment.
  std::string bytes;
  for (int i = 0; i < 300; ++i)
    bytes += static_cast<char>(i * 37 + 11);
  for (size_t start : {0u, 1u, 3u, 7u})
    for (size_t length : {0u, 1u, 8u, 9u, 15u, 64u, 293u}) {
      const std::string_view piece = std::string_view(bytes).substr(start, length);
      uint32_t crc = ~0u;
      for (const char byte : piece) {
        crc ^= static_cast<uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
          crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
      }
      EXPECT_EQ(Crc32(piece), ~crc) << start << "+" << length;
    }
}

}  // namespace
}  // namespace velmora::shell

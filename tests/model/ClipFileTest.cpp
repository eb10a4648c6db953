// A collection root: modification state, file names, paths between trees, the Recycle Bin purge, and
// saving and loading files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>

#include "ScratchFolder.h"
#include "TreeSnapshot.h"
#include "model/AtomicFile.h"
#include "model/ClipFile.h"
#include "model/Errors.h"
#include "model/RecycledClip.h"

namespace velmora::model {
namespace {

using namespace std::chrono_literals;
using testing::AddClip;
using testing::AddFolder;
using testing::Snapshot;

// Only the first unsaved change starts the count. Four minutes plus one minute is exactly five and
// is not yet due; one nanosecond more makes the save due.
TEST(ClipFile, AutoSaveIsDueStrictlyAfterFiveMinutesFromTheFirstChange) {
  TManualClock clock;
  TScopedClock installed(clock);
  TClipFile root;
  EXPECT_FALSE(root.NeedsAutoSave());
  root.MarkModified();
  const TDateTime first = root.FirstUnsavedChange();
  clock.Advance(4min);
  root.MarkModified();  // a further change does not move the first one
  EXPECT_EQ(root.FirstUnsavedChange(), first);
  EXPECT_GT(root.LastChanged(), first);
  clock.Advance(1min);
  EXPECT_FALSE(root.NeedsAutoSave());  // exactly five minutes
  clock.Advance(1ns);
  EXPECT_TRUE(root.NeedsAutoSave());
}

// The due time follows the clock's steady advance, not the wall clock, where 1.0 is one day. A
// jump forward makes nothing due. A jump back past the change does not push the save later: 5min +
// 1ms of steady time is still enough.
TEST(ClipFile, AWallClockChangeNeitherDelaysNorHastensTheAutoSave) {
  TManualClock clock;
  TScopedClock installed(clock);
  TClipFile root;
  root.MarkModified();
  clock.SetWallClock(clock.Now() + 1.0);  // a day forward
  EXPECT_FALSE(root.NeedsAutoSave());
  clock.SetWallClock(clock.Now() - 2.0);  // and back past the change
  clock.Advance(5min + 1ms);
  EXPECT_TRUE(root.NeedsAutoSave());
}

// FileName keeps the path as given. Name takes the last path part and drops only its last
// extension. So "my.notes.vmc" gives "my.notes", the dot in the folder "u.d" is ignored, and both
// ".vmc" and a trailing slash give an empty name.
TEST(ClipFile, FileNameGivesTheNameWithoutExtension) {
  struct TCase {
    const char* Path;
    const char* Name;
  } cases[] = {
      {"/home/u/Work.vmc", "Work"}, {"/home/u/my.notes.vmc", "my.notes"},
      {"/home/u.d/Plain", "Plain"}, {"Relative.vmc", "Relative"},
      {"/home/u/.vmc", ""},         {"/a/b/", ""},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Path);
    TClipFile root;
    root.SetFileName(test.Path);
    EXPECT_EQ(root.FileName(), test.Path);
    EXPECT_EQ(root.Name(), test.Name);
  }
}

// FindPath returns the deepest folder that already matches. With no match it returns the root
// itself. EnsurePath creates Work and then Mail, and a second call returns the same folder without
// adding another. In the sorted root, Work lands between "a" and "z". The sort is therefore not by
// byte value, where 'W' would come before 'a'.
TEST(ClipFile, EnsurePathCreatesTheMissingFoldersAndFindPathOnlyLooks) {
  TClipFile source;
  TClipFolder* inner = AddFolder(*AddFolder(source, "Work"), "Mail");
  TClipFile bin;
  bin.SetName("bin");
  AddFolder(bin, "zzz");
  EXPECT_EQ(bin.FindPath(source, *inner), &bin);
  TClipFolder* made = bin.EnsurePath(source, *inner);
  EXPECT_EQ(Snapshot(bin), "bin{Work{Mail{}},zzz{}}");  // unsorted: created as the first child
  EXPECT_EQ(bin.EnsurePath(source, *inner), made);
  EXPECT_EQ(bin.FindPath(source, *inner), made);
  EXPECT_EQ(bin.FindPath(source, *inner->Parent()), made->Parent());

  TClipFile sorted;
  sorted.SetName("s");
  AddFolder(sorted, "a");
  AddFolder(sorted, "z");
  sorted.SetSorted(true);
  sorted.EnsurePath(source, *inner);
  EXPECT_EQ(Snapshot(sorted), "s{a{},Work{Mail{}},z{}}");
}

// PurgeRecycleBin keeps recycled clips whose day is at least the given day: 99 goes and 100 stays.
// Folder f survives only because g still holds a clip, while "older" inside it is dropped. "empty"
// and its child "nested" go because nothing is left in them. CheckLinks returning "" means the
// remaining tree links are consistent.
TEST(ClipFile, PurgeKeepsRecentRecycledClipsAndDropsEmptiedFolders) {
  TClipFile bin;
  bin.SetName("bin");
  auto recycled = [](TClipFolder& folder, const char* label, int32_t day) {
    auto* clip = folder.Add<TRecycledClip>(folder.LastChild());
    clip->SetLabel(label);
    clip->SetDeletedOn(day);
  };
  recycled(bin, "old", 99);
  recycled(bin, "edge", 100);
  AddClip(bin, "plain");  // not a recycled clip: always purged
  TClipFolder* f = AddFolder(bin, "f");
  recycled(*f, "older", 10);
  recycled(*AddFolder(*f, "g"), "new", 200);
  AddFolder(*AddFolder(bin, "empty"), "nested");
  PurgeRecycleBin(bin, 100);
  EXPECT_EQ(Snapshot(bin), "bin{edge@100,f{g{new@200}}}");
  EXPECT_EQ(testing::CheckLinks(bin), "");
}

// The deleted day is the whole-day part of the clock's time, so 45000.75 gives 45000. The label
// and text come over from the source.
TEST(ClipFile, RecycleFromStampsToday) {
  TManualClock clock(45000.75);
  TScopedClock installed(clock);
  TClip source(kPlainText, "gone");
  source.SetLabel("l");
  TRecycledClip recycled;
  recycled.RecycleFrom(source);
  EXPECT_EQ(recycled.DeletedOn(), 45000);
  EXPECT_EQ(recycled.Label(), "l");
  EXPECT_EQ(recycled.Text(), "gone");
}

// Each test gets its own scratch folder. Entries are sorted so that listings compare exactly.
// FFolder is initialised from FScratch, which works only because members are initialised in
// declaration order and FScratch is declared first.
class ClipFileOnDisk : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (FFolder / name).string(); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FFolder))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  velmora::testing::TScratchFolder FScratch;
  const std::filesystem::path FFolder = FScratch.Folder();
};

// A save clears Modified, takes the path as FileName, and only then renames the root to the file's
// stem, so the file still holds "Stored name". utimensat sets the access time and then the
// modification time. The load takes LastChanged from the modification time, including its half
// second, and clears the Modified flag set beforehand.
TEST_F(ClipFileOnDisk, SaveAndLoadFollowTheNameAndModifiedRules) {
  TClipFile root;
  root.SetName("Stored name");
  AddClip(root, "a");
  root.MarkModified();
  const std::string path = PathOf("Work.vmc");
  root.SaveToFile(path);
  EXPECT_FALSE(root.Modified());
  EXPECT_EQ(root.FileName(), path);
  EXPECT_EQ(root.Name(), "Work");  // renamed only after the write: the file keeps the old name

  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // captured text stays private

  const timespec times[2] = {{1700000000, 0}, {1700000000, 500000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  TClipFile loaded;
  loaded.MarkModified();
  loaded.LoadFromFile(path);
  EXPECT_EQ(loaded.Name(), "Stored name");
  EXPECT_EQ(loaded.FileName(), path);
  EXPECT_FALSE(loaded.Modified());
  EXPECT_DOUBLE_EQ(loaded.LastChanged(), LocalDateTimeFromUnix(1700000000, 500000000));
  EXPECT_EQ(Snapshot(loaded), "Stored name{a}");
  EXPECT_EQ(Entries(), std::vector<std::string>{"Work.vmc"});  // no temporary file left
}

// Saving through the link writes the target: the target keeps its 0640 mode, the link is still a
// link, and the target holds the new clip.
TEST_F(ClipFileOnDisk, ReplacingAFileKeepsItsPermissionsAndFollowsALink) {
  const std::string path = PathOf("Shared.vmc");
  TClipFile root;
  root.SaveToFile(path);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  std::filesystem::create_symlink(path, PathOf("link.vmc"));
  AddClip(root, "more");
  root.SaveToFile(PathOf("link.vmc"));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.vmc")));
  TClipFile loaded;
  loaded.LoadFromFile(path);
  EXPECT_EQ(loaded.ClipCount(), 1u);
}

// The dangling link's relative target is resolved from the link's folder, and the missing folder
// "elsewhere" is created first so that the target can be made there.
TEST_F(ClipFileOnDisk, SavingThroughALinkToAMissingFileCreatesItsTargetAndKeepsTheLink) {
  // A link whose file is gone (or not made yet) is written through, never replaced by a regular file.
  std::filesystem::create_directory(PathOf("elsewhere"));
  std::filesystem::create_symlink("elsewhere/History.vmc", PathOf("link.vmc"));
  TClipFile root;
  AddClip(root, "kept");
  root.SaveToFile(PathOf("link.vmc"));
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.vmc")));
  TClipFile loaded;
  loaded.LoadFromFile(PathOf("elsewhere/History.vmc"));
  EXPECT_EQ(loaded.ClipCount(), 1u);

  // Links in a circle lead to no file: nothing is written and the links stay.
  std::filesystem::create_symlink("loop-b.vmc", PathOf("loop-a.vmc"));
  std::filesystem::create_symlink("loop-a.vmc", PathOf("loop-b.vmc"));
  try {
    root.SaveToFile(PathOf("loop-a.vmc"));
    FAIL() << "saved through a circle of links";
  } catch (const EVelmoraError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create file \"" + PathOf("loop-a.vmc") + "\". Too many levels of symbolic links.");
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"elsewhere", "link.vmc", "loop-a.vmc", "loop-b.vmc"}));
}

// Opening a FIFO for reading blocks until a writer appears, so the load runs on its own thread. If
// it is still waiting after five seconds, a non-blocking write-side open and an immediate close
// release it, so get() returns and the failure is reported.
TEST_F(ClipFileOnDisk, ANamedPipeIsRefusedAtOnceInsteadOfWaitingForAWriter) {
  const std::string pipe = PathOf("pipe.vmc");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  auto load = std::async(std::launch::async, [&] {
    try {
      TClipFile root;
      root.LoadFromFile(pipe);
      return std::string("loaded");
    } catch (const EVelmoraError& error) {
      return std::string(error.what());
    }
  });
  if (load.wait_for(5s) == std::future_status::timeout) {
    // A writer that comes and goes ends the wait, so the test ends too.
    ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
    ADD_FAILURE() << "the load waited for a program to write into the pipe";
  }
  EXPECT_EQ(load.get(), "Cannot open file \"" + pipe + "\". It is not a regular file.");
}

// With RLIMIT_FSIZE at 4096, writing the 200000-byte clip fails. SIGXFSZ is ignored because its
// default action would end the process. The limit and the handler are restored right after the
// save, before any check. The old file, the FileName, the Modified flag and the folder listing
// must all be unchanged.
TEST_F(ClipFileOnDisk, AFailedSaveLeavesTheOldFileAndTheRootAsTheyWere) {
  const std::string path = PathOf("Keep.vmc");
  TClipFile root;
  root.SetName("Keep");
  AddClip(root, "original");
  root.SaveToFile(path);
  const std::string before = Read(path);

  TClipFile other;
  other.SetFileName("/elsewhere/Other.vmc");
  AddClip(other, std::string(200000, 'x'));
  other.MarkModified();
  // Let writes fail past a small size, as on a full disk.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    other.SaveToFile(path);
  } catch (const EVelmoraError& error) {
    message = error.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(message, "Stream write error");
  EXPECT_EQ(Read(path), before);
  EXPECT_EQ(other.FileName(), "/elsewhere/Other.vmc");
  EXPECT_TRUE(other.Modified());
  EXPECT_EQ(Entries(), std::vector<std::string>{"Keep.vmc"});
}

// Each message names the path and the system's reason. A failed save into a missing folder keeps
// the earlier FileName.
TEST_F(ClipFileOnDisk, FileErrorsNameTheFileAndTheReason) {
  TClipFile root;
  const std::string missing = PathOf("missing.vmc");
  try {
    root.LoadFromFile(missing);
    FAIL() << "loaded a missing file";
  } catch (const EVelmoraError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + missing + "\". No such file or directory.");
  }
  const std::string noFolder = PathOf("no/such/folder.vmc");
  root.SetFileName("/kept.vmc");
  try {
    root.SaveToFile(noFolder);
    FAIL() << "saved into a missing folder";
  } catch (const EVelmoraError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create file \"" + noFolder + "\". No such file or directory.");
  }
  EXPECT_EQ(root.FileName(), "/kept.vmc");
  try {
    root.LoadFromFile(FFolder.string());
    FAIL() << "loaded a folder";
  } catch (const EVelmoraError& error) {
    EXPECT_NE(std::string(error.what()).find("Cannot open file"), std::string::npos);
  }
}

// The expected bytes show a string written as a 4-byte little-endian length and then its bytes:
// "old" gives 03 00 00 00 and then "old". Writing 3 << 20 bytes (3 MiB) puts data into the
// temporary file before the throw, so the test checks that the file is removed, not merely never
// made.
TEST_F(ClipFileOnDisk, AnInterruptedWriteRemovesItsTemporaryFile) {
  const std::string path = PathOf("Target.vmc");
  WriteFileAtomically(path, [](TStreamWriter& writer) { writer.WriteString("old"); });
  EXPECT_THROW(WriteFileAtomically(path,
                                   [](TStreamWriter& writer) {
                                     writer.WriteString(std::string(3 << 20, 'n'));  // past the write buffer
                                     throw EVelmoraError("interrupted");
                                   }),
               EVelmoraError);
  EXPECT_EQ(Read(path), std::string("\x03\0\0\0old", 7));
  EXPECT_EQ(Entries(), std::vector<std::string>{"Target.vmc"});
}

// Only regular files named as a dot, the target's file name, a dot and exactly six letters or
// digits are removed: two here. Five or seven characters, a hyphen, a missing leading dot, another
// base name, a folder or a symlink are all kept. For a link, the leftovers beside its target are
// the ones removed.
TEST_F(ClipFileOnDisk, LeftoverTemporaryFilesOfAKilledWriteAreRemovedAndNothingElse) {
  const std::string path = PathOf("Target.vmc");
  WriteFileAtomically(path, [](TStreamWriter& writer) { writer.WriteString("kept"); });
  velmora::testing::TScratchFolder::Write(PathOf(".Target.vmc.a1B2c3"), "half a save");
  velmora::testing::TScratchFolder::Write(PathOf(".Target.vmc.Zz9Yy8"), "another");
  // Not the writer's names, or not a file of its own: left alone.
  const std::vector<std::string> kept = {".Other.vmc.a1B2c3", ".Target.vmc.a1B2c", ".Target.vmc.a1B2c34",
                                         ".Target.vmc.a1-2c3", "Target.vmc.a1B2c3"};
  for (const std::string& name : kept)
    velmora::testing::TScratchFolder::Write(PathOf(name), "x");
  std::filesystem::create_directory(PathOf(".Target.vmc.folder"));
  std::filesystem::create_symlink(path, PathOf(".Target.vmc.linked"));

  EXPECT_EQ(RemoveLeftoverTemporaryFiles(path), 2);
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {".Target.vmc.folder", ".Target.vmc.linked", "Target.vmc"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(Read(path), std::string("\x04\0\0\0kept", 8));
  // Through a link, the leftovers beside the link's target are the ones: the writes went there.
  std::filesystem::create_directory(PathOf("elsewhere"));
  velmora::testing::TScratchFolder::Write(PathOf("elsewhere/.Real.vmc.q1w2e3"), "half");
  std::filesystem::create_symlink(PathOf("elsewhere/Real.vmc"), PathOf("Link.vmc"));
  EXPECT_EQ(RemoveLeftoverTemporaryFiles(PathOf("Link.vmc")), 1);
  EXPECT_FALSE(std::filesystem::exists(PathOf("elsewhere/.Real.vmc.q1w2e3")));
}

}  // namespace
}  // namespace velmora::model

// The settings file on disk: where it lives, private atomic writes, and damaged files kept aside.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ScratchFolder.h"
#include "model/Errors.h"
#include "platform/FileHive.h"
#include "platform/HiveText.h"
#include "platform/XdgFolders.h"

namespace velmora::platform {
namespace {

using testing::TScopedEnv;
using testing::TScratchFolder;

// Tests the on-disk settings backend: its default path, private file and folder modes, and how
// damaged, foreign, oversized and non-regular files are handled. Each test uses its own scratch
// folder, so leftovers never cross tests. Flush writes nothing until a key has changed. A file
// that failed to load is kept aside under a .bad name by the first write after a change, not by
// Load. kHeader is the line every written file must begin with.
constexpr char kHeader[] = "Windows Registry Editor Version 5.00\n";

// Masks st_mode with 0777 so the file-type bits drop out and results compare directly with 0600 or
// 0700.
unsigned ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

// Sorted so comparisons don't depend on directory order; the tests use it to show that no
// temporary or extra copy was left behind.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileHive, LivesInTheConfigFolderAndIsWrittenPrivately) {
  TScratchFolder scratch;
  TScopedEnv config("XDG_CONFIG_HOME", scratch.PathOf("config"));
  const std::string path = DefaultHivePath();
  EXPECT_EQ(path, scratch.PathOf("config/Morvex/Velmora.reg"));

  TFileHive hive(path);
  hive.Load();
  EXPECT_EQ(hive.LoadProblem(), "");
  hive.Flush();  // nothing changed: no file is made
  EXPECT_FALSE(std::filesystem::exists(path));

  hive.CreateKey("Software\\Morvex\\Velmora\\Prefs")->WriteString("HistoryFile", "/h/a \"b\".vmc");
  hive.Flush();
  // The first Flush also creates the Morvex folder, with 0700 so only the owner can enter it.
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(ModeOf(scratch.PathOf("config/Morvex")), 0700u);
  // Only the final file remains, so the private write left no temporary file behind.
  EXPECT_EQ(Entries(scratch.PathOf("config/Morvex")), std::vector<std::string>{"Velmora.reg"});

  TFileHive again(path);
  again.Load();
  EXPECT_EQ(again.LoadProblem(), "");
  std::string text;
  ASSERT_TRUE(again.OpenKey("Software\\Morvex\\Velmora\\Prefs"));
  EXPECT_EQ(again.OpenKey("Software\\Morvex\\Velmora\\Prefs")->ReadString("HistoryFile", text),
            THiveStatus::Ok);
  EXPECT_EQ(text, "/h/a \"b\".vmc");

  // A file someone made readable to others becomes private again with the next write.
  ::chmod(path.c_str(), 0644);
  again.OpenKey("Software\\Morvex\\Velmora\\Prefs")->WriteDWord("TreeWidth", 1);
  again.Flush();
  EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(FileHive, ADamagedFileLoadsTheRestAndIsKeptAsideBeforeTheNextWrite) {
  TScratchFolder scratch;
  const std::string path = scratch.PathOf("Velmora.reg");
  // Counting the header as the first line, the fourth line has an unterminated string and the
  // fifth a non-hex dword; CRLF lines are read like LF ones.
  const std::string damaged = std::string(kHeader) +
                              "[HKEY_CURRENT_USER\\Software\\Morvex\\Velmora\\Prefs]\r\n"
                              "\"WordWrap\"=dword:0\r\n"
                              "\"HistoryFile\"=\"unterminated\r\n"
                              "\"TreeWidth\"=dword:zz\r\n"
                              "\"ShowParas\"=dword:1\r\n";
  TScratchFolder::Write(path, damaged);

  TFileHive hive(path);
  hive.Load();
  // The .bad name is only announced here because nothing is moved while loading.
  EXPECT_EQ(hive.LoadProblem(),
            "2 damaged lines of the settings file \"" + path +
                "\" could not be read and were skipped (lines 4, 5); the other settings were "
                "loaded. It is kept as \"" +
                path + ".bad\" when the settings are next saved.");
  auto prefs = hive.OpenKey("Software\\Morvex\\Velmora\\Prefs");
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->ValueNames(), (std::vector<std::string>{"ShowParas", "WordWrap"}));

  // Loading alone writes nothing.
  hive.Flush();
  EXPECT_EQ(TScratchFolder::Read(path), damaged);

  prefs->WriteDWord("TreeWidth", 200);
  hive.Flush();
  // The write after a damaged load keeps the original bytes under .bad before replacing the file
  // with a private one.
  EXPECT_EQ(TScratchFolder::Read(path + ".bad"), damaged);
  EXPECT_EQ(ModeOf(path), 0600u);
  // Kept aside once: later writes replace only the new file.
  prefs->WriteDWord("TreeWidth", 300);
  hive.Flush();
  EXPECT_EQ(Entries(scratch.Folder()), (std::vector<std::string>{"Velmora.reg", "Velmora.reg.bad"}));

  // A second damaged load does not overwrite the first copy kept aside.
  TScratchFolder::Write(path, damaged);
  TFileHive second(path);
  second.Load();
  second.CreateKey("K")->WriteDWord("x", 1);
  second.Flush();
  // With .bad already taken, the next kept copy becomes .bad.2 rather than overwriting the first.
  EXPECT_EQ(Entries(scratch.Folder()),
            (std::vector<std::string>{"Velmora.reg", "Velmora.reg.bad", "Velmora.reg.bad.2"}));
}

TEST(FileHive, AFileThatCannotBeUsedLoadsNothingAndIsNeverOverwritten) {
  struct TCase {
    const char* Name;
    std::string Content;
    std::string Problem;  // how the message goes on after the file name
  };
  // The first row is a short binary header with zero bytes inside, so its length 9 is given to
  // keep them. The second is a valid header plus kMaxHiveFileBytes newlines, which passes the size
  // bound by the header's length.
  const TCase cases[] = {
      {"another kind of file",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0",
                   9),
       "is not a settings file"},
      {"too large", std::string(kHeader) + std::string(kMaxHiveFileBytes, '\n'), "is larger than 8 MB"},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TScratchFolder scratch;
    const std::string path = scratch.PathOf("Velmora.reg");
    TScratchFolder::Write(path, row.Content);
    TFileHive hive(path);
    hive.Load();
    // Comparing find with 0 checks a prefix: the message must start with this exact text.
    EXPECT_EQ(hive.LoadProblem().find("The settings file \"" + path + "\" " + row.Problem), 0u)
        << hive.LoadProblem();
    EXPECT_TRUE(hive.Keys().empty());
    hive.CreateKey("Software\\Morvex\\Velmora\\Prefs")->WriteDWord("WordWrap", 1);
    hive.Flush();
    // The unusable content is kept aside byte for byte, and a fresh file starting with the header
    // replaces it.
    EXPECT_EQ(TScratchFolder::Read(path + ".bad"), row.Content);
    EXPECT_EQ(TScratchFolder::Read(path).find(kHeader), 0u);
  }
  // A folder in the file's place is reported, not read, and moved aside with what it holds.
  TScratchFolder scratch;
  TScratchFolder::Write(scratch.PathOf("Velmora.reg/inside"), "kept");
  TFileHive hive(scratch.PathOf("Velmora.reg"));
  hive.Load();
  EXPECT_NE(hive.LoadProblem().find("is not a regular file"), std::string::npos);
  hive.CreateKey("K")->WriteDWord("x", 1);
  hive.Flush();
  // The folder is renamed as a whole, so what it held is found under .bad.
  EXPECT_EQ(TScratchFolder::Read(scratch.PathOf("Velmora.reg.bad/inside")), "kept");
  EXPECT_EQ(TScratchFolder::Read(scratch.PathOf("Velmora.reg")).find(kHeader), 0u);
}

TEST(FileHive, ANamedPipeInTheFilesPlaceIsRefusedWithoutWaiting) {
  TScratchFolder scratch;
  // Opening a FIFO for reading blocks until a writer appears, so Load returning here shows the
  // pipe is reported without waiting for one.
  ASSERT_EQ(::mkfifo(scratch.PathOf("Velmora.reg").c_str(), 0600), 0);
  TFileHive hive(scratch.PathOf("Velmora.reg"));
  hive.Load();
  EXPECT_NE(hive.LoadProblem().find("is not a regular file"), std::string::npos);
}

TEST(FileHive, AnEmptyFileIsAnEmptyHive) {
  TScratchFolder scratch;
  // Blank lines of either ending count as an empty hive rather than a missing header, so nothing
  // is reported or kept aside.
  TScratchFolder::Write(scratch.PathOf("Velmora.reg"), "\n\r\n");
  TFileHive hive(scratch.PathOf("Velmora.reg"));
  hive.Load();
  EXPECT_EQ(hive.LoadProblem(), "");
  hive.CreateKey("K")->WriteDWord("x", 1);
  hive.Flush();
  EXPECT_EQ(Entries(scratch.Folder()), std::vector<std::string>{"Velmora.reg"});
}

TEST(XdgFolders, UserDirectoriesComeFromUserDirsWithTheirQuotingAndHome) {
  // Covers a $HOME prefix, escaped quotes with a trailing slash, an absolute path, a relative path
  // and an unterminated quote.
  const std::string file =
      "# written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"/\"\n"
      "XDG_MUSIC_DIR=\"/srv/music\"\n"
      "XDG_VIDEOS_DIR=\"relative/videos\"\n"
      "XDG_PICTURES_DIR=\"$HOME/unterminated\n";
  struct TCase {
    const char* Name;
    const char* Expected;
  };
  // The trailing slash after Docs is dropped, and relative, unterminated and absent entries all
  // give an empty string.
  const TCase cases[] = {{"DOCUMENTS", "/home/ann/My \"Docs\""},
                         {"DESKTOP", "/home/ann/Desktop"},
                         {"MUSIC", "/srv/music"},
                         {"VIDEOS", ""},
                         {"PICTURES", ""},
                         {"TEMPLATES", ""}};
  for (const TCase& row : cases)
    EXPECT_EQ(ParseUserDirectory(file, row.Name, "/home/ann"), row.Expected) << row.Name;

  TScratchFolder scratch;
  TScopedEnv home("HOME", scratch.PathOf("home"));
  TScopedEnv relative("XDG_CONFIG_HOME", "relative/config");  // ignored: not an absolute path
  // With XDG_CONFIG_HOME ignored, the config home falls back to HOME/.config.
  EXPECT_EQ(ConfigHome(), scratch.PathOf("home/.config"));
  // Without user-dirs.dirs the documents folder is HOME/Documents; once the file exists, its entry
  // wins.
  EXPECT_EQ(DocumentsFolder(), scratch.PathOf("home/Documents"));
  TScratchFolder::Write(scratch.PathOf("home/.config/user-dirs.dirs"), file);
  EXPECT_EQ(DocumentsFolder(), scratch.PathOf("home/My \"Docs\""));
}

}  // namespace
}  // namespace velmora::platform

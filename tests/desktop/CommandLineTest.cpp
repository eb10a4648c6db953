// File names on the command line: unquoted names with blanks, wildcards, options and launcher field codes,
// links, and the order of the result.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/CommandLine.h"

namespace velmora::platform {
namespace {

namespace fs = std::filesystem;

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder.WriteFile("my notes.vmc");
    Folder.WriteFile("my");
    Folder.WriteFile("a.vmc");
    Folder.WriteFile("B.vmc");
    Folder.WriteFile(".hidden.vmc");
    Folder.WriteFile("c.txt");
    Folder.WriteFile("sub/d.vmc");
    fs::create_directory(Folder.PathOf("folder.vmc"));
    fs::create_symlink(Folder.PathOf("sub/d.vmc"), Folder.PathOf("link.lnkd"));
    Folder.WriteFile("shortcut.desktop",
                     "[Desktop Entry]\nType=Link\nURL=file://" + Folder.Folder().string() + "/sub/d.vmc\n");
    Folder.WriteFile("app.desktop", "[Desktop Entry]\nType=Application\nExec=true\n");
  }

  std::string At(const std::string& name) const { return Folder.PathOf(name); }

  testing::TScratchFolder Folder;
};

TEST_F(CommandLine, FindsTheFilesTheArgumentsName) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> expected;
  } cases[] = {
      {"nothing", {}, {}},
      // Joined by a blank the two words name one file; "my" alone exists too but is not taken.
      {"unquoted name with a blank", {"my", "notes.vmc"}, {At("my notes.vmc")}},
      {"joined name missing: each word alone", {"a.vmc", "B.vmc"}, {At("a.vmc"), At("B.vmc")}},
      // Hidden files match; the folder named *.vmc does not; sorted ignoring case.
      {"wildcard", {"*.vmc"}, {At(".hidden.vmc"), At("a.vmc"), At("B.vmc"), At("my notes.vmc")}},
      {"question mark and class", {"[ab].vm?"}, {At("a.vmc")}},
      {"wildcard in a folder part", {"s*/d.vmc"}, {}},
      {"options, field codes and missing names skipped",
       {"--minimized", "%f", "missing.vmc", "c.txt"},
       {At("c.txt")}},
      {"a folder is no file", {"folder.vmc"}, {}},
      {"relative path tidied", {"sub/../a.vmc"}, {At("a.vmc")}},
      {"absolute path", {At("sub/d.vmc")}, {At("sub/d.vmc")}},
      {"duplicates once", {"a.vmc", "./a.vmc"}, {At("a.vmc")}},
      {"symbolic link resolved", {"link.lnkd"}, {At("sub/d.vmc")}},
      {"desktop link resolved", {"shortcut.desktop"}, {At("sub/d.vmc")}},
      {"application entry kept as given", {"app.desktop"}, {At("app.desktop")}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(ParseCommandLine(test.arguments, Folder.Folder().string()), test.expected);
  }
}

TEST_F(CommandLine, WorksFromAnyWorkingFolder) {
  // The same names given from a sub-folder and from elsewhere resolve against that folder.
  EXPECT_EQ(ParseCommandLine({"../a.vmc"}, At("sub")), std::vector<std::string>{At("a.vmc")});
  EXPECT_EQ(ParseCommandLine({"*.vmc"}, At("sub")), std::vector<std::string>{At("sub/d.vmc")});
  EXPECT_EQ(ParseCommandLine({"a.vmc"}, "/"), std::vector<std::string>{});
}

TEST(FileList, SortsIgnoringCaseAndDropsDuplicates) {
  std::vector<std::string> files = {"/b", "/A", "/a", "/B", "/a", "/c"};
  SortFileList(files);
  EXPECT_EQ(files, (std::vector<std::string>{"/A", "/a", "/b", "/B", "/c"}));
}

}  // namespace
}  // namespace velmora::platform

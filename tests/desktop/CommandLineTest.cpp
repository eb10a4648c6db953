// File names on the command line: unquoted names with blanks, wildcards, options and launcher field codes,
// links, and the order of the result.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/CommandLine.h"

namespace velmora::platform {
namespace {

namespace fs = std::filesystem;

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder.Write("my notes.vmc");
    Folder.Write("my");
    Folder.Write("a.vmc");
    Folder.Write("B.vmc");
    Folder.Write(".hidden.vmc");
    Folder.Write("c.txt");
    Folder.Write("sub/d.vmc");
    fs::create_directory(Folder / "folder.vmc");
    fs::create_symlink(Folder / "sub/d.vmc", Folder / "link.lnkd");
    Folder.Write("shortcut.desktop",
                 "[Desktop Entry]\nType=Link\nURL=file://" + Folder.Path() + "/sub/d.vmc\n");
    Folder.Write("app.desktop", "[Desktop Entry]\nType=Application\nExec=true\n");
  }

  std::string At(const std::string& name) const { return Folder / name; }

  tests::TTempFolder Folder;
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
    EXPECT_EQ(ParseCommandLine(test.arguments, Folder.Path()), test.expected);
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

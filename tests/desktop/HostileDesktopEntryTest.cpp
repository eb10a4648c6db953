// Desktop entries written by someone else: inputs the fuzz target of the entry reader found harmful (kept
// in tests/fuzz/corpus/DesktopEntry and CommandLine as well).
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "platform/CommandLine.h"
#include "platform/DesktopEntry.h"
#include "platform/ShellLink.h"

namespace velmora::platform {
namespace {

using namespace std::string_literals;

// A raw NUL inside URL= used to be copied into the path: the program checked "real.vmc\0.txt" and the
// system opened "real.vmc". The link is now refused and the entry itself is what the command line names.
TEST(ShellLink, RefusesARawNulInALinkUrl) {
  testing::TScratchFolder folder;
  folder.WriteFile("real.vmc");
  const std::string link =
      folder.WriteFile("link.desktop", "[Desktop Entry]\nType=Link\nURL=file://" + folder.Folder().string() +
                                           "/real.vmc\0.txt\n"s);
  EXPECT_EQ(LocalPathFromFileUrl("file:///tmp/a.vmc\0.txt"s), std::nullopt);
  EXPECT_EQ(ResolveShellLink(link), std::nullopt);
  EXPECT_EQ(ParseCommandLine({"link.desktop"}, folder.Folder().string()), std::vector<std::string>{link});
}

// Only a leading blank used to be escaped, so a value ending in a blank lost it when written and read.
TEST(DesktopEntry, ValuesKeepTheirBlanksWhenWrittenAndRead) {
  const struct {
    std::string value;
    std::string escaped;
  } cases[] = {
      {"trailing ", "trailing\\s"},
      {" leading", "\\sleading"},
      {" both ", "\\sboth\\s"},
      {" ", "\\s"},
      {"  ", "\\s\\s"},
      {"in side", "in side"},
      {"tab\t ", "tab\\t\\s"},
      {"slash\\ ", "slash\\\\\\s"},
      {"line \n", "line \\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.escaped);
    EXPECT_EQ(EscapeDesktopValue(test.value), test.escaped);
    const auto keys = ParseDesktopEntry("[Desktop Entry]\nName=" + test.escaped + "\n");
    ASSERT_EQ(keys.count("Name"), 1u);
    EXPECT_EQ(keys.at("Name"), test.value);
  }
}

}  // namespace
}  // namespace velmora::platform

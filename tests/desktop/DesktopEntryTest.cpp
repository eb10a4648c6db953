// Desktop entries: reading the keys that matter, writing an Exec line that runs exactly the words given,
// and following a link entry or a symbolic link to a local file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScratchFolder.h"
#include "model/Errors.h"
#include "platform/DesktopEntry.h"
#include "platform/ShellLink.h"

namespace velmora::platform {
namespace {

TEST(DesktopEntry, ReadsTheUnlocalisedKeysOfItsGroup) {
  // Only the [Desktop Entry] group counts: keys in [Other Group] before it and [Desktop Action
  // new] after it are ignored. Blanks around '=' and CRLF endings are accepted. Name[de] is
  // skipped, the first Name wins over the second, and a line without '=' is dropped.
  const auto keys = ParseDesktopEntry(
      "# comment\n"
      "[Other Group]\nType=Ignored\n"
      "[Desktop Entry]\r\n"
      "Type = Link\r\n"
      "Name[de]=Notizen\n"
      "Name=My\\snotes\\\\x\\ty\n"
      "Name=second ignored\n"
      "no equals sign\n"
      "URL=file:///home/u/notes.vmc\n"
      "[Desktop Action new]\nURL=file:///elsewhere\n");
  EXPECT_EQ(keys, (std::map<std::string, std::string>{
                      {"Name", "My notes\\x\ty"}, {"Type", "Link"}, {"URL", "file:///home/u/notes.vmc"}}));
}

TEST(DesktopEntry, QuotesExecWordsThatNeedIt) {
  const struct {
    const char* program;
    std::vector<std::string> arguments;
    const char* expected;  // as it stands in the file, after the value escapes
  } cases[] = {
      {"/usr/bin/velmora", {"--minimized"}, "/usr/bin/velmora --minimized"},
      {"/opt/My Apps/velmora", {}, "\"/opt/My Apps/velmora\""},
      {"/bin/v",
       {"a\"b", "$HOME", "back\\slash", "`x`"},
       "/bin/v \"a\\\\\"b\" \"\\\\$HOME\" \"back\\\\\\\\slash\" \"\\\\`x\\\\`\""},
      {"/bin/v", {"100%", ""}, "/bin/v 100%% \"\""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.expected);
    EXPECT_EQ(DesktopExecLine(test.program, test.arguments), test.expected);
  }
  // A line break cannot stand in an Exec line, and an entry without a program is refused, both by
  // throwing.
  EXPECT_THROW(DesktopExecLine("/bin/v", {"two\nlines"}), EVelmoraError);
  EXPECT_THROW(DesktopExecLine("", {}), EVelmoraError);
}

// The scheme is matched ignoring case, and an empty host or localhost is accepted while any other
// host is not. Percent escapes are decoded and query and fragment dropped. A truncated escape,
// non-hex digits or %00 make the result nullopt.
TEST(ShellLink, LocalPathFromFileUrl) {
  const struct {
    const char* url;
    std::optional<std::string> expected;
  } cases[] = {
      {"file:///home/u/my%20notes.vmc", "/home/u/my notes.vmc"},
      {"FILE://localhost/tmp/a.vmc", "/tmp/a.vmc"},
      {"file:///tmp/caf%C3%A9.vmc?x#y", "/tmp/caf\xc3\xa9.vmc"},
      {"file://server/share/a.vmc", std::nullopt},
      {"https://example.org/a.vmc", std::nullopt},
      {"file://", std::nullopt},
      {"file:///bad%2", std::nullopt},
      {"file:///bad%zz", std::nullopt},
      {"file:///nul%00byte", std::nullopt},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.url);
    EXPECT_EQ(LocalPathFromFileUrl(test.url), test.expected);
  }
}

TEST(ShellLink, FollowsLinkEntriesAndSymbolicLinksOnly) {
  testing::TScratchFolder folder;
  const std::string target = folder.WriteFile("real notes.vmc");
  std::filesystem::create_symlink(target, folder.PathOf("chain1"));
  std::filesystem::create_symlink(folder.PathOf("chain1"), folder.PathOf("chain2"));
  std::filesystem::create_symlink(folder.PathOf("gone"), folder.PathOf("dangling"));
  const std::string url = "URL=file://" + folder.Folder().string() + "/real%20notes.vmc\n";
  const struct {
    std::string name;
    std::string content;  // for a desktop entry written by the test; empty for the links made above
    std::optional<std::string> expected;
  } cases[] = {
      {"chain2", "", target},
      {"dangling", "", std::nullopt},
      {"link.desktop", "[Desktop Entry]\nType=Link\n" + url, target},
      {"UPPER.DESKTOP", "[Desktop Entry]\nType=Link\n" + url, target},
      {"app.desktop", "[Desktop Entry]\nType=Application\nExec=velmora\n" + url, std::nullopt},
      {"web.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org/\n", std::nullopt},
      {"nourl.desktop", "[Desktop Entry]\nType=Link\n", std::nullopt},
      {"notdesktop.vmc", "[Desktop Entry]\nType=Link\n" + url, std::nullopt},
      {"huge.desktop", "[Desktop Entry]\nType=Link\n" + url + std::string(kMaxDesktopEntryBytes, '#'),
       std::nullopt},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Empty content marks the links made above; writing a file would replace them.
    if (!test.content.empty())
      folder.WriteFile(test.name, test.content);
    EXPECT_EQ(ResolveShellLink(folder.PathOf(test.name)), test.expected);
  }
  // A file that does not exist yields nullopt rather than an exception.
  EXPECT_EQ(ResolveShellLink(folder.PathOf("missing.desktop")), std::nullopt);
}

}  // namespace
}  // namespace velmora::platform

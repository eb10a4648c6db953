// The auto-start entry, the special folders, the tray icon's tooltip, clicks and menu (on the fake), and
// the mailto: address of the support dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "ScratchFolder.h"
#include "model/Errors.h"
#include "platform/AutoStartEntry.h"
#include "platform/DesktopEntry.h"
#include "platform/DesktopServices.h"
#include "platform/SystemFolders.h"
#include "platform/fake/FakeTrayIcon.h"

namespace velmora::platform {
namespace {

namespace fs = std::filesystem;

// The entry is built over a folder that does not exist yet; Remove on it must not throw, and
// Create must make the folder.
TEST(AutoStartEntry, CreateExistsRemove) {
  testing::TScratchFolder config;
  const TAutoStartEntry entry(config.PathOf("autostart"));  // the folder does not exist yet
  EXPECT_FALSE(entry.Exists());
  EXPECT_NO_THROW(entry.Remove()) << "removing a missing entry is no error";

  entry.Create("/opt/My Apps/velmora", {"--minimized"});
  EXPECT_TRUE(entry.Exists());
  // The entry is always the file velmora.desktop inside the given folder.
  EXPECT_EQ(entry.Path(), config.PathOf("autostart/velmora.desktop"));
  const auto keys = ReadDesktopEntry(entry.Path());
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys->at("Type"), "Application");
  // The program path is quoted because of its blank, and the argument follows unquoted.
  EXPECT_EQ(keys->at("Exec"), "\"/opt/My Apps/velmora\" --minimized");
  // Written through a temporary file that is gone afterwards.
  EXPECT_EQ(std::distance(fs::directory_iterator(config.PathOf("autostart")), fs::directory_iterator()), 1);

  entry.Remove();
  EXPECT_FALSE(entry.Exists());
  EXPECT_FALSE(fs::exists(entry.Path()));
}

// Each pass overwrites the same file: Hidden=true or X-GNOME-Autostart-enabled=false makes Exists
// false though the file is there, while Hidden=false leaves it counting.
TEST(AutoStartEntry, AnEntryTheUserSwitchedOffDoesNotCount) {
  testing::TScratchFolder config;
  const TAutoStartEntry entry(config.Folder().string());
  for (const char* line : {"Hidden=true", "X-GNOME-Autostart-enabled=false"}) {
    SCOPED_TRACE(line);
    config.WriteFile("velmora.desktop",
                     std::string("[Desktop Entry]\nType=Application\nExec=velmora\n") + line + "\n");
    EXPECT_FALSE(entry.Exists());
  }
  config.WriteFile("velmora.desktop", "[Desktop Entry]\nType=Application\nExec=velmora\nHidden=false\n");
  EXPECT_TRUE(entry.Exists());
}

TEST(AutoStartEntry, FailuresAreReportedAndLeaveTheOldEntry) {
  testing::TScratchFolder config;
  // A plain file where the folder belongs makes Create throw.
  config.WriteFile("autostart", "a file where the folder should be");
  const TAutoStartEntry blocked(config.PathOf("autostart"));
  EXPECT_THROW(blocked.Create("/bin/velmora", {}), EVelmoraError);

  const TAutoStartEntry entry(config.PathOf("ok"));
  entry.Create("/bin/velmora", {});
  try {
    entry.Create("/bin/velmora", {"bad\nargument"});
    FAIL() << "a line break in an argument was written";
  } catch (const EVelmoraError& error) {
    EXPECT_NE(std::string(error.what()).find("control character"), std::string::npos) << error.what();
  }
  // The failed Create left the earlier entry's Exec line untouched.
  EXPECT_EQ(ReadDesktopEntry(entry.Path())->at("Exec"), "/bin/velmora");
}

TEST(SystemFolders, FollowTheEnvironmentAndUserDirs) {
  testing::TScratchFolder home;
  // $HOME is expanded, but $HOMEX is not taken for it. An unquoted value is ignored, and a
  // backslash before a quote keeps the quote.
  home.WriteFile(".config/user-dirs.dirs",
                 "# written by xdg-user-dirs-update\n"
                 "XDG_DOCUMENTS_DIR=\"$HOME/My Documents\"\n"
                 "XDG_MUSIC_DIR=\"/srv/music/\"\n"
                 "XDG_PICTURES_DIR=\"$HOMEX/nope\"\n"        // not the home folder: ignored
                 "XDG_VIDEOS_DIR=relative/without/quotes\n"  // malformed: ignored
                 "XDG_TEMPLATES_DIR=\"$HOME/Tem\\\"plates\"\n");
  const std::string h = home.Folder().string() + "/";

  // HOME ends in "//" yet every result has one slash. The relative XDG_DATA_HOME and the empty
  // XDG_CACHE_HOME fall back to the defaults under home, and the runtime folder gains a trailing
  // slash.
  const auto folders = TSystemFolders::Determine(FixedEnvironment({{"HOME", home.Folder().string() + "//"},
                                                                   {"XDG_DATA_HOME", "relative/data"},
                                                                   {"XDG_CACHE_HOME", ""},
                                                                   {"XDG_RUNTIME_DIR", "/run/user/1000"}}));
  EXPECT_EQ(folders.Home(), h);
  EXPECT_EQ(folders.Config(), h + ".config/");
  EXPECT_EQ(folders.Data(), h + ".local/share/") << "a relative XDG_DATA_HOME is ignored";
  EXPECT_EQ(folders.Cache(), h + ".cache/");
  EXPECT_EQ(folders.Runtime(), "/run/user/1000/");
  EXPECT_EQ(folders.AutoStart(), h + ".config/autostart/");
  EXPECT_EQ(folders.User(TUserFolder::Documents), h + "My Documents/");
  EXPECT_EQ(folders.User(TUserFolder::Music), "/srv/music/");
  EXPECT_EQ(folders.User(TUserFolder::Templates), h + "Tem\"plates/");
  // An ignored line leaves that folder at home itself. Desktop, never named in the file, gets its
  // default subfolder.
  EXPECT_EQ(folders.User(TUserFolder::Pictures), h);
  EXPECT_EQ(folders.User(TUserFolder::Videos), h);
  EXPECT_EQ(folders.User(TUserFolder::Desktop), h + "Desktop/");

  // Without user-dirs.dirs, and with XDG_CONFIG_HOME set elsewhere.
  const auto plain = TSystemFolders::Determine(FixedEnvironment(
      {{"HOME", home.Folder().string()}, {"XDG_CONFIG_HOME", home.Folder().string() + "/elsewhere"}}));
  EXPECT_EQ(plain.AutoStart(), h + "elsewhere/autostart/");
  // Without user-dirs.dirs, Documents still gets its default subfolder, but Music falls back to
  // home. Without XDG_RUNTIME_DIR, Runtime is empty.
  EXPECT_EQ(plain.User(TUserFolder::Documents), h + "Documents/");
  EXPECT_EQ(plain.User(TUserFolder::Music), h);
  EXPECT_EQ(plain.Runtime(), "");
}

// The cut counts characters, not bytes: 70 two-byte characters keep 124 bytes. 61 x plus the
// three-byte euro sign make 62 characters, kept whole, and tail is dropped. Invalid bytes count
// one each.
TEST(TrayToolTip, KeepsTheFirst62CharactersWhole) {
  const std::string eighty(80, 'x');
  std::string accents;  // 70 two-byte characters
  for (int i = 0; i < 70; ++i)
    accents += "\xc3\xa9";
  const struct {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"short", "Velmora", "Velmora"},
      {"80 ASCII", eighty, std::string(62, 'x')},
      {"two-byte characters", accents, accents.substr(0, 124)},
      {"sequence across the cut", std::string(61, 'x') + "\xe2\x82\xac" + "tail",
       std::string(61, 'x') + "\xe2\x82\xac"},
      {"invalid bytes count one each", std::string(70, '\xff'), std::string(62, '\xff')},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(CutTrayToolTip(test.text), test.expected);
  }
}

TTrayMenuItem Item(int id, const std::string& caption, bool enabled = true) {
  TTrayMenuItem item;
  item.Id = id;
  item.Caption = caption;
  item.Enabled = enabled;
  return item;
}

// Events are recorded in order so the test can check which callbacks ran and in what sequence.
TEST(TrayIcon, ReportsAMissingTrayAndRoutesClicksAndMenu) {
  TFakeTrayIcon tray;
  std::vector<std::string> events;
  tray.SetOnClick([&] { events.push_back("click"); });
  tray.SetOnDoubleClick([&] { events.push_back("double"); });
  tray.SetOnRightClick(
      [&](int x, int y) { events.push_back("right " + std::to_string(x) + "," + std::to_string(y)); });
  tray.SetOnMenuItem([&](int id) { events.push_back("item " + std::to_string(id)); });
  tray.SetOnMenuAboutToShow([&] {
    events.push_back("menu");
    TTrayMenuItem reopen = Item(0, "&Reopen");
    reopen.Children.push_back(Item(7, "recent.vmc"));
    // The menu is rebuilt as it opens: Restore, Reopen with the child recent.vmc (id 7), a
    // separator and a disabled item (id 2).
    tray.SetMenu({Item(1, "Restore"), reopen, TTrayMenuItem::MakeSeparator(), Item(2, "Disabled", false)});
  });

  tray.SetTrayAvailable(false);
  tray.SetToolTip(std::string(80, 't'));
  // With no tray, SetActive(true) returns false and the icon stays inactive.
  EXPECT_FALSE(tray.SetActive(true)) << "no tray: the caller shows its window instead";
  EXPECT_FALSE(tray.IsActive());
  tray.SetTrayAvailable(true);
  EXPECT_TRUE(tray.SetActive(true));
  // A tooltip set before activation is cut to 62 characters when shown.
  EXPECT_EQ(tray.ShownToolTip(), std::string(62, 't'));
  tray.SetToolTip("Velmora");
  EXPECT_EQ(tray.ShownToolTip(), "Velmora");

  tray.Click();
  tray.DoubleClick();
  // With no menu, the right click is still reported but the about-to-show callback does not run,
  // so "menu" is missing before "right 5,6".
  tray.RightClick(5, 6);  // no menu yet: nothing opens
  EXPECT_FALSE(tray.MenuOpen());
  tray.SetMenu({Item(1, "Restore")});
  // "menu" lands before "right 10,20". The refilled menu replaces the single Restore item, which
  // is why id 7, a child item, can be chosen.
  tray.RightClick(10, 20);  // the menu is refilled as it opens, then the click is reported
  ASSERT_TRUE(tray.MenuOpen());
  // The disabled item leaves the menu open; choosing 7 reports it and closes the menu.
  EXPECT_FALSE(tray.ChooseMenuItem(2)) << "a disabled item cannot be chosen";
  EXPECT_TRUE(tray.ChooseMenuItem(7));
  EXPECT_FALSE(tray.MenuOpen());
  EXPECT_EQ(events,
            (std::vector<std::string>{"click", "double", "right 5,6", "menu", "right 10,20", "item 7"}));

  // Losing the tray makes the icon inactive, and switching it off then still returns true.
  tray.SetTrayAvailable(false);  // the tray host went away
  EXPECT_FALSE(tray.IsActive());
  EXPECT_TRUE(tray.SetActive(false));
}

// The subject is percent-encoded by UTF-8 bytes: a blank becomes %20, & becomes %26, ? becomes %3F
// and é becomes %C3%A9. '+' and '@' in the address are kept. An empty subject drops ?subject=
// entirely.
TEST(DesktopServices, MailtoAddressesKeepTheirSubjectWhole) {
  EXPECT_EQ(MailtoUrl("support@velmora.example", "Velmora 1.1.1"),
            "mailto:support@velmora.example?subject=Velmora%201.1.1");
  EXPECT_EQ(MailtoUrl("a+b@x.example", "R&D? caf\xc3\xa9"),
            "mailto:a+b@x.example?subject=R%26D%3F%20caf%C3%A9");
  EXPECT_EQ(MailtoUrl("a@x.example", ""), "mailto:a@x.example");
  // ? and = in the address are encoded, so they cannot start a query part of their own.
  EXPECT_EQ(MailtoUrl("evil?cc=x@y", ""), "mailto:evil%3Fcc%3Dx@y") << "an address cannot smuggle in headers";
}

}  // namespace
}  // namespace velmora::platform

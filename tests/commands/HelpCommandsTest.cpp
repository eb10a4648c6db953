// The Help menu's commands with a fake desktop: the addresses handed to the browser, where the help
// pages are found, the messages when nothing can be shown, and the support dialog's facts about the system.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "commands/ActionTable.h"
#include "commands/HelpCommands.h"
#include "commands/HelpLocation.h"
#include "commands/ProductInfo.h"
#include "commands/SystemDescription.h"
#include "model/Errors.h"
#include "platform/fake/FakeDesktopServices.h"

namespace velmora::commands {
namespace {

using testing::TScratchFolder;

class TRecordingHelpWindow final : public THelpWindow {
 public:
  std::vector<std::string> Shown;
  void ShowTechSupport() override { Shown.push_back("support"); }
  void ShowAboutBox() override { Shown.push_back("about"); }
};

// The message of the error Action raises; empty when it raises none.
template <typename TAction>
std::string ErrorOf(TAction action) {
  try {
    action();
  } catch (const EVelmoraError& error) {
    return error.what();
  }
  return {};
}

class HelpCommandsTest : public ::testing::Test {
 protected:
  HelpCommandsTest() : FDesktop(FScratch.Folder().string()) {
    FScratch.WriteFile("my help/index.html", "<h1>Contents</h1>");
    FScratch.WriteFile("my help/clips.html", "<h2 id=\"new-clip\">New Clip</h2>");
  }

  std::string HelpFolder() const { return FScratch.PathOf("my help"); }

  TScratchFolder FScratch;
  platform::TFakeDesktopServices FDesktop;
  TRecordingHelpWindow FWindow;
};

TEST_F(HelpCommandsTest, OpensThePageOfAContextInTheBrowser) {
  THelpCommands help(FDesktop, FWindow, HelpFolder());
  help.ShowHelp(11020);
  help.ShowActionHelp(TActionId::ClipNew);
  help.ShowActionHelp(TActionId::HelpAbout);  // no context of its own: the contents
  const std::string folder = "file://" + platform::PercentEncode(HelpFolder(), "/");
  EXPECT_EQ(FDesktop.OpenedUrls(),
            (std::vector<std::string>{folder + "/clips.html#new-clip", folder + "/clips.html#new-clip",
                                      folder + "/index.html"}));
  EXPECT_NE(folder.find("my%20help"), std::string::npos);
}

TEST_F(HelpCommandsTest, TellsWhatWentWrongWhenNoPageCanBeShown) {
  THelpCommands help(FDesktop, FWindow, HelpFolder());
  EXPECT_EQ(ErrorOf([&] { help.ShowHelp(99999); }), "There is no help page for the help context 99999.");
  // The page of a known context that is not on disk.
  EXPECT_EQ(ErrorOf([&] { help.ShowHelp(11080); }),
            "The help page \"" + HelpFolder() + "/merge.html\" is missing.");
  // No browser: the user is told where the page is, to open it by hand.
  FDesktop.SetOpenFails(true);
  const std::string noBrowser = ErrorOf([&] { help.ShowHelp(11020); });
  EXPECT_NE(noBrowser.find("No web browser could be started"), std::string::npos);
  EXPECT_NE(noBrowser.find(HelpFolder() + "/clips.html"), std::string::npos);
  // Pages not installed at all.
  THelpCommands without(FDesktop, FWindow, std::nullopt);
  EXPECT_NE(ErrorOf([&] { without.ShowHelp(kHelpContents); }).find("not installed"), std::string::npos);
  EXPECT_TRUE(FDesktop.OpenedUrls().empty());
}

TEST_F(HelpCommandsTest, TheMenuCommandsThroughTheDispatcher) {
  THelpCommands help(FDesktop, FWindow, HelpFolder());
  TCommandDispatcher dispatcher;
  std::vector<std::string> errors;
  dispatcher.SetOnError([&errors](const std::string& message) { errors.push_back(message); });
  help.RegisterWith(dispatcher);
  for (const TActionId id : {TActionId::HelpContents, TActionId::HelpWeb, TActionId::HelpVersion,
                             TActionId::HelpSupport, TActionId::HelpAbout})
    EXPECT_EQ(dispatcher.Execute(id), TRunResult::Ran) << ActionInfo(id).Name;
  EXPECT_EQ(FDesktop.OpenedUrls(),
            (std::vector<std::string>{"file://" + platform::PercentEncode(HelpFolder(), "/") + "/index.html",
                                      "https://velmora.morvex.example",
                                      "https://velmora.morvex.example/cgi-bin/version.pl?ver=5"}));
  EXPECT_EQ(FWindow.Shown, (std::vector<std::string>{"support", "about"}));
  // Getting Started has no page in this folder: the failure is a message, not a silent nothing.
  EXPECT_EQ(dispatcher.Execute(TActionId::HelpStart), TRunResult::Failed);
  FDesktop.SetOpenFails(true);
  EXPECT_EQ(dispatcher.Execute(TActionId::HelpVersion), TRunResult::Failed);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("https://velmora.morvex.example/cgi-bin/version.pl?ver=5"), std::string::npos);
  EXPECT_NE(errors[1].find("No web browser could be started"), std::string::npos);
}

TEST(HelpLocation, LooksBesideTheProgramThenInItsInstallation) {
  TScratchFolder scratch;
  const std::string bin = scratch.PathOf("usr/bin");
  const auto none = platform::FixedEnvironment({});
  EXPECT_EQ(HelpFolderCandidates(bin, none),
            (std::vector<std::string>{bin + "/help", scratch.PathOf("usr/share/velmora/help")}));
  EXPECT_EQ(FindHelpFolder(bin, none), std::nullopt);
  scratch.WriteFile("usr/share/velmora/help/index.html");
  EXPECT_EQ(FindHelpFolder(bin, none), scratch.PathOf("usr/share/velmora/help"));
  // A folder beside the program wins; one named in the environment wins over both.
  scratch.WriteFile("usr/bin/help/index.html");
  EXPECT_EQ(FindHelpFolder(bin, none), bin + "/help");
  scratch.WriteFile("elsewhere/index.html");
  EXPECT_EQ(
      FindHelpFolder(bin, platform::FixedEnvironment({{"VELMORA_HELP_DIR", scratch.PathOf("elsewhere")}})),
      scratch.PathOf("elsewhere"));
  // A folder without the table of contents is passed over.
  scratch.WriteFile("empty/other.html");
  EXPECT_EQ(FindHelpFolder(bin, platform::FixedEnvironment({{"VELMORA_HELP_DIR", scratch.PathOf("empty")}})),
            bin + "/help");
  EXPECT_FALSE(RunningProgramFolder().empty());
}

TEST(ProductInfo, TheAddressesTheProgramHandsToTheDesktop) {
  EXPECT_EQ(VersionCheckUrl(), "https://velmora.morvex.example/cgi-bin/version.pl?ver=5");
  // The blank of the subject is encoded, so the mail program sees the whole subject.
  EXPECT_EQ(SupportMailUrl(), "mailto:support@velmora.morvex.example?subject=Velmora%201.1.1");
  EXPECT_EQ(AboutVersionLine(), "Version 1.1.1 \u2013 15 February 2005");
}

TEST(SystemDescription, TheDistributionFromOsRelease) {
  const struct {
    const char* Name;
    std::string Text;
    std::string Expected;
  } cases[] = {
      {"Debian",
       "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"single quotes, CR LF, comments and indentation", "# made by hand\r\n  PRETTY_NAME='Arch Linux'\r\n",
       "Arch Linux"},
      {"unquoted with trailing blanks", "PRETTY_NAME=Alpine   \n", "Alpine"},
      {"escapes in double quotes", "PRETTY_NAME=\"My \\\"Own\\\" \\$Linux\"\n", "My \"Own\" $Linux"},
      {"no PRETTY_NAME: NAME and VERSION", "NAME=Fedora\nVERSION=\"39 (Workstation)\"\n",
       "Fedora 39 (Workstation)"},
      {"NAME alone", "NAME=Gentoo\n", "Gentoo"},
      {"an empty PRETTY_NAME does not hide NAME", "PRETTY_NAME=\"\"\nNAME=Void\n", "Void"},
      {"the last of repeated keys", "PRETTY_NAME=Old\nPRETTY_NAME=New\n", "New"},
      {"control characters dropped", "PRETTY_NAME=\"Evil\x1b[2J\x07 OS\"\n", "Evil[2J OS"},
      {"unterminated quote", "PRETTY_NAME=\"Half", "Half"},
      {"no equals sign and no key", "PRETTY_NAME\n=Nameless\n", ""},
      {"empty", "", ""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Name);
    EXPECT_EQ(OsReleaseName(each.Text), each.Expected);
  }
}

TEST(SystemDescription, ReadsTheFirstOsReleaseAndRefusesAHugeOne) {
  TScratchFolder scratch;
  const std::string missing = scratch.PathOf("missing");
  const std::string huge = scratch.WriteFile("huge", std::string(kOsReleaseSizeLimit + 1, 'x'));
  const std::string good = scratch.WriteFile("usr-lib", "NAME=Fallback\n");
  EXPECT_EQ(ReadOsRelease({missing}), "");
  EXPECT_EQ(ReadOsRelease({scratch.Folder().string()}), "");  // a folder is no file
  // A pipe would block the reader until someone writes: it is passed over like a folder.
  const std::string pipe = scratch.PathOf("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(ReadOsRelease({pipe, good}), "NAME=Fallback\n");
  EXPECT_EQ(ReadOsRelease({huge, missing, good}), "NAME=Fallback\n");
  const std::string largest = scratch.WriteFile("largest", std::string(kOsReleaseSizeLimit, 'y'));
  EXPECT_EQ(ReadOsRelease({largest}).size(), kOsReleaseSizeLimit);
}

TEST(SystemDescription, TheDesktopAndTheMemoLines) {
  EXPECT_EQ(DesktopName(platform::FixedEnvironment(
                {{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}, {"DESKTOP_SESSION", "ubuntu"}})),
            "ubuntu / GNOME");
  EXPECT_EQ(DesktopName(platform::FixedEnvironment({{"DESKTOP_SESSION", "xfce"}})), "xfce");
  EXPECT_EQ(DesktopName(platform::FixedEnvironment({})), "");

  const TSystemDescription system{"Debian GNU/Linux 12 (bookworm)", "Linux 6.1.0-18-amd64 x86_64", "XFCE",
                                  ""};
  EXPECT_EQ(SupportInfoLines(system), (std::vector<std::string>{
                                          "   Velmora version: 1.1.1",
                                          "   Distribution: Debian GNU/Linux 12 (bookworm)",
                                          "   Kernel: Linux 6.1.0-18-amd64 x86_64",
                                          "   Desktop: XFCE",
                                          "   X server: unknown",
                                      }));
  // X.Org's release number reads as its version; other servers keep theirs as it is.
  EXPECT_EQ(XServerText("The X.Org Foundation", 12101007), "The X.Org Foundation 1.21.1.7");
  EXPECT_EQ(XServerText("Other Vendor", 42), "Other Vendor 42");
  EXPECT_EQ(XServerText("", 12101007), "");

  // The real system: uname always answers.
  const TSystemDescription here =
      DescribeSystem(platform::FixedEnvironment({}), "The X.Org Foundation 12101007");
  EXPECT_EQ(here.Kernel.rfind("Linux ", 0), 0u);
  EXPECT_EQ(here.XServer, "The X.Org Foundation 12101007");
}

}  // namespace
}  // namespace velmora::commands

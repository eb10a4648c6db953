// How the program comes up: options and which windows show.
#include "shell/StartupPlan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velmora::shell {
namespace {

using ::testing::ElementsAre;

// Only "--minimized" is taken as an option; every other argument stays in Arguments in its
// original order, and Minimized alone is enough to make StartHidden true.
TEST(StartupPlanTest, MinimizedIsAnOptionAndTheRestAreFileArguments) {
  const TProgramOptions options = ParseProgramOptions({"My", "--minimized", "Notes.vmc"});
  EXPECT_TRUE(options.Minimized);
  EXPECT_FALSE(options.Automation);
  EXPECT_TRUE(options.StartHidden());
  EXPECT_THAT(options.Arguments, ElementsAre("My", "Notes.vmc"));
  EXPECT_FALSE(ParseProgramOptions({"a.vmc"}).Minimized);
  EXPECT_FALSE(ParseProgramOptions({"a.vmc"}).StartHidden());
}

// The session bus starts the program with --automation for a client: hidden, and a later such start hands
// over without showing anything unless it names files.
TEST(StartupPlanTest, AStartForAnAutomationClientIsHiddenAndHandsOverQuietly) {
  const TProgramOptions options = ParseProgramOptions({"--automation"});
  EXPECT_TRUE(options.Automation);
  EXPECT_TRUE(options.StartHidden());
  EXPECT_TRUE(options.Arguments.empty());
  // With no files named, an automation start hands over as AutomationStart. With files, it hands
  // over as ForFiles. A plain or minimized start asks the running copy to come to the front.
  EXPECT_EQ(HandOverMessage(options, {}), platform::TInstanceMessage::AutomationStart());
  EXPECT_EQ(HandOverMessage(options, {"/n.vmc"}), platform::TInstanceMessage::ForFiles({"/n.vmc"}));
  EXPECT_EQ(HandOverMessage(ParseProgramOptions({}), {}), platform::TInstanceMessage::BringToFront());
  EXPECT_EQ(HandOverMessage(ParseProgramOptions({"--minimized"}), {}),
            platform::TInstanceMessage::BringToFront());
}

TEST(StartupPlanTest, WindowsShownByStartModeWindowModeAndTray) {
  struct TCase {
    const char* Name;
    bool Hidden;
    TWindowMode Mode;
    bool Tray;
    TStartupPlan Expected;  // ActivateBeforeShowing, ApplyTowerMode, ShowMain, ShowTower, FocusMain
  };
  // In every row, ApplyTowerMode follows the Tower flag of the window mode and FocusMain matches
  // ShowMain. ActivateBeforeShowing is false only when the plan shows the main window alone. A
  // hidden start with a tray host shows no window, while the same start without a tray host is
  // planned like a normal start, so the program is never left with nothing on screen.
  const TCase cases[] = {
      {"normal start", false, {true, false}, true, {false, false, true, false, true}},
      {"minimized: only the tray icon", true, {true, false}, true, {true, false, false, false, false}},
      {"minimized with the Tower in use", true, {true, true}, true, {true, true, false, false, false}},
      {"only the Tower", false, {false, true}, true, {true, true, false, true, false}},
      {"main window and Tower", false, {true, true}, true, {true, true, true, true, true}},
      {"minimized without a tray host shows the window",
       true,
       {true, false},
       false,
       {false, false, true, false, true}},
      {"minimized without a tray host, Tower only",
       true,
       {false, true},
       false,
       {true, true, false, true, false}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(PlanStartup(c.Hidden, c.Mode, c.Tray), c.Expected);
  }
  // Started for an automation client: hidden with or without a tray host.
  for (const bool tray : {true, false}) {
    SCOPED_TRACE(tray ? "for automation, with a tray host" : "for automation, without a tray host");
    // The fourth argument marks an automation start. It keeps every window hidden even without a
    // tray host, unlike the minimized rows above, which show a window when there is no tray host.
    EXPECT_EQ(PlanStartup(true, {true, false}, tray, true), (TStartupPlan{true, false, false, false, false}));
    EXPECT_EQ(PlanStartup(true, {true, true}, tray, true), (TStartupPlan{true, true, false, false, false}));
  }
}

TEST(StartupPlanTest, ASecondInstanceEndsOnceItHandedOverAndAFailureEndsWithItsReason) {
  using TRole = platform::TInstanceStart::TRole;
  const platform::TInstanceStart handedOver{TRole::HandedOver, platform::TInstanceAnswer::Accepted, {}};
  // A copy that handed over to a running instance does not run and ends with exit code 0.
  EXPECT_FALSE(DecideInstanceOutcome(handedOver).Run);
  EXPECT_EQ(DecideInstanceOutcome(handedOver).ExitCode, 0);
  const TInstanceOutcome failed = DecideInstanceOutcome(
      {TRole::Failed, platform::TInstanceAnswer::Accepted, "The running Velmora did not answer."});
  EXPECT_FALSE(failed.Run);
  EXPECT_EQ(failed.ExitCode, 1);
  EXPECT_EQ(failed.Notice, "The running Velmora did not answer.");
  EXPECT_TRUE(DecideInstanceOutcome({TRole::First, platform::TInstanceAnswer::Accepted, {}}).Run);
  // A start that finds itself alone still runs, even when it carries a notice.
  EXPECT_TRUE(
      DecideInstanceOutcome({TRole::Alone, platform::TInstanceAnswer::Accepted, "No running Velmora"}).Run);
}

}  // namespace
}  // namespace velmora::shell

// How the program comes up: options and which windows show.
#include "shell/StartupPlan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velmora::shell {
namespace {

using ::testing::ElementsAre;

TEST(StartupPlanTest, MinimizedIsAnOptionAndTheRestAreFileArguments) {
  const TProgramOptions options = ParseProgramOptions({"My", "--minimized", "Notes.vmc"});
  EXPECT_TRUE(options.Minimized);
  EXPECT_THAT(options.Arguments, ElementsAre("My", "Notes.vmc"));
  EXPECT_FALSE(ParseProgramOptions({"a.vmc"}).Minimized);
}

TEST(StartupPlanTest, WindowsShownByStartModeWindowModeAndTray) {
  struct TCase {
    const char* Name;
    bool Hidden;
    TWindowMode Mode;
    bool Tray;
    TStartupPlan Expected;  // ActivateBeforeShowing, ApplyTowerMode, ShowMain, ShowTower, FocusMain
  };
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
}

}  // namespace
}  // namespace velmora::shell

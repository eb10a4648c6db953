// Which of the main window and the Tower are in use: the four window commands, their enabling, Restore's
// order across both windows, the focus after a window was closed, and the mode never leaving both unused.
#include "commands/WindowCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NoFilesEnvironment.h"
#include "TowerRecorder.h"
#include "commands/CommandDispatcher.h"

namespace velmora::commands {
namespace {

using A = TActionId;
using TCalls = std::vector<std::string>;

// The main window's side: what shows, hides and focuses it, recorded with the Tower's calls.
class TMainRecorder final : public TCommandWindow {
 public:
  TMainRecorder(TCalls& calls, testing::TTowerRecorder& tower) : FCalls(calls), FTower(tower) {}
  bool Modal = false;

  void ShowMainWindow(bool show) override {
    FTower.MainVisible = show;
    FCalls.push_back(show ? "show" : "hide");
  }
  void BringMainWindowToFront() override { FCalls.push_back("front"); }
  bool ModalShowing() const override { return Modal; }
  void FocusEditor() override { FCalls.push_back("focus editor"); }
  void FocusClipTree() override { FCalls.push_back("focus tree"); }
  void ApplyWordWrap(bool) override {}
  void SetKeptAbove(bool) override {}
  void RejoinClipboard() override {}
  void ShutDown() override {}
  TClipPage* ActiveClipPage() override { return nullptr; }
  void ShowClipCount() override {}
  editor::TQvViewableEditor* ActiveEditor() override { return nullptr; }
  std::vector<std::string> AskOpenTextFiles(const std::string&) override { return {}; }
  std::string AskSaveTextFile() override { return {}; }

 private:
  TCalls& FCalls;
  testing::TTowerRecorder& FTower;
};

class WindowCommandsTest : public ::testing::Test {
 protected:
  WindowCommandsTest() : FPrefs(FEnvironment), FCommands(FPrefs, FMain, FTower) {
    FPrefs.LoadDefaults();
    FDispatcher.SetStateSource([this] {
      TCommandState state;
      FCommands.FillState(state);
      return state;
    });
    FCommands.RegisterWith(FDispatcher);
  }

  // Puts the commands into a window mode without recording how it got there.
  void StartIn(bool editor, bool tower) {
    FCommands.SetVisibility(editor, tower);
    FCommands.Restore();
    FCalls.clear();
  }

  testing::TNoFilesEnvironment FEnvironment;
  shell::TVelmoraPrefs FPrefs;
  TCalls FCalls;
  testing::TTowerRecorder FTower{FCalls};
  TMainRecorder FMain{FCalls, FTower};
  TWindowCommands FCommands;
  TCommandDispatcher FDispatcher;
};

TEST_F(WindowCommandsTest, TheFourWindowCommandsSwitchTheModeThenRestoreAndFocus) {
  struct TCase {
    const char* Name;
    bool Editor, Tower;  // the mode before
    A Command;
    bool EditorAfter, TowerAfter;
    TCalls Calls;
  };
  const TCase cases[] = {
      {"Velmora Editor switches the main window off beside the Tower",
       true,
       true,
       A::Main,
       false,
       true,
       {"hide", "tower show", "tower front", "restore app"}},
      {"Velmora Editor switches it on again and focuses the editor",
       false,
       true,
       A::Main,
       true,
       true,
       {"show", "tower show", "tower front", "front", "restore app", "focus editor"}},
      {"Velmora Tower lends the page and focuses the Tower's list",
       true,
       false,
       A::Tower,
       true,
       true,
       {"lend", "show", "tower show", "tower front", "front", "restore app", "tower focus tree"}},
      {"Velmora Tower switched off takes the page back",
       true,
       true,
       A::Tower,
       true,
       false,
       {"take back", "show", "tower hide", "front", "restore app"}},
      {"tray Editor leaves exactly the main window",
       false,
       true,
       A::TrayMain,
       true,
       false,
       {"take back", "show", "tower hide", "front", "restore app", "focus editor"}},
      {"tray Tower leaves exactly the Tower",
       true,
       false,
       A::TrayTower,
       false,
       true,
       {"lend", "hide", "tower show", "tower front", "restore app", "tower focus tree"}},
      {"tray Tower with only the Tower in use changes nothing but shows it",
       false,
       true,
       A::TrayTower,
       false,
       true,
       {"hide", "tower show", "tower front", "restore app", "tower focus tree"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    StartIn(c.Editor, c.Tower);
    EXPECT_EQ(FDispatcher.Execute(c.Command), TRunResult::Ran);
    EXPECT_EQ(FCommands.EditorVisible(), c.EditorAfter);
    EXPECT_EQ(FCommands.TowerVisible(), c.TowerAfter);
    EXPECT_EQ(FCalls, c.Calls);
  }
}

TEST_F(WindowCommandsTest, OneWindowAlwaysStaysInUse) {
  struct TCase {
    const char* Name;
    bool Editor, Tower;
    bool MainEnabled, MainChecked, TowerEnabled, TowerChecked;
  };
  const TCase cases[] = {
      {"the main window alone cannot be switched off", true, false, false, true, true, false},
      {"the Tower alone cannot be switched off", false, true, true, false, false, true},
      {"with both either may go", true, true, true, true, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    StartIn(c.Editor, c.Tower);
    const TActionStates states = FDispatcher.States();
    EXPECT_EQ(states.IsEnabled(A::Main), c.MainEnabled);
    EXPECT_EQ(states.IsChecked(A::Main), c.MainChecked);
    EXPECT_EQ(states.IsEnabled(A::Tower), c.TowerEnabled);
    EXPECT_EQ(states.IsChecked(A::Tower), c.TowerChecked);
    EXPECT_TRUE(states.IsEnabled(A::TrayMain));
    EXPECT_TRUE(states.IsEnabled(A::TrayTower));
  }
  // Neither window asked for (a stored mode with both off): the main window is used.
  StartIn(false, true);
  FCommands.SetVisibility(false, false);
  EXPECT_TRUE(FCommands.EditorVisible());
  EXPECT_FALSE(FCommands.TowerVisible());
  EXPECT_EQ(FCalls, TCalls{"take back"});
}

TEST_F(WindowCommandsTest, TheTowerIsMadeOnceAndTheListMovesOnlyWhenTheModeChanges) {
  FCommands.SetVisibility(true, false);  // the start mode: nothing to do
  FCommands.SetVisibility(true, true);
  FCommands.SetVisibility(true, true);
  FCommands.SetVisibility(false, true);  // the Tower stays in use: the list stays there
  FCommands.SetVisibility(true, false);
  FCommands.SetVisibility(true, true);
  EXPECT_EQ(FCalls, (TCalls{"create tower", "lend", "take back", "lend"}));
}

TEST_F(WindowCommandsTest, RestoreUnderAModalBoxShowsButTakesNoForeground) {
  StartIn(true, true);
  FMain.Modal = true;
  FCommands.Restore();
  EXPECT_EQ(FCalls, (TCalls{"show", "tower show", "restore app"}));
}

TEST_F(WindowCommandsTest, TheWindowClosedLastGetsTheFocusAtTheNextRestoreOnce) {
  StartIn(true, true);
  // Closing the Tower closes the main window too; the Tower asks for the focus last.
  FCommands.FormHidden(TProgramForm::Main);
  FCommands.FormHidden(TProgramForm::Tower);
  EXPECT_EQ(FCommands.FocusOnRestore(), TProgramForm::Tower);
  FCommands.Restore();
  EXPECT_EQ(FCalls, (TCalls{"show", "tower show", "tower front", "front", "restore app", "focus tower"}));
  EXPECT_EQ(FCommands.FocusOnRestore(), TProgramForm::None);
  FCalls.clear();
  FCommands.Restore();
  EXPECT_EQ(FCalls.back(), "restore app");

  // A window that is not shown after the restore does not take the focus; the wish is dropped.
  StartIn(true, false);
  FCommands.FormHidden(TProgramForm::Tower);
  FCommands.Restore();
  EXPECT_EQ(FCalls.back(), "restore app");
  EXPECT_EQ(FCommands.FocusOnRestore(), TProgramForm::None);
}

TEST_F(WindowCommandsTest, FocusCommandsFollowTheWindowsInUse) {
  StartIn(true, true);
  EXPECT_EQ(FDispatcher.Execute(A::FocusTree), TRunResult::Ran);
  EXPECT_EQ(FDispatcher.Execute(A::FocusEditor), TRunResult::Ran);
  EXPECT_EQ(FCalls, (TCalls{"tower focus tree", "focus editor"}));
  // Only the Tower: Focus Editor brings the main window back first.
  StartIn(false, true);
  EXPECT_EQ(FDispatcher.Execute(A::FocusEditor), TRunResult::Ran);
  EXPECT_TRUE(FCommands.EditorVisible());
  EXPECT_EQ(FCalls.back(), "focus editor");
  // Only the main window: its own list or tree.
  StartIn(true, false);
  EXPECT_EQ(FDispatcher.Execute(A::FocusTree), TRunResult::Ran);
  EXPECT_EQ(FCalls, TCalls{"focus tree"});
}

}  // namespace
}  // namespace velmora::commands

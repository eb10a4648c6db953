// Pages: sheets shown and hidden with their tabs, and the focus that each page keeps.
#include <gtest/gtest.h>

#include "TabControlFixture.h"

namespace velmora::components::test {
namespace {

class TRecordingSheet final : public TQvTabSheet {
 public:
  // FLog is a reference, so the vector must outlive the sheet; the fixture declares Log before the
  // sheets, and members are built in declaration order, so Log exists when each sheet binds to it.
  TRecordingSheet(std::string name, std::vector<std::string>& log) : FName(std::move(name)), FLog(log) {}
  void ShowSheet() override {
    Visible = true;
    FLog.push_back("show " + FName);
  }
  void HideSheet() override {
    Visible = false;
    FLog.push_back("hide " + FName);
  }
  void StoreActiveControl() override { FLog.push_back("store " + FName); }
  void FocusActiveControl() override { FLog.push_back("focus " + FName); }
  // Starts true, so the test that expects every sheet hidden shows that adding a page hides its
  // sheet.
  bool Visible = true;

 private:
  std::string FName;
  std::vector<std::string>& FLog;
};

class PageControlTest : public TabControlTest {
 protected:
  PageControlTest() {
    Control.AddPage("Clipboard", &Clipboard);
    Control.AddPage("ClipHistory", &History);
    Control.AddPage("Recycle Bin", &Recycle);
    // Cleared so that each test checks only its own calls; whatever AddPage logged is dropped.
    Log.clear();
  }
  std::vector<std::string> Log;
  TRecordingSheet Clipboard{"clipboard", Log};
  TRecordingSheet History{"history", Log};
  TRecordingSheet Recycle{"recycle", Log};
};

TEST_F(PageControlTest, OnlyTheActivePagesSheetIsShownAndFocused) {
  EXPECT_FALSE(Clipboard.Visible || History.Visible || Recycle.Visible);
  Control.SelectIndex(0);
  Control.SelectIndex(2);
  // The new sheet is shown and then focused, and the old sheet's active control is stored before
  // it is hidden.
  EXPECT_EQ(Log, (std::vector<std::string>{"show clipboard", "focus clipboard", "store clipboard",
                                           "hide clipboard", "show recycle", "focus recycle"}));
  EXPECT_EQ(Control.ActivePage()->Sheet(), &Recycle);
  EXPECT_TRUE(Recycle.Visible);
  EXPECT_FALSE(Clipboard.Visible);
}

TEST_F(PageControlTest, TheStripKeepsTheFocusWhileTheUserMovesThroughTheTabs) {
  Control.SelectIndex(0);
  Log.clear();
  Control.SetStripFocused(true);
  // With the strip focused, the new sheet is shown but gets no "focus" entry, so the keyboard
  // stays on the tabs.
  Control.HandleStripKey(platform::vk::Right);
  EXPECT_EQ(Log, (std::vector<std::string>{"store clipboard", "hide clipboard", "show history"}));
}

TEST_F(PageControlTest, ARefusedSwitchLeavesTheShownSheetAlone) {
  Control.SelectIndex(0);
  Control.Pages(1)->SetEnabled(false);
  Log.clear();
  // Page 1 is disabled, so neither selecting it by index nor the Alt+2 shortcut logs any call.
  Control.SelectIndex(1);
  Control.HandleShortCut(platform::kShortCutAlt | '2');
  EXPECT_TRUE(Log.empty());
  EXPECT_TRUE(Clipboard.Visible);
}

TEST_F(PageControlTest, RemovingTheActivePageHidesItsSheetAndSelectsNone) {
  Control.SelectIndex(1);
  Log.clear();
  Control.DeleteTab(Control.Pages(1));
  // Only the removed sheet is stored and hidden; no other sheet is shown, because nothing is
  // selected afterwards.
  EXPECT_EQ(Log, (std::vector<std::string>{"store history", "hide history"}));
  EXPECT_EQ(Control.ActivePage(), nullptr);
  EXPECT_EQ(Control.TabCount(), 2);
}

}  // namespace
}  // namespace velmora::components::test

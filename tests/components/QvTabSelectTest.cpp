// Selecting tabs: the change events, disabled tabs, next and previous, shortcuts, and the tab list changes
// of adding, removing, moving and renaming tabs.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TabControlFixture.h"
#include "platform/VirtualKeys.h"

namespace velmora::components::test {
namespace {

namespace vk = platform::vk;
using platform::kShortCutAlt;
using platform::kShortCutCtrl;
using platform::kShortCutShift;

using TabSelectTest = TabControlTest;

TEST_F(TabSelectTest, SelectingFiresChangingThenChangeAndTheTabsOwnEvents) {
  AddTabs(3);
  std::vector<std::string> events;
  Control.OnChanging = [&](TQvTab* newTab, bool&) { events.push_back("changing " + newTab->Caption()); };
  Control.OnChange = [&](int oldIndex) { events.push_back("change from " + std::to_string(oldIndex)); };
  for (int i = 0; i < 3; ++i) {
    TQvTab* tab = Control.Tabs(i);
    tab->SetOnActivate([&events, tab] { events.push_back("activate " + tab->Caption()); });
    tab->SetOnDeactivate([&events, tab] { events.push_back("deactivate " + tab->Caption()); });
  }
  // The first selection fires no deactivate, because nothing was active, and reports the old index
  // as -1.
  EXPECT_TRUE(Control.SelectIndex(1));
  EXPECT_TRUE(Control.SelectIndex(7));   // clamped to the last tab
  // Reselecting the active tab returns false and fires nothing.
  EXPECT_FALSE(Control.SelectIndex(2));  // already active: nothing
  EXPECT_EQ(events,
            (std::vector<std::string>{"changing TabB", "activate TabB", "change from -1", "changing TabC",
                                      "deactivate TabB", "activate TabC", "change from 1"}));
  EXPECT_TRUE(Control.Tabs(2)->Active());
}

TEST_F(TabSelectTest, AVetoOrADisabledTabKeepsTheActiveTabAndFiresNoChange) {
  AddTabs(3);
  Control.SelectIndex(0);
  Changes.clear();
  bool allow = false;
  int changing = 0;
  Control.OnChanging = [&](TQvTab*, bool& allowChange) {
    ++changing;
    allowChange = allow;
  };
  // OnChanging runs but sets allow to false, so the selection is refused.
  EXPECT_FALSE(Control.SelectIndex(1));
  EXPECT_EQ(Control.ActiveIndex(), 0);

  allow = true;
  Control.Tabs(2)->SetEnabled(false);
  changing = 0;
  // A disabled tab is refused before OnChanging is called, so changing stays 0.
  EXPECT_FALSE(Control.SelectIndex(2));
  // Setting the index silently refuses a disabled tab as well.
  Control.SetActiveIndexSilently(2);
  EXPECT_EQ(Control.ActiveIndex(), 0);
  EXPECT_EQ(changing, 0);
  EXPECT_TRUE(Changes.empty());
}

TEST_F(TabSelectTest, ATabOfAnotherControlCannotBeMadeActive) {
  AddTabs(1);
  TQvTabControl other(Measurer, Timer);
  TQvTab* foreign = other.AddTab("Other");
  try {
    // A tab owned by another control is rejected with std::invalid_argument, and the active tab is
    // left as it was.
    Control.SetActiveTab(foreign);
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "TQvTabControl.SetActiveTab: Tab not part of this tab control");
  }
  Control.SetActiveTab(Control.Tabs(0));
  EXPECT_EQ(Control.ActiveIndex(), 0);
}

TEST_F(TabSelectTest, NextAndPreviousSkipDisabledTabsAndAlwaysEnd) {
  struct Case {
    const char* Name;
    int Count;
    std::vector<int> Disabled;
    int Active;
    int Next;  // the active index after SelectNextTab
    int Prev;  // after SelectPrevTab from Active
  };
  const Case cases[] = {
      {"middle", 5, {}, 2, 3, 1},
      {"wraps at the ends", 5, {}, 4, 0, 3},
      {"first: previous is the last", 5, {}, 0, 1, 4},
      {"skips disabled", 5, {1, 3}, 2, 4, 0},
      {"last enabled before the first", 5, {4}, 0, 1, 3},
      {"none active", 3, {0}, -1, 1, 2},
      {"only the active one enabled", 4, {0, 1, 3}, 2, 2, 2},
      {"no enabled tab", 3, {0, 1, 2}, -1, -1, -1},
      {"no tab at all", 0, {}, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Deleting index 0 until none are left empties the control, because each delete shifts the
    // rest down.
    while (Control.TabCount() > 0)
      Control.DeleteTab(Control.Tabs(0));
    AddTabs(c.Count);
    // The active tab is set before the others are disabled; in every case the active tab stays
    // enabled.
    Control.SetActiveIndexSilently(c.Active);
    for (const int index : c.Disabled)
      Control.Tabs(index)->SetEnabled(false);
    Control.SelectNextTab();
    EXPECT_EQ(Control.ActiveIndex(), c.Next);
    // Restored silently, so that the previous step starts from the same tab.
    Control.SetActiveIndexSilently(c.Active);
    Control.SelectPrevTab();
    EXPECT_EQ(Control.ActiveIndex(), c.Prev);
  }
}

TEST_F(TabSelectTest, ShortCutKeysSelectTabs) {
  AddTabs(11);
  Control.Tabs(5)->SetEnabled(false);
  Control.Tabs(8)->SetShortCut(kShortCutCtrl | 'K');
  // Tabs 3 and 8 share Ctrl+K, and the case below shows tab 8 being chosen.
  Control.Tabs(3)->SetShortCut(kShortCutCtrl | 'K');  // the later tab wins
  Control.SelectIndex(0);
  struct Case {
    const char* Name;
    platform::TShortCut Key;
    bool Handled;
    int Active;
  };
  const Case cases[] = {
      {"Alt+3 selects the third tab", kShortCutAlt | '3', true, 2},
      {"Alt+1 the first", kShortCutAlt | '1', true, 0},
      {"Alt+0 the tenth", kShortCutAlt | '0', true, 9},
      {"Ctrl+Tab the next", kShortCutCtrl | vk::Tab, true, 10},
      {"Ctrl+Tab wraps", kShortCutCtrl | vk::Tab, true, 0},
      {"Ctrl+Shift+Tab on the first: the last", kShortCutCtrl | kShortCutShift | vk::Tab, true, 10},
      {"a disabled tab's Alt+6 selects nothing", kShortCutAlt | '6', true, 10},
      {"Alt+Shift+2 is no tab key", kShortCutAlt | kShortCutShift | '2', false, 10},
      {"a tab's own shortcut", kShortCutCtrl | 'K', true, 8},
      {"plain digits pass on", '2', false, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Control.HandleShortCut(c.Key), c.Handled);
    EXPECT_EQ(Control.ActiveIndex(), c.Active);
  }
  Control.SetShortCutAltN(false);
  EXPECT_FALSE(Control.HandleShortCut(kShortCutAlt | '1'));
}

TEST_F(TabSelectTest, AltDigitPastTheLastTabDoesNothing) {
  AddTabs(3);
  Control.SelectIndex(1);
  Changes.clear();
  for (const char digit : {'4', '9', '0'}) {
    // A digit past the tab count is handled, so it is not typed into a control, yet it selects
    // nothing and fires no change.
    EXPECT_TRUE(Control.HandleShortCut(kShortCutAlt | digit));  // used up, not typed into a control
    EXPECT_EQ(Control.ActiveIndex(), 1);
  }
  EXPECT_TRUE(Changes.empty());
  TQvTabControl empty(Measurer, Timer);
  // On a control with no tabs, Ctrl+Tab is not handled.
  EXPECT_FALSE(empty.HandleShortCut(kShortCutCtrl | vk::Tab));
}

TEST_F(TabSelectTest, ArrowKeysOnTheFocusedStripStopAtTheEnds) {
  AddTabs(4);
  Control.Tabs(0)->SetEnabled(false);
  Control.SelectIndex(2);
  const std::pair<platform::TShortCut, int> steps[] = {{vk::Right, 3}, {vk::Right, 3}, {vk::Home, 1},
                                                       {vk::Left, 1},  {vk::End, 3},   {vk::Left, 2}};
  // Right stops at the last tab instead of wrapping, Home goes to tab 1 because tab 0 is disabled,
  // and Left stops there.
  for (const auto& [key, active] : steps) {
    EXPECT_TRUE(Control.HandleStripKey(key));
    EXPECT_EQ(Control.ActiveIndex(), active);
  }
  // Down is handled by opening the tab list.
  EXPECT_TRUE(Control.HandleStripKey(vk::Down));
  EXPECT_EQ(Host.Lists.size(), 1u);
}

TEST_F(TabSelectTest, CaptionsAreFoundFromTheLastAndMadeUnique) {
  Control.AddTab("Untitled");
  Control.AddTab("Notes");
  Control.AddTab("Untitled (2)");
  Control.AddTab("Notes");
  // The search runs from the last tab, so the second "Notes" is found; it is case-sensitive, so
  // "notes" is not found.
  EXPECT_EQ(Control.IndexOfCaption("Notes"), 3);
  EXPECT_EQ(Control.IndexOfCaption("notes"), -1);
  // Suffixes start at " (2)" and skip those that are taken: "Untitled (2)" exists, so "(3)" is
  // given.
  EXPECT_EQ(Control.UniqueCaption("Untitled"), "Untitled (3)");
  EXPECT_EQ(Control.UniqueCaption("Notes"), "Notes (2)");
  EXPECT_EQ(Control.UniqueCaption("Snippets"), "Snippets");
  // UniqueCaption only computes a caption and adds no tab.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Untitled", "Notes", "Untitled (2)", "Notes"}));
}

TEST_F(TabSelectTest, ListChangesKeepTheActiveTab) {
  AddTabs(4);
  Control.SelectIndex(2);  // TabC
  ListChanges = 0;
  Changes.clear();
  // After the insert TabC is at index 3, and the active tab is still TabC.
  Control.AddTab("New", 0);
  EXPECT_EQ(Control.ActiveTab()->Caption(), "TabC");
  Control.MoveTab(Control.ActiveTab(), 0);
  EXPECT_EQ(Control.ActiveIndex(), 0);
  Control.Tabs(3)->SetIndex(1);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"TabC", "TabB", "New", "TabA", "TabD"}));
  Control.DeleteTab(Control.Tabs(2));
  EXPECT_EQ(Control.ActiveIndex(), 0);
  Control.Tabs(1)->SetCaption("Renamed");
  // Add, move, SetIndex, delete and rename make five list changes: New A B C D, then C New A B D,
  // then C B New A D, then C B A D with B renamed.
  EXPECT_EQ(ListChanges, 5);

  // Removing or disabling the active tab leaves none active, without change events.
  Control.DeleteTab(Control.ActiveTab());
  EXPECT_EQ(Control.ActiveIndex(), -1);
  Control.SelectIndex(1);
  Changes.clear();
  Control.Tabs(1)->SetEnabled(false);
  EXPECT_EQ(Control.ActiveIndex(), -1);
  EXPECT_TRUE(Changes.empty());
}

TEST_F(TabSelectTest, MovingATabFromAnotherControlInsertsItHere) {
  AddTabs(3);
  Control.SelectIndex(1);
  TQvTabControl other(Measurer, Timer);
  TQvTab* moved = other.AddTab("Moved");
  Control.MoveTab(moved, 1);
  // Moving a tab from another control takes it out of that control and sets its owner to this one.
  EXPECT_EQ(other.TabCount(), 0);
  EXPECT_EQ(moved->TabControl(), &Control);
  EXPECT_EQ(Control.IndexOf(moved), 1);
  EXPECT_EQ(Control.ActiveTab()->Caption(), "TabB");
  // The tab inserted at 1 pushes the active TabB from index 1 to index 2.
  EXPECT_EQ(Control.ActiveIndex(), 2);
}

}  // namespace
}  // namespace velmora::components::test

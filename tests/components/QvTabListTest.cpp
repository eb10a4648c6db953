// The tab list popup: accelerators, shortcuts, paging through many tabs, choosing entries.
#include <gtest/gtest.h>

#include "TabControlFixture.h"

namespace velmora::components::test {
namespace {

using TabListTest = TabControlTest;

// Copies the entry captions in list order, so that single captions can be compared by position.
std::vector<std::string> EntryCaptions(const TTabList& list) {
  std::vector<std::string> captions;
  for (const TTabListEntry& entry : list.Entries)
    captions.push_back(entry.Caption);
  return captions;
}

TEST_F(TabListTest, EntriesCarryAcceleratorsShortCutsAndTheTabsState) {
  Control.AddTab("R&D notes");
  AddTabs(1);
  Control.Tabs(1)->SetEnabled(false);
  Control.Tabs(1)->SetHint("hint");
  Control.Tabs(1)->SetImageIndex(3);
  Control.SelectIndex(0);
  const TTabList list = BuildTabList(Control, kTabListPageSize);
  ASSERT_EQ(list.Entries.size(), 2u);
  // The ampersand of "R&D" is doubled so that it shows literally, and "&1" gives the first entry
  // its accelerator; the two trailing flags are true for the enabled active tab 0 and false for
  // the disabled, inactive tab 1.
  EXPECT_EQ(list.Entries[0],
            (TTabListEntry{TTabListEntry::TKind::Tab, 0, "&1 R&&D notes", "Alt+1", "", -1, true, true}));
  EXPECT_EQ(list.Entries[1],
            (TTabListEntry{TTabListEntry::TKind::Tab, 1, "&2 TabB", "Alt+2", "hint", 3, false, false}));
  // With Alt+N turned off, the entry shows the tab's own shortcut instead.
  Control.SetShortCutAltN(false);
  Control.Tabs(1)->SetShortCut(platform::kShortCutCtrl | 'B');
  EXPECT_EQ(BuildTabList(Control, kTabListPageSize).Entries[1].ShortCutText, "Ctrl+B");
}

TEST_F(TabListTest, FortyTabsArePagedTwentyAtATimeAroundTheVisibleOnes) {
  // Twenty-six tabs, TabA to TabZ, and then More0 to More13: forty in all.
  AddTabs(26);
  for (int i = 0; i < 14; ++i)
    Control.AddTab("More" + std::to_string(i));
  Control.SetClientSize(300, 100);

  TTabList list = BuildTabList(Control, kTabListPageSize);  // visible 0 ... 6: starts at 0
  EXPECT_EQ(list.First, 0);
  ASSERT_EQ(list.Entries.size(), 21u);
  const std::vector<std::string> captions = EntryCaptions(list);
  EXPECT_EQ(captions[0], "&1 TabA");
  // Accelerators run 1 to 9 and then 0, and continue with the letters A to J for entries 10 to 19.
  EXPECT_EQ(captions[9], "&0 TabJ");
  EXPECT_EQ(captions[10], "&A TabK");
  EXPECT_EQ(captions[19], "&J TabT");
  EXPECT_EQ(captions[20], "&Show following tabs");
  // The hint starts with the separator and has an empty part before it; the part after it is the
  // long text.
  EXPECT_EQ(list.Entries[20].Hint, "|Show the tabs that follow the ones on this list");

  // Choosing the paging entry reopens the list one page on: tabs 20 ... 39.
  Control.ChooseTabListEntry(list, 20);
  ASSERT_EQ(Host.Lists.size(), 1u);
  list = Host.Lists.back();
  EXPECT_EQ(list.First, 20);
  EXPECT_EQ(list.Entries.front().Caption, "Show &preceding tabs");
  EXPECT_EQ(list.Entries[1].Caption, "&1 TabU");
  EXPECT_EQ(list.Entries[1].ShortCutText, "");  // Alt+1 belongs to the first tab, not to this entry
  EXPECT_EQ(list.Entries.back().Caption, "&J More13");
  // Entry 0 is now the paging entry, so entry 3 is the third tab of the page: 20 + 3 - 1 = 22.
  Control.ChooseTabListEntry(list, 3);
  EXPECT_EQ(Control.ActiveIndex(), 22);

  // Centred on the visible tabs, shifted to stay within the list.
  Control.SelectIndex(39);
  list = BuildTabList(Control, kTabListPageSize);
  // Centring on the visible tabs would run past tab 39, so the page is shifted to start at 40 - 20
  // = 20.
  EXPECT_EQ(list.First, 20);
  Control.SelectIndex(20);
  EXPECT_EQ(BuildTabList(Control, kTabListPageSize).First,
            (Control.FirstVisible() + Control.LastVisible()) / 2 - 10);
  // A page size of 40 holds every tab, so no paging entry is added.
  EXPECT_EQ(BuildTabList(Control, 40).Entries.size(), 40u);
  // The fortieth entry has three blanks in place of an accelerator.
  EXPECT_EQ(BuildTabList(Control, 40).Entries[39].Caption, "   More13");
}

TEST_F(TabListTest, ADisabledTabCannotBeChosenFromTheList) {
  AddTabs(3);
  Control.SelectIndex(0);
  Control.Tabs(2)->SetEnabled(false);
  const TTabList list = BuildTabList(Control, kTabListPageSize);
  // Entry 2 is the disabled TabC; choosing it leaves tab 0 active.
  Control.ChooseTabListEntry(list, 2);
  EXPECT_EQ(Control.ActiveIndex(), 0);
  // An index past the last entry is ignored rather than failing.
  Control.ChooseTabListEntry(list, 7);  // no such entry
  EXPECT_EQ(Control.ActiveIndex(), 0);
}

}  // namespace
}  // namespace velmora::components::test

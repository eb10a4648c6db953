// The page order and window mode kept in the State key.
#include "shell/ShellState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/fake/MemoryHive.h"

namespace velmora::shell {
namespace {

using ::testing::ElementsAre;

// With no stored Tabs value and reopening on, the list is the five first-start pages, and the
// getting-started collection's path is joined onto the given data folder.
TEST(ShellStateTest, TabListFallsBackToTheFirstStartOrder) {
  platform::TMemoryHive hive;
  EXPECT_THAT(LoadTabList(hive, true, "/usr/share/velmora"),
              ElementsAre("TabClipboard", "TabHistory", "/usr/share/velmora/Getting Started.vmc", "TabAll",
                          "TabRecycle"));
  // This text splits into nothing but empty lines, which are dropped, so the list is empty.
  hive.CreateKey(kStateKeyPath)->WriteString("Tabs", "\r\n");
  EXPECT_EQ(LoadTabList(hive, true, "/x").size(), 5u) << "an empty list counts as missing";
  hive.CreateKey(kStateKeyPath)->WriteDWord("Tabs", 3);
  EXPECT_EQ(LoadTabList(hive, true, "/x").size(), 5u) << "a value of another type counts as missing";
  // With reopening off the list is empty, even though a Tabs value is stored.
  EXPECT_TRUE(LoadTabList(hive, false, "/x").empty());
}

TEST(ShellStateTest, TabListRoundTripsAndIsRemovedWithoutReopening) {
  platform::TMemoryHive hive;
  const std::vector<std::string> tabs{"TabHistory", "/home/ann/My Notes.vmc", "TabClipboard", "TabAll",
                                      "TabRecycle"};
  // Saving joins the entries with "\r\n" and adds no separator after the last one.
  SaveTabList(hive, tabs, true);
  std::string stored;
  ASSERT_EQ(hive.OpenKey(kStateKeyPath)->ReadString("Tabs", stored), platform::THiveStatus::Ok);
  EXPECT_EQ(stored, "TabHistory\r\n/home/ann/My Notes.vmc\r\nTabClipboard\r\nTabAll\r\nTabRecycle");
  EXPECT_EQ(LoadTabList(hive, true, "/x"), tabs);
  // Lines that end in a bare "\n" are read as well, and the empty line and the trailing break add
  // no entries.
  hive.CreateKey(kStateKeyPath)->WriteString("Tabs", "TabAll\nTabHistory\n\nTabClipboard\nTabRecycle\n");
  EXPECT_THAT(LoadTabList(hive, true, "/x"),
              ElementsAre("TabAll", "TabHistory", "TabClipboard", "TabRecycle"));
  // Saving with reopening off deletes the Tabs value rather than writing an empty one.
  SaveTabList(hive, tabs, false);
  EXPECT_EQ(hive.OpenKey(kStateKeyPath)->ReadString("Tabs", stored), platform::THiveStatus::Missing);
}

TEST(ShellStateTest, WindowModeDefaultsToTheMainWindow) {
  struct TCase {
    const char* Name;
    std::optional<uint32_t> UseMain, UseTower;
    TWindowMode Expected;
  };
  const TCase cases[] = {
      {"both stored", 1, 1, {true, true}},
      {"only the Tower", 0, 1, {false, true}},
      {"both off gives the main window", 0, 0, {true, false}},
      {"a value missing", std::nullopt, 1, {true, false}},
      {"nothing stored", std::nullopt, std::nullopt, {true, false}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    platform::TMemoryHive hive;
    // The key is created only when there is a value to write, so the "nothing stored" case has no
    // key at all.
    if (c.UseMain || c.UseTower) {
      auto key = hive.CreateKey(kStateKeyPath);
      if (c.UseMain)
        key->WriteDWord("UseMain", *c.UseMain);
      if (c.UseTower)
        key->WriteDWord("UseTower", *c.UseTower);
    }
    // Both values must be present for either to count: one missing gives the default of the main
    // window alone, and both off also falls back to the main window.
    EXPECT_EQ(ReadWindowMode(hive), c.Expected);
  }
  platform::TMemoryHive hive;
  SaveWindowMode(hive, {false, true});
  EXPECT_EQ(ReadWindowMode(hive), (TWindowMode{false, true}));
}

}  // namespace
}  // namespace velmora::shell

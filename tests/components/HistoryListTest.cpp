// The list rules of history menus and their storage in the settings hive.
#include <gtest/gtest.h>

#include <set>

#include "components/HistoryList.h"
#include "platform/fake/MemoryHive.h"

namespace velmora::components {
namespace {

constexpr char kKey[] = "Software\\Morvex\\Velmora\\HistoryClipOpen";

// Entries come back in list order, index 0 being the newest.
std::vector<std::string> Texts(const THistoryList& list) {
  std::vector<std::string> texts;
  for (const THistoryEntry& entry : list.Entries())
    texts.push_back(entry.Text);
  return texts;
}

using Texts_t = std::vector<std::string>;

TEST(HistoryList, AddMovesAnEntryToTheTopAndDropsTheOldestPastTheMaximum) {
  THistoryList list;
  list.SetMaxSavedCount(100);
  // One more add than the maximum of 100 must push out exactly one entry.
  for (int i = 1; i <= 101; ++i)
    list.Add("c" + std::to_string(i));
  // The 101st different collection pushes out the first.
  EXPECT_EQ(list.Count(), 100);
  EXPECT_EQ(list.Item(0), "c101");
  EXPECT_EQ(list.Item(99), "c2");
  EXPECT_EQ(list.IndexOf("c1"), -1);

  // Reopening the fifth moves it to the top; the others keep their order.
  list.Add("c97");
  // c97 was at index 4 (c101, c100, c99, c98, c97). Moving it up shifts the four above it down by
  // one and leaves c96 at index 5.
  EXPECT_EQ(Texts(list)[0], "c97");
  EXPECT_EQ((Texts_t{list.Item(1), list.Item(2), list.Item(3), list.Item(4), list.Item(5)}),
            (Texts_t{"c101", "c100", "c99", "c98", "c96"}));
  EXPECT_EQ(list.Count(), 100);
}

TEST(HistoryList, AMaximumOfZeroOrLessKeepsNothing) {
  // Zero and negative maximums behave alike, and AddWithObject obeys them as Add does.
  for (const int max : {0, -1, -100}) {
    SCOPED_TRACE(max);
    THistoryList list;
    list.SetMaxSavedCount(max);
    list.Add("a");
    list.AddWithObject("b", 1);
    EXPECT_EQ(list.Count(), 0);
  }
}

TEST(HistoryList, LoweringTheMaximumDropsTheOldest) {
  THistoryList list;
  for (const char* text : {"a", "b", "c"})
    list.Add(text);
  // Lowering the maximum below the current count of 3 trims from the old end, so "a" goes.
  list.SetMaxSavedCount(2);
  EXPECT_EQ(Texts(list), (Texts_t{"c", "b"}));
}

TEST(HistoryList, CaseDecidesSamenessOnlyWhenCaseSensitive) {
  struct TCase {
    bool CaseSensitive;
    const char* Second;
    Texts_t Expected;
  };
  // With case ignored, adding the second spelling when the first is already on top changes nothing
  // and keeps the stored spelling. The combo history instead takes the typed spelling.
  const TCase cases[] = {
      {false, "README.vmc", {"readme.vmc"}},
      {false, "ÄRGER", {"ärger"}},
      {true, "README.vmc", {"README.vmc", "readme.vmc"}},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Second);
    THistoryList list;
    list.SetCaseSensitive(row.CaseSensitive);
    // The expected last entry is added first, so in the case-sensitive row the second spelling
    // lands on top of it.
    list.Add(row.Expected.back());
    list.Add(row.Second);
    EXPECT_EQ(Texts(list), row.Expected);
  }
}

TEST(HistoryList, FileNamesAreComparedWithCase) {
  TFileHistoryList files;
  files.Add("/home/ann/a.vmc");
  files.Add("/home/ann/A.vmc");
  // File lists compare with case, so the two paths stay separate entries.
  EXPECT_EQ(files.Count(), 2);
  // A file list reports TrimLeft as true.
  EXPECT_TRUE(files.TrimLeft());
}

TEST(HistoryList, ObjectsFollowTheirEntriesAndAreReplacedOnAdd) {
  THistoryList list;
  list.AddWithObject("a", std::string("one"));
  list.AddWithObject("b", std::string("two"));
  // Re-adding "a" moves it to the top and replaces its object "one" with "three".
  list.AddWithObject("a", std::string("three"));
  EXPECT_EQ(Texts(list), (Texts_t{"a", "b"}));
  EXPECT_EQ(std::any_cast<std::string>(*list.ItemObject(0)), "three");
  EXPECT_EQ(std::any_cast<std::string>(*list.ItemObject(1)), "two");
  // An index out of range gives a null object or an empty text instead of failing.
  EXPECT_EQ(list.ItemObject(2), nullptr);
  EXPECT_EQ(list.Item(-1), "");
}

TEST(HistoryList, ChangesNotifyOnceOutsideAndAtTheLastEndUpdate) {
  THistoryList list;
  int notified = 0;
  list.SetOnChange([&] { ++notified; });
  list.Add("a");
  list.Add("a");  // already first: nothing
  EXPECT_EQ(notified, 1);

  // Nested updates defer notification to the outermost EndUpdate. The Add and Delete inside it
  // then notify once, even though together they leave the texts as before.
  list.BeginUpdate();
  list.BeginUpdate();
  list.Add("b");
  list.Delete(0);
  list.EndUpdate();
  EXPECT_EQ(notified, 1);
  list.EndUpdate();
  EXPECT_EQ(notified, 2);
  list.BeginUpdate();
  list.EndUpdate();  // nothing changed
  EXPECT_EQ(notified, 2);

  // Remove matches "A" to "a" with case ignored and returns whether it removed anything. The
  // failed Remove and the out-of-range Delete add no notification, so the count rises only from 2
  // to 3.
  EXPECT_TRUE(list.Remove("A"));
  EXPECT_FALSE(list.Remove("zzz"));
  list.Delete(5);
  EXPECT_EQ(notified, 3);
}

TEST(HistoryList, FreshenDropsFilesThatNoLongerExist) {
  TFileHistoryList files;
  const std::set<std::string> existing{"/kept.vmc", "/also kept.vmc"};
  // The existence check is injected, so Freshen can be tested against a fixed set of paths.
  files.SetFileExists([&](const std::string& path) { return existing.count(path) > 0; });
  for (const char* path : {"/also kept.vmc", "/deleted.vmc", "/kept.vmc"})
    files.Add(path);
  int notified = 0;
  files.SetOnChange([&] { ++notified; });
  files.Freshen();
  // The list was kept, deleted, also kept. Freshen drops only the missing path and keeps the
  // others in order, with one notification.
  EXPECT_EQ(Texts(files), (Texts_t{"/kept.vmc", "/also kept.vmc"}));
  EXPECT_EQ(notified, 1);

  // The base class keeps every entry and only notifies.
  THistoryList texts;
  texts.Add("x");
  texts.SetOnChange([&] { ++notified; });
  texts.Freshen();
  EXPECT_EQ(texts.Count(), 1);
  EXPECT_EQ(notified, 2);
}

TEST(HistoryList, SavesCountAndItemsNewestFirstAndLoadsThemBack) {
  platform::TMemoryHive hive;
  THistoryList list;
  // Adding c, b, a leaves "a" newest, at index 0.
  for (const char* text : {"c", "b", "a"})
    list.Add(text);
  ASSERT_TRUE(list.SaveToHive(hive, kKey));

  auto key = hive.OpenKey(kKey);
  ASSERT_TRUE(key);
  uint32_t count = 0;
  // Items are stored as a DWord Count plus strings Item0, Item1 and so on, with Item0 holding the
  // newest entry.
  ASSERT_EQ(key->ReadDWord("Count", count), platform::THiveStatus::Ok);
  EXPECT_EQ(count, 3u);
  std::string item;
  ASSERT_EQ(key->ReadString("Item0", item), platform::THiveStatus::Ok);
  EXPECT_EQ(item, "a");

  THistoryList loaded;
  loaded.LoadFromHive(hive, kKey);
  EXPECT_EQ(Texts(loaded), (Texts_t{"a", "b", "c"}));
}

TEST(HistoryList, RemoveAllAlsoRemovesTheStoredItems) {
  platform::TMemoryHive hive;
  THistoryList list;
  for (const char* text : {"/secret/one.vmc", "/secret/two.vmc", "/three.vmc"})
    list.Add(text);
  ASSERT_TRUE(list.SaveToHive(hive, kKey));
  auto key = hive.OpenKey(kKey);
  // Item12 has a plain decimal index, but Itemize and Item01 do not, and the next saves must tell
  // them apart.
  key->WriteString("Item12", "/left by an older run.vmc");
  key->WriteString("Itemize", "not an item");
  key->WriteString("Item01", "not an item either");

  list.Delete(2);
  ASSERT_TRUE(list.SaveToHive(hive, kKey));
  // With two entries left the save drops Item2 and also Item12. Item01 and Itemize survive because
  // their suffixes are not plain indexes.
  EXPECT_EQ(key->ValueNames(), (Texts_t{"Count", "Item0", "Item01", "Item1", "Itemize"}));

  list.Clear();
  ASSERT_TRUE(list.SaveToHive(hive, kKey));
  // An empty list keeps the Count value but removes every stored item.
  EXPECT_EQ(key->ValueNames(), (Texts_t{"Count", "Item01", "Itemize"}));
}

TEST(HistoryList, LoadingReadsWhatItCanAndStopsAtTheMaximum) {
  struct TCase {
    const char* Name;
    std::vector<std::pair<std::string, platform::THiveValue>> Values;
    int MaxSavedCount;
    Texts_t Expected;
  };
  using V = platform::THiveValue;
  // Loading needs a DWord Count; without one nothing loads. Empty or missing items are skipped, an
  // item of the wrong type stops the reading, and reading ends at Count or at MaxSavedCount,
  // whichever is smaller.
  const TCase cases[] = {
      {"no Count", {{"Item0", V::String("a")}}, 16, {}},
      {"Count of another type", {{"Count", V::String("1")}, {"Item0", V::String("a")}}, 16, {}},
      {"empty and missing items skipped",
       {{"Count", V::DWord(4)},
        {"Item0", V::String("a")},
        {"Item1", V::String("")},
        {"Item3", V::String("d")}},
       16,
       {"a", "d"}},
      {"a wrong type ends the reading",
       {{"Count", V::DWord(3)}, {"Item0", V::String("a")}, {"Item1", V::DWord(7)}, {"Item2", V::String("c")}},
       16,
       {"a"}},
      {"the maximum bounds the reading",
       {{"Count", V::DWord(0xFFFFFFFF)}, {"Item0", V::String("a")}, {"Item1", V::String("b")}},
       1,
       {"a"}},
      {"items past Count ignored",
       {{"Count", V::DWord(1)}, {"Item0", V::String("a")}, {"Item1", V::String("b")}},
       16,
       {"a"}},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    platform::TMemoryHive hive;
    auto key = hive.CreateKey(kKey);
    for (const auto& [name, value] : row.Values)
      key->Set(name, value);
    THistoryList list;
    // The stale entry shows that loading replaces the list rather than merging into it.
    list.Add("stale");
    list.SetMaxSavedCount(row.MaxSavedCount);
    list.LoadFromHive(hive, kKey);
    EXPECT_EQ(Texts(list), row.Expected);
  }
}

TEST(HistoryList, AMissingKeyLoadsEmptyAndARefusedKeyFailsTheSave) {
  platform::TMemoryHive hive;
  THistoryList list;
  list.Add("stale");
  // A missing key still clears the list.
  list.LoadFromHive(hive, kKey);
  EXPECT_EQ(list.Count(), 0);

  list.Add("a");
  // When the hive refuses to create the key, SaveToHive reports the failure by returning false.
  hive.SetRefuseCreate(true);
  EXPECT_FALSE(list.SaveToHive(hive, kKey));
}

}  // namespace
}  // namespace velmora::components

// Menu captions of history entries, the items a history menu shows, and the maintain dialog's moves.
#include <gtest/gtest.h>

#include "components/HistoryMaintainList.h"
#include "components/HistoryMenuItems.h"

namespace velmora::components {
namespace {

TEST(HistoryMenuItems, CaptionsAreShortenedEscapedAndNumbered) {
  struct TCase {
    const char* Name;
    std::string Entry;
    int Index;
    int MaxLength;
    bool TrimLeft;
    std::string Expected;
  };
  const std::string path60 = "/home/ann/Documents/Velmora/Collections/2026/December/ab.vmc";  // 60 characters
  // Indexes 0 to 15 get a hex accelerator, &0 to &F; 16 gets none. A left trim keeps the end
  // behind "...", while a right trim keeps the start followed by "...". "&" is doubled, control
  // characters including 0x7F are dropped, the limit counts UTF-8 characters, and 0 means no
  // limit.
  const TCase cases[] = {
      {"short entry kept", "notes.vmc", 0, 40, true, "&0 notes.vmc"},
      {"60-character path keeps its last 40", path60, 3, 40, true, "&3 ..." + path60.substr(20)},
      {"text keeps its start", "abcdefghij", 15, 4, false, "&F abcd..."},
      {"exactly the maximum", "abcd", 10, 4, false, "&A abcd"},
      {"no accelerator past F", "x", 16, 40, false, "x"},
      {"ampersand shows as itself", "Tom & Jerry.vmc", 1, 40, true, "&1 Tom && Jerry.vmc"},
      {"control characters removed",
       "a\tb\r\nc\x1F\x7F"
       "d",
       2, 40, false, "&2 abcd"},
      {"characters, not bytes, counted", "ääääää", 0, 3, false, "&0 äää..."},
      {"a cut keeps whole characters from the end", "aé€😀", 0, 2, true, "&0 ...€😀"},
      {"no limit", "abcdef", 0, 0, false, "&0 abcdef"},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(ShortenHistoryCaption(row.Entry, row.Index, row.MaxLength, row.TrimLeft), row.Expected);
  }
  // The path must really be 60 bytes for its substr(20) expectation to be the last 40 characters.
  ASSERT_EQ(path60.size(), 60u);
}

TEST(HistoryMenuItems, EntriesThenTheCommandsThatHaveTexts) {
  TFileHistoryList list;
  for (const char* path : {"/c.vmc", "/b.vmc", "/a.vmc"})
    list.Add(path);
  const THistoryMenuTexts texts = ReopenCollectionMenuTexts();
  // With the options {40, 2}, only the two newest of the three entries appear.
  const auto items = BuildHistoryMenuItems(list, texts, {40, 2});
  using K = THistoryMenuItemKind;
  // Entries carry their list index and the rest carry -1. Every command with a text appears after
  // one separator.
  const std::vector<THistoryMenuItem> expected{
      {K::Entry, "&0 /a.vmc", "Reopen this Velmora Collection", 0, true},
      {K::Entry, "&1 /b.vmc", "Reopen this Velmora Collection", 1, true},
      {K::Separator, "", "", -1, true},
      {K::Maintain, "&Maintain List...", texts.SMaintainHint, -1, true},
      {K::Freshen, "Remove &Obsolete", texts.SFreshenHint, -1, true},
      {K::Clear, "&Remove All", texts.SClearHint, -1, true},
  };
  EXPECT_EQ(items, expected);

  // The delimiter menu has only Clear; no separator without any command.
  THistoryMenuTexts clearOnly;
  clearOnly.SClear = "&Clear List";
  // Three entries, the separator and Clear make 5. With no command texts there is no separator
  // either, so only the 3 entries remain.
  EXPECT_EQ(BuildHistoryMenuItems(list, clearOnly, {}).size(), 5u);
  EXPECT_EQ(BuildHistoryMenuItems(list, THistoryMenuTexts{}, {}).size(), 3u);
}

TEST(HistoryMenuItems, AnEmptyListShowsOneDisabledItemOrNothing) {
  THistoryList list;
  // An empty list yields a single disabled Empty item, and only if the texts give it a caption;
  // otherwise the menu is empty.
  const auto items = BuildHistoryMenuItems(list, ReopenCollectionMenuTexts(), {});
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Kind, THistoryMenuItemKind::Empty);
  EXPECT_EQ(items[0].Caption, "No recently opened Velmora Collections");
  EXPECT_FALSE(items[0].Enabled);
  EXPECT_TRUE(BuildHistoryMenuItems(list, THistoryMenuTexts{}, {}).empty());
}

// Row texts are joined in order, with "*" after each selected row.
std::string Order(const THistoryMaintainList& rows) {
  std::string order;
  for (const THistoryMaintainRow& row : rows.Rows())
    order += row.Entry.Text + (row.Selected ? "*" : "");
  return order;
}

// Five rows "1" to "5" with the given ones selected.
THistoryMaintainList Rows(std::initializer_list<int> selected) {
  THistoryList list;
  for (const char* text : {"5", "4", "3", "2", "1"})
    list.Add(text);
  THistoryMaintainList rows(list);
  for (const int row : selected)
    rows.SetSelected(row - 1, true);
  return rows;
}

TEST(HistoryMaintainList, SelectedRowsMoveAsABlock) {
  struct TCase {
    const char* Name;
    std::initializer_list<int> Selected;
    void (*Move)(THistoryMaintainList&);
    const char* Expected;
  };
  // Selected rows gather into one block. Up puts it one row above the first selected row, clamped
  // at the top; down puts it one row below the last, clamped at the end. Dropping puts it before
  // the given zero-based row; a row past the end or a selected row as target is shown here too.
  const TCase cases[] = {
      {"up: 2 and 4", {2, 4}, [](auto& r) { r.MoveSelectedUp(); }, "2*4*135"},
      {"down: 2 and 4", {2, 4}, [](auto& r) { r.MoveSelectedDown(); }, "135 2*4*"},
      {"up from the top gathers at the top", {1, 3}, [](auto& r) { r.MoveSelectedUp(); }, "1*3*245"},
      {"down from the end gathers at the end", {3, 5}, [](auto& r) { r.MoveSelectedDown(); }, "124 3*5*"},
      {"nothing selected", {}, [](auto& r) { r.MoveSelectedUp(); }, "12345"},
      {"drop 1 and 2 before 5", {1, 2}, [](auto& r) { r.DropSelectedBefore(4); }, "341*2*5"},
      {"drop below the rows", {2}, [](auto& r) { r.DropSelectedBefore(99); }, "1345 2*"},
      {"drop onto a selected row", {2, 3}, [](auto& r) { r.DropSelectedBefore(2); }, "12*3*45"},
      {"remove", {2, 4}, [](auto& r) { r.RemoveSelected(); }, "135"},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    THistoryMaintainList rows = Rows(row.Selected);
    row.Move(rows);
    std::string expected = row.Expected;
    // Spaces in the expected strings only aid reading, so they are removed before comparing.
    std::erase(expected, ' ');
    EXPECT_EQ(Order(rows), expected);
  }
}

TEST(HistoryMaintainList, ButtonsFollowTheSelection) {
  THistoryMaintainList rows = Rows({});
  EXPECT_FALSE(rows.CanEdit());
  // CanOpen depends on both flags and the selection: with one row selected (true, false) passes
  // and (false, true) fails; with two rows selected only (true, true) passes.
  EXPECT_FALSE(rows.CanOpen(true, true));
  rows.SetSelected(0, true);
  EXPECT_TRUE(rows.CanEdit());
  EXPECT_TRUE(rows.CanOpen(true, false));
  EXPECT_FALSE(rows.CanOpen(false, true));
  rows.SetSelected(2, true);
  EXPECT_FALSE(rows.CanOpen(true, false));
  EXPECT_TRUE(rows.CanOpen(true, true));
  ASSERT_EQ(rows.SelectedEntries().size(), 2u);
  // SelectedEntries follow row order: rows 0 and 2 give "1" then "3".
  EXPECT_EQ(rows.SelectedEntries()[1].Text, "3");
}

// The list reads 1, 2, 3, 4. Moving row "4" up twice makes 1, 4, 2, 3, and ApplyTo must deliver
// that with one notification and objects still tied to their texts.
TEST(HistoryMaintainList, OkMakesTheListEqualTheRowsInOneChange) {
  THistoryList list;
  list.SetMaxSavedCount(4);
  for (const char* text : {"4", "3", "2", "1"})
    list.AddWithObject(text, std::string("object ") + text);
  THistoryMaintainList rows(list);
  rows.SetSelected(3, true);
  rows.MoveSelectedUp();
  rows.MoveSelectedUp();
  int notified = 0;
  list.SetOnChange([&] { ++notified; });
  rows.ApplyTo(list);
  EXPECT_EQ(notified, 1);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Item(1), "4");
  EXPECT_EQ(std::any_cast<std::string>(*list.ItemObject(1)), "object 4");
  EXPECT_EQ(list.Item(3), "3");
}

}  // namespace
}  // namespace velmora::components

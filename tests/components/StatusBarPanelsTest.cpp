// The status bar's panels: layouts, texts, the panel under the mouse and the sizes and columns shown.
#include <gtest/gtest.h>

#include "components/StatusBarPanels.h"
#include "model/Clip.h"

namespace velmora::components {
namespace {

using K = TStatusPanelKind;

// Collects the kind of each panel in bar order, so a whole layout can be checked with one vector
// comparison.
std::vector<K> KindsOf(const TStatusBarPanels& bar) {
  std::vector<K> kinds;
  for (const TStatusPanel& panel : bar.Panels())
    kinds.push_back(panel.Kind);
  return kinds;
}

// The default bar has four panels and ends with the hint; the first two are 90 and 60 pixels wide,
// and the mouse test below builds its ranges on those widths.
TEST(StatusBarPanels, LayoutsGivePanelsOfTheirKindsThenTheHint) {
  TStatusBarPanels bar;
  EXPECT_EQ(KindsOf(bar), (std::vector<K>{K::Position, K::Size, K::Count, K::Hint}));
  EXPECT_EQ(bar.Panels()[0].Width, 90);
  EXPECT_EQ(bar.Panels()[1].Width, 60);

  // Four numbers give three panels here, with the hint still last.
  bar.SetLayout({2, 7, -1, 1});
  EXPECT_EQ(KindsOf(bar), (std::vector<K>{K::Mode, K::Modified, K::Hint}));
  // Panels the layout lacks are not written.
  EXPECT_FALSE(bar.ShowPosition(1, 1));
  EXPECT_FALSE(bar.ShowSize(5));
  EXPECT_TRUE(bar.ShowMode("Insert"));
}

// A row shows as "row: column", so 12 and 3 give "12: 3"; a negative row or a count of -1 clears
// the panel; 3,000,000,000 is beyond a 32-bit int and still prints whole; a hint with a bar shows
// only the part after it.
TEST(StatusBarPanels, PanelTexts) {
  struct TCase {
    const char* Name;
    void (*Show)(TStatusBarPanels&);
    K Kind;
    const char* Expected;
  };
  const TCase cases[] = {
      {"position", [](auto& b) { b.ShowPosition(12, 3); }, K::Position, "12: 3"},
      {"position at the start", [](auto& b) { b.ShowPosition(0, 0); }, K::Position, "0: 0"},
      {"no editor", [](auto& b) { b.ShowPosition(-1, 4); }, K::Position, ""},
      {"size", [](auto& b) { b.ShowSize(0); }, K::Size, "0"},
      {"large size", [](auto& b) { b.ShowSize(3'000'000'000); }, K::Size, "3000000000"},
      {"count", [](auto& b) { b.ShowClipCount(42); }, K::Count, "42"},
      {"Clipboard page", [](auto& b) { b.ShowClipCount(-1); }, K::Count, ""},
      {"hint's long part", [](auto& b) { b.ShowHint("Save|Save the collection"); }, K::Hint,
       "Save the collection"},
      {"hint without a bar", [](auto& b) { b.ShowHint("Ready"); }, K::Hint, "Ready"},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TStatusBarPanels bar;
    // Each case starts with 9s in the position and count panels, so an empty expected text proves
    // the call cleared the panel rather than leaving it alone.
    bar.ShowPosition(9, 9);
    bar.ShowClipCount(9);
    row.Show(bar);
    // IndexOf finds the panel by kind, so the check does not depend on where the layout puts it.
    EXPECT_EQ(bar.Panels()[bar.IndexOf(row.Kind)].Text, row.Expected);
  }
}

TEST(StatusBarPanels, TheMouseOverAPanelShowsWhatItIsFor) {
  TStatusBarPanels bar;  // Position 0..89, Size 90..149, Count 150..209, Hint from 210
  struct TCase {
    int X;
    int Panel;
    const char* Description;
  };
  const TCase cases[] = {
      {0, 0, "Row and column position of the text cursor"},
      {89, 0, "Row and column position of the text cursor"},
      {90, 1, "Size of the clip in bytes"},
      {150, 2, "Number of clips in the collection"},
      {210, 3, ":-)"},
      {599, 3, ":-)"},
      {-1, -1, nullptr},
      {600, -1, nullptr},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.X);
    // The bar is given as 600 pixels wide, so x 600 is just past the hint panel and -1 is before
    // the first; both give -1.
    const int panel = bar.PanelAt(row.X, 600);
    EXPECT_EQ(panel, row.Panel);
    if (panel < 0)
      continue;
    // The description goes into the last panel, the hint, and replaces "before".
    bar.ShowHint("before");
    bar.ShowPanelDescription(panel);
    EXPECT_EQ(bar.Panels().back().Text, row.Description);
  }
  bar.SetLayout({1, 2});
  // After a new layout the hit test uses the new panels, and x 61 lands on the Mode panel.
  EXPECT_EQ(bar.Panels()[bar.PanelAt(61, 600)].Kind, K::Mode);
}

TEST(StatusBarPanels, SizeCountsBytesAndColumnsCountCharacters) {
  // ShownClipSize counts UTF-8 bytes, and a null clip counts as 0.
  EXPECT_EQ(ShownClipSize(nullptr), 0);
  model::TClip plain(model::kPlainText, "Grüße");
  EXPECT_EQ(ShownClipSize(&plain), 7);  // five characters, seven bytes
  model::TClip pair(model::kBeforeAfterText, "");
  pair.SetBeforeText("<b>");
  pair.SetAfterText("</b>");
  // With an empty main text, the before text (3 bytes) and the after text (4 bytes) add up to 7.
  EXPECT_EQ(ShownClipSize(&pair), 7);

  const std::string line = "Grüße \xFF€x";
  struct TCase {
    size_t Offset;
    int64_t Column;
  };
  // Columns start at 1 and count characters, not bytes: ü and ß take two bytes each, so offset 7
  // (the space) is column 6; the lone byte 0xFF counts as one character (offset 8, column 7); €
  // takes three bytes (offsets 9 to 11), so x at 12 is column 9; the end (13) and any offset past
  // it give 10.
  for (const TCase row : {TCase{0, 1}, {2, 3}, {4, 4}, {7, 6}, {8, 7}, {9, 8}, {12, 9}, {13, 10}, {99, 10}}) {
    SCOPED_TRACE(row.Offset);
    EXPECT_EQ(CharacterColumn(line, row.Offset), row.Column);
  }
}

}  // namespace
}  // namespace velmora::components

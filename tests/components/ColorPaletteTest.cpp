// The colour button's palette: its cells and hit test, nearest cells and key moves, contrast, spin boxes
// and the reopen guard.
#include <gtest/gtest.h>

#include "components/ColorPalette.h"

namespace velmora::components {

// PrintTo sits in the cell's own namespace so gtest finds it and prints a failing cell as its
// column and row rather than as raw bytes.
void PrintTo(const TPaletteCell& cell, std::ostream* out) {
  *out << "column " << cell.Column << " row " << cell.Row;
}

namespace {

TEST(ColorPalette, CellsAndTheDefaultBoxLieInsideTheFrames) {
  // Cells step 21 pixels from a 2-pixel frame, so cell 8 starts at 2 + 8 × 21 = 170. The right and
  // bottom values are exclusive: pixel 23 already belongs to the next cell.
  EXPECT_EQ(PaletteCellRect({0, 0}), (TRect{2, 2, 23, 23}));
  EXPECT_EQ(PaletteCellRect({8, 8}), (TRect{170, 170, 191, 191}));
  EXPECT_EQ(PaletteDefaultBox(), (TRect{144, 193, 193, 217}));
  EXPECT_EQ(PaletteColor({3, 3}), 0xFF0000);  // pure blue as 0xBBGGRR
  EXPECT_EQ(CellOfColor(0xFF0000), (TPaletteCell{3, 3}));
  // Only a colour that equals a palette cell maps back to that cell; any other colour, and the
  // default marker, gives nullopt.
  EXPECT_EQ(CellOfColor(0x123456), std::nullopt);
  EXPECT_EQ(CellOfColor(kColorDefault), std::nullopt);
}

TEST(ColorPalette, APointPicksTheCellItLiesOn) {
  using H = TPaletteHitKind;
  struct TCase {
    const char* Name;
    int X;
    int Y;
    TPaletteHit Expected;
  };
  // An empty expectation is a default-constructed TPaletteHit, expected for frame pixels, the spin
  // boxes, points outside and x = 144 on the default box's left edge.
  const TCase cases[] = {
      {"frame", 1, 1, {}},
      {"first pixel of the first cell", 2, 2, {H::Cell, {0, 0}}},
      // Without allowing for the frame these two pixels of cell (0, 0) would pick cell (1, 0).
      {"last pixels of the first cell", 22, 22, {H::Cell, {0, 0}}},
      {"first pixel of the second cell", 23, 2, {H::Cell, {1, 0}}},
      {"last cell", 190, 190, {H::Cell, {8, 8}}},
      {"frame right of the grid", 191, 100, {}},
      {"frame below the grid", 100, 191, {}},
      {"spin boxes", 50, 200, {}},
      {"default box", 150, 200, {H::Default, {}}},
      {"default box edge", 144, 200, {}},
      {"outside", -5, 300, {}},
  };
  for (const TCase& row : cases) {
    // SCOPED_TRACE labels each failure with its row's name.
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(PaletteHitTest(row.X, row.Y), row.Expected);
  }
}

TEST(ColorPalette, ArrowKeysStepFromTheNearestCell) {
  using M = TPaletteMove;
  struct TCase {
    const char* Name;
    TColor Color;
    M Move;
    std::optional<TColor> Expected;
  };
  // A move starts from the nearest cell, not only an exact one: 0xC00505 snaps to the 0xC00000
  // cell and one step left gives 0x800000. A step off any edge gives nullopt.
  const TCase cases[] = {
      {"right from black", 0x000000, M::Right, 0x202020},
      {"left at the edge", 0x000000, M::Left, std::nullopt},
      {"up at the edge", 0x000000, M::Up, std::nullopt},
      {"down from black", 0x000000, M::Down, 0x000040},
      {"down at the bottom", 0xFFFF80, M::Down, std::nullopt},
      {"from a mixed colour near C00000", 0xC00505, M::Left, 0x800000},
      // Equal distances: the first cell of the column-by-column search wins (0x101010 lies between
      // black and 0x202020; black comes first).
      {"tie takes the first", 0x101010, M::Right, 0x202020},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    const auto cell = MoveInPalette(row.Color, row.Move);
    ASSERT_EQ(cell.has_value(), row.Expected.has_value());
    if (cell) {
      EXPECT_EQ(PaletteColor(*cell), *row.Expected);
    }
  }
  // This confirms the tie row: 0x101010 resolves to cell (0, 0), black, before stepping right.
  EXPECT_EQ(NearestPaletteCell(0x101010), (TPaletteCell{0, 0}));
}

TEST(ColorPalette, ContrastSpinsAndEffectiveColour) {
  EXPECT_EQ(ContrastColor(0xC0C0C0), 0xFFFFFF);  // 192 is not above 192
  // A single component above 192 already gives black: red 0xC1 is 193 here and blue 0xFF is 255 on
  // the next line.
  EXPECT_EQ(ContrastColor(0x0000C1), 0x000000);
  EXPECT_EQ(ContrastColor(0xFF0000), 0x000000);
  EXPECT_EQ(ContrastColor(0x404040), 0xFFFFFF);

  EXPECT_EQ(ColorFromComponents(0, 0, 255), 0xFF0000);
  // Components are clamped to 0..255 and packed as 0xBBGGRR: red −16 becomes 0x00, green 300
  // becomes 0xFF and blue 16 becomes 0x10, giving 0x10FF00.
  EXPECT_EQ(ColorFromComponents(-16, 300, 16), 0x10FF00);

  // resolve maps clWindow to 0x202020 and every other colour to 0x0000FF.
  const auto resolve = [](TColor color) { return color == clWindow ? 0x202020 : 0x0000FF; };
  // The default colour with clWindow yields resolve's 0x202020. With clBlue it yields clBlue
  // itself, not resolve's 0x0000FF. An explicit colour passes through untouched.
  EXPECT_EQ(EffectiveColor(kColorDefault, clWindow, resolve), 0x202020);
  EXPECT_EQ(EffectiveColor(kColorDefault, clBlue, resolve), clBlue);
  EXPECT_EQ(EffectiveColor(0x123456, clWindow, resolve), 0x123456);
}

TEST(ColorPalette, TheReopenGuardCountsOnAMonotonicClock) {
  using std::chrono::milliseconds;
  TPaletteReopenGuard guard;
  // A guard that has seen no close allows opening at once.
  EXPECT_TRUE(guard.MayOpen(milliseconds(0)));
  guard.Closed(milliseconds(86'399'900));  // 100 ms before a midnight of a time-of-day clock
  // After a close at 86,399,900 ms, a request 100 ms later is refused and one 200 ms later is
  // allowed. Only a clock that keeps counting past 86,400,000 gets both answers right.
  EXPECT_FALSE(guard.MayOpen(milliseconds(86'400'000)));
  EXPECT_TRUE(guard.MayOpen(milliseconds(86'400'100)));
}

}  // namespace
}  // namespace velmora::components

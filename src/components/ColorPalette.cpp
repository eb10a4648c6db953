/*
 * Implements the palette's geometry and colour lookups as plain functions over the fixed 9 by 9
 * table. Cell rectangles and hit testing map between pixels and cells, while CellOfColor,
 * NearestPaletteCell and MoveInPalette map between colours and cells. Arrow moves start from the
 * nearest cell, so a colour that is not in the table still has a starting point. ContrastColor and
 * ColorFromComponents are separate helpers for drawing and for the spin boxes.
 */
#include "components/ColorPalette.h"

#include <algorithm>
#include <cstdlib>

namespace velmora::components {

const std::array<std::array<TColor, kPaletteColumns>, kPaletteRows> kPaletteColors = {{
    {0x000000, 0x202020, 0x404040, 0x606060, 0x808080, 0xA0A0A0, 0xC0C0C0, 0xE0E0E0, 0xFFFFFF},
    {0x000040, 0x000080, 0x0000C0, 0x0000FF, 0x004040, 0x008080, 0x00C0C0, 0x00FFFF, 0xC0C0FF},
    {0x004000, 0x008000, 0x00C000, 0x00FF00, 0x400040, 0x800080, 0xC000C0, 0xFF00FF, 0xC0FFC0},
    {0x400000, 0x800000, 0xC00000, 0xFF0000, 0x404000, 0x808000, 0xC0C000, 0xFFFF00, 0xFFC0C0},
    {0x404080, 0x6060C0, 0x8080FF, 0x508080, 0x78C0C0, 0xA0FFFF, 0x004080, 0x0060C0, 0x0080FF},
    {0x408040, 0x60C060, 0x80FF80, 0x805080, 0xC078C0, 0xFFA0FF, 0x400080, 0x6000C0, 0x8000FF},
    {0x804040, 0xC06060, 0xFF8080, 0x808050, 0xC0C078, 0xFFFFA0, 0x008040, 0x00C060, 0x00FF80},
    {0x800040, 0xC00060, 0xFF0080, 0x804000, 0xC06000, 0xFF8000, 0x408000, 0x60C000, 0x80FF00},
    {0x60C0FF, 0xC060FF, 0x60FFC0, 0xC0FF60, 0xFFC060, 0xFF60C0, 0x80FFFF, 0xFF80FF, 0xFFFF80},
}};

TRect PaletteCellRect(TPaletteCell cell) {
  // Cells are offset by the frame; e.g. cell (2, 1) has its left edge at 2*21+2 = 44 and its top
  // at 1*21+2 = 23, and ends 21 pixels further on.
  const int left = cell.Column * kPaletteCellSize + kPaletteFrame;
  const int top = cell.Row * kPaletteCellSize + kPaletteFrame;
  return {left, top, left + kPaletteCellSize, top + kPaletteCellSize};
}

TRect PaletteDefaultBox() {
  // The box starts after three spin-box widths (193/4 = 48, so x = 144), begins at the grid's
  // height of 193, and reaches the palette's full size.
  return {kPaletteSpinWidth * 3, kPaletteGridHeight, kPaletteWidth, kPaletteHeight};
}

std::optional<TPaletteCell> CellOfColor(TColor color) {
  for (int row = 0; row < kPaletteRows; ++row)
    for (int column = 0; column < kPaletteColumns; ++column)
      if (kPaletteColors[row][column] == color)
        return TPaletteCell{column, row};
  return std::nullopt;
}

TPaletteHit PaletteHitTest(int x, int y) {
  const TRect box = PaletteDefaultBox();
  // The strict comparisons leave the box's border pixels outside it; those pixels lie below the
  // grid, so they hit nothing.
  if (x > box.Left && x < box.Right && y > box.Top && y < box.Bottom)
    return {TPaletteHitKind::Default, {}};
  const int gridX = x - kPaletteFrame;
  const int gridY = y - kPaletteFrame;
  const int gridSize = kPaletteColumns * kPaletteCellSize;
  // Points on the frame or past the last cell give None. Otherwise integer division picks the
  // cell: e.g. (50, 30) becomes grid point (48, 28), which is column 2, row 1.
  if (gridX < 0 || gridY < 0 || gridX >= gridSize || gridY >= kPaletteRows * kPaletteCellSize)
    return {};
  return {TPaletteHitKind::Cell, {gridX / kPaletteCellSize, gridY / kPaletteCellSize}};
}

TPaletteCell NearestPaletteCell(TColor color) {
  const auto distance = [color](TColor other) {
    int sum = 0;
    // This is the sum of absolute differences over the three low bytes, so bits above bit 23, such
    // as a system-colour flag, do not count.
    for (int shift = 0; shift < 24; shift += 8)
      sum += std::abs(((color >> shift) & 0xFF) - ((other >> shift) & 0xFF));
    return sum;
  };
  TPaletteCell best;
  // The search is seeded with cell (0, 0). Because the comparison is strict, ties keep the first
  // cell met in column order.
  int bestDistance = distance(kPaletteColors[0][0]);
  for (int column = 0; column < kPaletteColumns; ++column) {
    for (int row = 0; row < kPaletteRows; ++row) {
      const int d = distance(kPaletteColors[row][column]);
      if (d < bestDistance) {
        bestDistance = d;
        best = {column, row};
      }
    }
  }
  return best;
}

std::optional<TPaletteCell> MoveInPalette(TColor color, TPaletteMove move) {
  TPaletteCell cell = NearestPaletteCell(color);
  switch (move) {
    case TPaletteMove::Left:
      --cell.Column;
      break;
    case TPaletteMove::Right:
      ++cell.Column;
      break;
    case TPaletteMove::Up:
      --cell.Row;
      break;
    case TPaletteMove::Down:
      ++cell.Row;
      break;
  }
  // Stepping past any edge gives none rather than wrapping; e.g. Left from column 0 gives column
  // -1.
  if (cell.Column < 0 || cell.Column >= kPaletteColumns || cell.Row < 0 || cell.Row >= kPaletteRows)
    return std::nullopt;
  return cell;
}

TColor ContrastColor(TColor color) {
  // Any single channel above 192 makes the colour count as light: e.g. red 200 alone gives black,
  // while 192 in all three channels gives white.
  const bool light = (color & 0xFF) > 192 || ((color >> 8) & 0xFF) > 192 || ((color >> 16) & 0xFF) > 192;
  return light ? 0x000000 : 0xFFFFFF;
}

TColor ColorFromComponents(int red, int green, int blue) {
  // Out-of-range spin values are clamped, e.g. (300, -5, 128) becomes (255, 0, 128).
  const auto limit = [](int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); };
  return RgbColor(limit(red), limit(green), limit(blue));
}

}  // namespace velmora::components

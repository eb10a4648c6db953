// The colour button's drop-down palette without the toolkit: the 81 fixed colours and their cells, the
// "Default" box, what a point hits, the cell nearest a colour, arrow-key moves, the contrast colour of
// outlines and text, the colour from the three spin boxes, and the guard that keeps the palette from
// reopening on the click that closed it.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "components/Colors.h"
#include "components/Rect.h"

namespace velmora::components {

using model::kColorDefault;

inline constexpr int kPaletteColumns = 9;
inline constexpr int kPaletteRows = 9;
inline constexpr int kPaletteCellSize = 21;
inline constexpr int kPaletteFrame = 2;  // the sunken frame round the grid and round the Default box
inline constexpr int kPaletteWidth = 193;
inline constexpr int kPaletteHeight = 217;
inline constexpr int kPaletteGridHeight = 193;  // the spin boxes and the Default box lie below
inline constexpr int kPaletteSpinWidth = kPaletteWidth / 4;
inline constexpr int kPaletteSpinStep = 16;

// The palette colours as 0x00BBGGRR, row by row from the top, each row from column 0.
extern const std::array<std::array<TColor, kPaletteColumns>, kPaletteRows> kPaletteColors;

struct TPaletteCell {
  int Column = 0;
  int Row = 0;
  bool operator==(const TPaletteCell&) const = default;
};

inline TColor PaletteColor(TPaletteCell cell) {
  return kPaletteColors[cell.Row][cell.Column];
}
// The cell's area inside the grid's frame.
TRect PaletteCellRect(TPaletteCell cell);
// The "Default" box right of the spin boxes, frame included.
TRect PaletteDefaultBox();
// The cell whose colour is exactly Color; none for any other value (the default value included).
std::optional<TPaletteCell> CellOfColor(TColor color);

enum class TPaletteHitKind { None, Cell, Default };
struct TPaletteHit {
  TPaletteHitKind Kind = TPaletteHitKind::None;
  TPaletteCell Cell;
  bool operator==(const TPaletteHit&) const = default;
};
// What a press at (X, Y) of the palette's client area picks. Cells are counted from inside the grid's
// frame, so that a point on a cell always picks that cell; the frame itself picks nothing.
TPaletteHit PaletteHitTest(int x, int y);

// The cell whose colour lies nearest Color (the sum of the differences of red, green and blue), searching
// column by column and keeping the first of equal distance. Color must be an RGB value.
TPaletteCell NearestPaletteCell(TColor color);

enum class TPaletteMove { Left, Right, Up, Down };
// The cell one step from the cell nearest Color; none at the palette's edge.
std::optional<TPaletteCell> MoveInPalette(TColor color, TPaletteMove move);

// Black (0) when any of red, green and blue of an RGB value is above 192, else white.
TColor ContrastColor(TColor color);

// The colour from the three spin boxes, each brought into 0..255 first.
TColor ColorFromComponents(int red, int green, int blue);

// The colour a button shows: SelectedColor, or DefaultColor for the default value; a system colour is
// resolved through ResolveSystemColor.
template <typename TResolve>
TColor EffectiveColor(TColor selected, TColor defaultColor, TResolve resolveSystemColor) {
  const TColor color = selected == kColorDefault ? defaultColor : selected;
  return IsSystemColor(color) ? resolveSystemColor(color) : color & 0xFFFFFF;
}

// Keeps a palette closed by losing the activation from reopening on the very click that closed it: clicks
// within 200 ms of the closing do not open it. It reads a monotonic clock, so that a change of the time of
// day cannot block the palette.
class TPaletteReopenGuard {
 public:
  static constexpr std::chrono::milliseconds kQuietTime{200};

  void Closed(std::chrono::nanoseconds now) { FQuietUntil = now + kQuietTime; }
  bool MayOpen(std::chrono::nanoseconds now) const { return now >= FQuietUntil; }

 private:
  std::chrono::nanoseconds FQuietUntil{std::chrono::nanoseconds::min()};
};

}  // namespace velmora::components

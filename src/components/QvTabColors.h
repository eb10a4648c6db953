// The colour set of a tab strip or of one tab: background and text colours for the four states of a tab,
// the shadow colour, and the light and dark shades of each background that the tab edges are drawn in.
#pragma once

#include <array>
#include <functional>

#include "components/SystemColorTable.h"

namespace velmora::components {

// The colours of the set, in the order of their names in the settings.
enum class TTabColorRole {
  Color,
  ColorText,
  ColorActive,
  ColorActiveText,
  ColorHot,
  ColorHotText,
  ColorDisabled,
  ColorDisabledText,
  ColorShadow,
};

// The states a tab is drawn in; a disabled tab is drawn disabled even when it is hot or active.
enum class TTabState { Normal, Active, Hot, Disabled };

// Each channel + 40, or 255 from 215 up.
TColor LightShade(TColor rgb);
// Each channel - 40, or 0 up to 40.
TColor DarkShade(TColor rgb);
// The contrast ratio of two colours, 1 to 21 (WCAG).
double ContrastRatio(TColor a, TColor b);

class TQvTabColors {
 public:
  // The set takes system colours from Table, which must outlive it; without one from the classic table.
  explicit TQvTabColors(const TSystemColorTable* table = nullptr);
  TQvTabColors(const TQvTabColors&) = delete;  // a set belongs to one control or tab, which it notifies
  TQvTabColors& operator=(const TQvTabColors&) = delete;

  // The colour is stored as RGB: a system colour is stored as the colour the system uses for it now.
  // Setting a colour clears DefaultColors, even when the value does not change.
  TColor Value(TTabColorRole role) const { return FValues[Slot(role)]; }
  void SetValue(TTabColorRole role, TColor color);

  TColor Background(TTabState state) const { return Value(BackgroundRole(state)); }
  TColor Text(TTabState state) const { return Value(TextRole(state)); }
  TColor Light(TTabState state) const { return FLight[static_cast<int>(state)]; }
  TColor Dark(TTabState state) const { return FDark[static_cast<int>(state)]; }
  TColor Shadow() const { return Value(TTabColorRole::ColorShadow); }

  // True while the colours are the defaults derived from the system colours; setting it recomputes them.
  bool DefaultColors() const { return FDefaultColors; }
  void SetDefaultColors(bool value);
  // A screen of fewer than 15 bits per pixel: the defaults use plain white, black and the highlight.
  bool LowColorSystem() const { return FLowColorSystem; }
  void SetLowColorSystem(bool value);
  // The system colours changed (another palette, or another table that must outlive the set): the defaults
  // are derived again.
  void SystemColorsChanged();
  void SetSystemColors(const TSystemColorTable& table);

  // Copies every colour and both flags of Source, then notifies.
  void Assign(const TQvTabColors& source);
  bool SameColors(const TQvTabColors& other) const;

  // Called after every change, for a repaint.
  void SetOnChange(std::function<void()> onChange) { FOnChange = std::move(onChange); }

  static TTabColorRole BackgroundRole(TTabState state);
  static TTabColorRole TextRole(TTabState state);

 private:
  static int Slot(TTabColorRole role) { return static_cast<int>(role); }
  void ApplyDefaults();
  void ComputeShades();
  void Changed();

  const TSystemColorTable* FTable;
  std::array<TColor, 9> FValues{};
  std::array<TColor, 4> FLight{};  // by TTabState
  std::array<TColor, 4> FDark{};
  bool FDefaultColors = true;
  bool FLowColorSystem = false;
  std::function<void()> FOnChange;
};

}  // namespace velmora::components

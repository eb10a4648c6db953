// Default tab colours from the system colours, and the shades of the backgrounds.
#include "components/QvTabColors.h"

#include <algorithm>
#include <cmath>

namespace velmora::components {

namespace {

// The byte at Shift: 0, 8 or 16 selects one of the three channels of a packed colour.
int Channel(TColor rgb, int shift) {
  return (rgb >> shift) & 0xFF;
}

template <typename F>
TColor MapChannels(TColor rgb, F map) {
  // Each channel is mapped on its own and repacked in the order it was read.
  return RgbColor(static_cast<uint8_t>(map(Channel(rgb, 0))), static_cast<uint8_t>(map(Channel(rgb, 8))),
                  static_cast<uint8_t>(map(Channel(rgb, 16))));
}

TColor Mean(TColor a, TColor b) {
  return RgbColor(static_cast<uint8_t>((Channel(a, 0) + Channel(b, 0)) / 2),
                  static_cast<uint8_t>((Channel(a, 8) + Channel(b, 8)) / 2),
                  static_cast<uint8_t>((Channel(a, 16) + Channel(b, 16)) / 2));
}

// The relative luminance of the WCAG contrast formula.
double Luminance(TColor rgb) {
  auto linear = [](int channel) {
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(Channel(rgb, 0)) + 0.7152 * linear(Channel(rgb, 8)) +
         0.0722 * linear(Channel(rgb, 16));
}

constexpr std::array<TTabState, 4> kStates = {TTabState::Normal, TTabState::Active, TTabState::Hot,
                                              TTabState::Disabled};

}  // namespace

// Ranges from 1 for equal luminances to 21 for white against black: (1 + 0.05) / (0 + 0.05).
double ContrastRatio(TColor a, TColor b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor LightShade(TColor rgb) {
  // Adds 40 per channel, clamped at 255: 200 becomes 240 and 220 becomes 255.
  return MapChannels(rgb, [](int channel) { return channel >= 215 ? 255 : channel + 40; });
}

TColor DarkShade(TColor rgb) {
  // Subtracts 40 per channel, clamped at 0: 100 becomes 60 and 30 becomes 0.
  return MapChannels(rgb, [](int channel) { return channel <= 40 ? 0 : channel - 40; });
}

// A null table falls back to the classic system colours; shades are computed after the defaults
// because they derive from the background values.
TQvTabColors::TQvTabColors(const TSystemColorTable* table) : FTable(table ? table : &ClassicSystemColors()) {
  ApplyDefaults();
  ComputeShades();
}

TTabColorRole TQvTabColors::BackgroundRole(TTabState state) {
  switch (state) {
    case TTabState::Active:
      return TTabColorRole::ColorActive;
    case TTabState::Hot:
      return TTabColorRole::ColorHot;
    case TTabState::Disabled:
      return TTabColorRole::ColorDisabled;
    case TTabState::Normal:
      break;
  }
  return TTabColorRole::Color;
}

TTabColorRole TQvTabColors::TextRole(TTabState state) {
  // Holds only while each text role directly follows its background role in TTabColorRole.
  return static_cast<TTabColorRole>(static_cast<int>(BackgroundRole(state)) + 1);
}

void TQvTabColors::SetValue(TTabColorRole role, TColor color) {
  // An explicit value ends the use of defaults, so later system colour changes no longer overwrite
  // it.
  FValues[Slot(role)] = FTable->Resolve(color);
  FDefaultColors = false;
  ComputeShades();
  Changed();
}

void TQvTabColors::SetDefaultColors(bool value) {
  FDefaultColors = value;
  // Turning defaults off keeps the current values; listeners are notified either way.
  if (value) {
    ApplyDefaults();
    ComputeShades();
  }
  Changed();
}

void TQvTabColors::SetLowColorSystem(bool value) {
  if (FLowColorSystem == value)
    return;
  FLowColorSystem = value;
  if (FDefaultColors) {
    ApplyDefaults();
    ComputeShades();
  }
  Changed();
}

void TQvTabColors::SystemColorsChanged() {
  if (!FDefaultColors)
    return;
  ApplyDefaults();
  ComputeShades();
  Changed();
}

void TQvTabColors::SetSystemColors(const TSystemColorTable& table) {
  // The table is kept by pointer, not copied, so it has to outlive these colours.
  FTable = &table;
  SystemColorsChanged();
}

void TQvTabColors::Assign(const TQvTabColors& source) {
  // Values and flags are copied, but not the table or the change handler; shades are recomputed
  // rather than copied.
  FValues = source.FValues;
  FDefaultColors = source.FDefaultColors;
  FLowColorSystem = source.FLowColorSystem;
  ComputeShades();
  Changed();
}

bool TQvTabColors::SameColors(const TQvTabColors& other) const {
  // Compares the stored values only, not DefaultColors or LowColorSystem.
  return FValues == other.FValues;
}

void TQvTabColors::ApplyDefaults() {
  auto set = [this](TTabColorRole role, TColor color) { FValues[Slot(role)] = FTable->Resolve(color); };
  set(TTabColorRole::Color, clBtnFace);
  set(TTabColorRole::ColorText, clBtnText);
  // Color and ColorText are stored first because the later roles read them back through Value.
  const TColor color = Value(TTabColorRole::Color);
  const TColor text = Value(TTabColorRole::ColorText);
  const TColor highlight = FTable->Resolve(clHighlight);
  // In a dark colour scheme (text lighter than the face) a second light shade would leave light captions
  // on a mid grey that is hard to read; one shade still sets the active tab apart.
  const bool darkScheme = Luminance(text) > Luminance(color);
  // Example: a face channel of 192 becomes 232 after one light shade and 255 after two.
  const TColor active = FLowColorSystem ? clWhite
                        : darkScheme    ? LightShade(color)
                                        : LightShade(LightShade(color));
  set(TTabColorRole::ColorActive, active);
  set(TTabColorRole::ColorActiveText, FLowColorSystem ? clBlack : text);
  // Mean takes each channel halfway: 255 and 0 give 127.
  const TColor hot = FLowColorSystem ? highlight : Mean(active, highlight);
  set(TTabColorRole::ColorHot, hot);
  // The highlight text, unless the button text is easier to read on the hot tab (a light highlight mixed
  // with a light face gives a light hot tab).
  const TColor highlightText = FTable->Resolve(clHighlightText);
  set(TTabColorRole::ColorHotText,
      ContrastRatio(highlightText, hot) >= ContrastRatio(text, hot) ? highlightText : text);
  set(TTabColorRole::ColorDisabled, clBtnShadow);
  set(TTabColorRole::ColorDisabledText, text);
  set(TTabColorRole::ColorShadow, cl3DDkShadow);
}

void TQvTabColors::ComputeShades() {
  // FLight and FDark are indexed by the state's enum value, one entry per state in kStates.
  for (const TTabState state : kStates) {
    FLight[static_cast<int>(state)] = LightShade(Background(state));
    FDark[static_cast<int>(state)] = DarkShade(Background(state));
  }
}

void TQvTabColors::Changed() {
  if (FOnChange)
    FOnChange();
}

}  // namespace velmora::components

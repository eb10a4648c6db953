// The one colour type of the program, as the settings store colours and the editor, the controls and the
// canvases exchange them: a 32-bit value, either RGB as 0x00BBGGRR or, when negative, a system colour
// 0xFF0000nn whose low byte is the index of the colour in the system's colour table.
#pragma once

#include <cstdint>

namespace velmora::model {

using TColor = int32_t;

inline constexpr TColor kSystemColorFlag = static_cast<TColor>(0xFF000000u);
inline constexpr TColor clWindow = kSystemColorFlag | 5;
inline constexpr TColor clWindowText = kSystemColorFlag | 8;
inline constexpr TColor clHighlight = kSystemColorFlag | 13;
inline constexpr TColor clHighlightText = kSystemColorFlag | 14;
inline constexpr TColor clBtnFace = kSystemColorFlag | 15;
inline constexpr TColor clBtnShadow = kSystemColorFlag | 16;
inline constexpr TColor clBtnText = kSystemColorFlag | 18;
inline constexpr TColor cl3DDkShadow = kSystemColorFlag | 21;
inline constexpr TColor cl3DLight = kSystemColorFlag | 22;
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clRed = 0x000000FF;

constexpr bool IsSystemColor(TColor color) {
  return color < 0;
}
// The index of a system colour in the system's table.
constexpr int SystemColorIndex(TColor color) {
  return color & 0xFF;
}
constexpr TColor RgbColor(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<TColor>(red | green << 8 | blue << 16);
}
constexpr uint8_t RedOf(TColor color) {
  return static_cast<uint8_t>(color & 0xFF);
}
constexpr uint8_t GreenOf(TColor color) {
  return static_cast<uint8_t>((color >> 8) & 0xFF);
}
constexpr uint8_t BlueOf(TColor color) {
  return static_cast<uint8_t>((color >> 16) & 0xFF);
}
// "The default colour": the one who draws with it decides (the view's own text or background colour).
inline constexpr TColor kColorDefault = 0x20000000;

}  // namespace velmora::model

// The text engine's measurer over a Qt font.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <array>
#include <string_view>
#include <unordered_map>

#include "editor/TextMeasurer.h"

namespace velmora::editor::qt {

// The engine draws a line as runs placed side by side and finds columns by adding up the widths of
// characters, so the width of a run must equal the sum of the widths of its parts. The font is therefore
// used without kerning and ligatures, and with full hinting, which makes every advance a whole number of
// pixels.
class TQtTextMeasurer final : public TTextMeasurer {
 public:
  explicit TQtTextMeasurer(const QFont& font = QFont());

  // The font as it is measured and drawn: Font without kerning and ligatures, with full hinting.
  const QFont& Font() const { return FFonts[kStyleNormal]; }
  void SetFont(const QFont& font);
  // The font for a style of TFontStyle bits.
  const QFont& StyledFont(uint8_t style) const { return FFonts[style & kStyleMask]; }
  // Ascent of the normal font, where text cells put their baseline.
  int Ascent() const { return FAscent; }

  int TextWidth(std::string_view text, uint8_t style = kStyleNormal) const override;
  int TextHeight(std::string_view text) const override;
  // Answered from the same widths that TextWidth adds up; -1 for the characters it shapes within their run.
  const int* AsciiCharWidths() const override { return FAsciiWidths.data(); }
  int CharWidth(char32_t codePoint, bool valid) const override { return UnshapedWidth(codePoint, valid); }

  // The font with the settings that make widths add up.
  static QFont MeasurableFont(const QFont& font);

 private:
  // The width of a character that no script shapes, or -1 for one that needs the whole run.
  int UnshapedWidth(char32_t codePoint, bool valid) const;

  static constexpr uint8_t kStyleMask = kStyleBold | kStyleItalic | kStyleUnderline;

  std::array<QFont, kStyleMask + 1> FFonts;
  std::array<QFontMetricsF, kStyleMask + 1> FMetrics;
  // The widths of the ASCII characters in the normal style; the engine measures single characters often.
  std::array<int, 128> FAsciiWidths{};
  // The widths of other characters that are never shaped, measured once each.
  mutable std::unordered_map<char32_t, int> FCharWidths;
  int FAscent = 0;
  int FHeight = 0;
};

}  // namespace velmora::editor::qt

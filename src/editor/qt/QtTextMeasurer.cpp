// Measuring UTF-8 runs in a Qt font.
#include "editor/qt/QtTextMeasurer.h"

#include <QString>
#include <cmath>

#include "editor/qt/ShownText.h"
#include "model/Utf8.h"

namespace velmora::editor::qt {

namespace {

std::array<QFontMetricsF, 8> MetricsOf(const std::array<QFont, 8>& fonts) {
  return {QFontMetricsF(fonts[0]), QFontMetricsF(fonts[1]), QFontMetricsF(fonts[2]), QFontMetricsF(fonts[3]),
          QFontMetricsF(fonts[4]), QFontMetricsF(fonts[5]), QFontMetricsF(fonts[6]), QFontMetricsF(fonts[7])};
}

}  // namespace

TQtTextMeasurer::TQtTextMeasurer(const QFont& font) : FMetrics(MetricsOf(FFonts)) {
  SetFont(font);
}

QFont TQtTextMeasurer::MeasurableFont(const QFont& font) {
  QFont measurable(font);
  measurable.setKerning(false);
  // Ligatures ("ff", "fl" in DejaVu Sans) would make a run narrower than its characters; scripts that
  // need shaping (Arabic, Indic) are still shaped.
  measurable.setStyleStrategy(QFont::PreferNoShaping);
  measurable.setHintingPreference(QFont::PreferFullHinting);
  return measurable;
}

void TQtTextMeasurer::SetFont(const QFont& font) {
  const QFont base = MeasurableFont(font);
  for (uint8_t style = 0; style <= kStyleMask; ++style) {
    QFont styled(base);
    if (style & kStyleBold)
      styled.setBold(true);
    if (style & kStyleItalic)
      styled.setItalic(true);
    if (style & kStyleUnderline)
      styled.setUnderline(true);
    FFonts[style] = styled;
  }
  FMetrics = MetricsOf(FFonts);
  FCharWidths.clear();
  for (size_t ch = 0; ch < FAsciiWidths.size(); ++ch) {
    const char byte = static_cast<char>(ch);
    FAsciiWidths[ch] = static_cast<int>(
        std::lround(FMetrics[kStyleNormal].horizontalAdvance(ShownText(std::string_view(&byte, 1)))));
  }
  FAscent = static_cast<int>(std::ceil(FMetrics[kStyleNormal].ascent()));
  FHeight =
      static_cast<int>(std::ceil(std::max(FMetrics[kStyleNormal].height(), FMetrics[kStyleItalic].height())));
}

int TQtTextMeasurer::TextWidth(std::string_view text, uint8_t style) const {
  style &= kStyleMask;
  if (style == kStyleNormal) {
    // Advances are whole pixels and nothing is kerned or ligated, so a run of characters that no script
    // shapes is as wide as its characters: word wrap measures every word of a text, and this spares it
    // the shaping.
    int width = 0;
    size_t at = 0;
    while (at < text.size()) {
      const auto byte = static_cast<unsigned char>(text[at]);
      if (byte < FAsciiWidths.size()) {
        width += FAsciiWidths[byte];
        ++at;
        continue;
      }
      const model::TUtf8Char ch = model::DecodeUtf8At(text, at);
      const int charWidth = UnshapedWidth(ch.CodePoint, ch.Valid);
      if (charWidth < 0)
        break;
      width += charWidth;
      at += ch.Length;
    }
    if (at == text.size())
      return width;
  }
  return static_cast<int>(std::lround(FMetrics[style].horizontalAdvance(ShownText(text))));
}

int TQtTextMeasurer::UnshapedWidth(char32_t codePoint, bool valid) const {
  if (!valid)
    codePoint = 0xFFFD;  // shown as the replacement character
  // Latin, Greek and Cyrillic letters without combining marks, punctuation, currency and other symbols.
  const bool unshaped =
      (codePoint >= 0xA0 && codePoint < 0x300) || (codePoint >= 0x370 && codePoint < 0x483) ||
      (codePoint >= 0x48A && codePoint < 0x530) || (codePoint >= 0x2010 && codePoint < 0x2028) ||
      (codePoint >= 0x2030 && codePoint < 0x205F) || (codePoint >= 0x20A0 && codePoint < 0x20C0) ||
      (codePoint >= 0x2100 && codePoint < 0x2300) || codePoint == 0xFFFD;
  if (!unshaped)
    return -1;
  const auto found = FCharWidths.find(codePoint);
  if (found != FCharWidths.end())
    return found->second;
  const int width = static_cast<int>(
      std::lround(FMetrics[kStyleNormal].horizontalAdvance(QString::fromUcs4(&codePoint, 1))));
  FCharWidths.emplace(codePoint, width);
  return width;
}

int TQtTextMeasurer::TextHeight(std::string_view) const {
  return FHeight;
}

}  // namespace velmora::editor::qt

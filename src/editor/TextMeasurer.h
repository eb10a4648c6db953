// The port through which the engine measures text in the view's font.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmora::editor {

// Font style bits for measuring and drawing styled text (syntax colouring).
enum TFontStyle : uint8_t {
  kStyleNormal = 0,
  kStyleBold = 1,
  kStyleItalic = 2,
  kStyleUnderline = 4,
};

// Widths and heights in pixels of UTF-8 byte runs (an invalid byte is measured as one character). The
// engine derives every reference figure from these: the character width from "x", the line height from
// "AJjYy_", the monospace test from "i", "x" and "M", the margin digits from "0" to "9".
class TTextMeasurer {
 public:
  virtual ~TTextMeasurer() = default;
  virtual int TextWidth(std::string_view text, uint8_t style = kStyleNormal) const = 0;
  // The larger of the normal and the italic height of Text.
  virtual int TextHeight(std::string_view text) const = 0;

  // Word wrap adds up the widths of single characters instead of measuring every word when the measurer
  // answers these two. A measurer may answer them only where widths add up: in the normal style, a run of
  // characters for which CharWidth is not -1 must be exactly as wide (TextWidth) as the sum of the widths
  // of its characters. The widths of the 128 ASCII bytes, or null when the measurer does not answer.
  virtual const int* AsciiCharWidths() const { return nullptr; }
  // The width of one non-ASCII character (for an invalid byte Valid is false and CodePoint is the byte's
  // value), or -1 when a run that holds it must be measured whole (shaping, kerning).
  virtual int CharWidth(char32_t /*codePoint*/, bool /*valid*/) const { return -1; }
};

}  // namespace velmora::editor

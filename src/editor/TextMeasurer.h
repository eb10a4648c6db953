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
};

}  // namespace velmora::editor

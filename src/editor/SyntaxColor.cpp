// The default colour scheme.
#include "editor/SyntaxColor.h"

#include <stdexcept>
#include <string_view>

#include "editor/TextMeasurer.h"

namespace velmora::editor {

namespace {

// One row of the default scheme: the display name of a kind of text, plus its colours and font
// style.
struct TDefaultLook {
  std::string_view Name;
  uint32_t Foreground;  // 0xRRGGBB, or kDefault
  uint32_t Background;
  uint8_t Style;
};

// Marks "the default colour". FromRgb turns it into kSyntaxDefaultColor instead of reading it as
// RGB.
constexpr uint32_t kDefault = 0xFFFFFFFFu;

// The row index is the kind. Row 0 is plain text and row 1 is link, matching kPlainText and kLink.
constexpr std::array<TDefaultLook, TSyntaxColors::kCount> kDefaults{{
    {"Plain text", kDefault, kDefault, kStyleNormal},
    {"Link", 0x0060E0, kDefault, kStyleUnderline},
    {"Markup tag", 0xC00000, kDefault, kStyleBold},
    {"Markup tag attribute", 0xA00000, kDefault, kStyleNormal},
    {"Markup tag attribute value", 0x0000C0, kDefault, kStyleNormal},
    {"Comment", 0x008000, kDefault, kStyleItalic},
    {"Documentation comment", 0x008000, kDefault, kStyleBold | kStyleItalic},
    {"Reserved word", kDefault, kDefault, kStyleBold},
    {"Function name", 0xE00080, kDefault, kStyleBold},
    {"Character string", 0x0000FF, kDefault, kStyleNormal},
    {"Numeric constant", 0x000080, kDefault, kStyleNormal},
    {"Preprocessor statement", 0x008080, kDefault, kStyleNormal},
    {"Section header", 0xFFFFFF, 0x0080FF, kStyleBold},
    {"Operator", 0xC00080, kDefault, kStyleBold},
    {"Syntax warning", 0x000000, 0xFFF040, kStyleNormal},
    {"Syntax error", 0xFFFFFF, 0xFF4040, kStyleNormal},
    {"Variable name", 0xA050A0, kDefault, kStyleNormal},
    {"Bracket", 0x800000, kDefault, kStyleBold},
}};

// 0xRRGGBB as the platform's 0x00BBGGRR.
TColor FromRgb(uint32_t rgb) {
  if (rgb == kDefault)
    return kSyntaxDefaultColor;
  // Bytes are taken from the top down. For example, 0x0060E0 gives red 0x00, green 0x60 and blue
  // 0xE0.
  return model::RgbColor(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                         static_cast<uint8_t>(rgb));
}

}  // namespace

TSyntaxColors::TSyntaxColors() {
  // Each kind takes its colours and style from its row. Cursor and SpellCheck keep their member
  // defaults.
  for (size_t index = 0; index < FColors.size(); ++index) {
    FColors[index].FGColor = FromRgb(kDefaults[index].Foreground);
    FColors[index].BGColor = FromRgb(kDefaults[index].Background);
    FColors[index].Style = kDefaults[index].Style;
  }
}

const TSyntaxColor& TSyntaxColors::GetColors(int index) const {
  if (index < 0 || index >= kCount)
    throw std::out_of_range("TSyntaxColors.GetColors: Index out of range");
  return FColors[static_cast<size_t>(index)];
}

TSyntaxColor& TSyntaxColors::GetColors(int index) {
  // The non-const overload goes through the const one, so the range check lives in one place.
  // Casting the constness back off is valid because *this is not const here.
  return const_cast<TSyntaxColor&>(static_cast<const TSyntaxColors&>(*this).GetColors(index));
}

std::string TSyntaxColors::KindName(int index) {
  // Unlike GetColors, an index out of range gives an empty name instead of an exception.
  if (index < 0 || index >= kCount)
    return {};
  return std::string(kDefaults[static_cast<size_t>(index)].Name);
}

}  // namespace velmora::editor

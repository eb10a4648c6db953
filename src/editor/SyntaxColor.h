// The look of one kind of coloured text, and the colour scheme of 18 kinds that the preferences edit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editor/CaretGeometry.h"
#include "editor/QvViewableEditor.h"

namespace velmora::editor {

// "The default colour": the editor's font colour as a foreground, its background colour as a background.
inline constexpr TColor kSyntaxDefaultColor{0x20000000};

struct TSyntaxColor {
  TColor FGColor = kSyntaxDefaultColor;
  TColor BGColor = kSyntaxDefaultColor;
  uint8_t Style = 0;  // TFontStyle bits added to the editor font's own style
  TCursorKind Cursor = TCursorKind::IBeam;
  bool SpellCheck = false;  // text of this kind is subject to live spell checking

  // Takes the two colours and the style of Other.
  void Assign(const TSyntaxColor& other) {
    FGColor = other.FGColor;
    BGColor = other.BGColor;
    Style = other.Style;
  }
  // Gives Target the two colours, the style and the cursor.
  void AssignTo(TSyntaxColor& target) const {
    target.Assign(*this);
    target.Cursor = Cursor;
  }
  bool operator==(const TSyntaxColor&) const = default;
};

// The colour scheme: one look per kind of text, with the defaults below until the preferences change them.
class TSyntaxColors {
 public:
  static constexpr int kCount = 18;
  static constexpr int kPlainText = 0;
  static constexpr int kLink = 1;

  TSyntaxColors();

  // Raises std::out_of_range "TSyntaxColors.GetColors: Index out of range" outside 0..17.
  const TSyntaxColor& GetColors(int index) const;
  TSyntaxColor& GetColors(int index);
  // The display name of a kind ("Plain text", "Link", ...); empty outside 0..17.
  static std::string KindName(int index);

 private:
  std::array<TSyntaxColor, kCount> FColors;
};

}  // namespace velmora::editor

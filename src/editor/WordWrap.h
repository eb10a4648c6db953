// Breaking one paragraph into display lines, by columns or by pixels.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "editor/CharacterTables.h"
#include "editor/TextMeasurer.h"

namespace velmora::editor {

struct TWrapSettings {
  // Column mode when above 0: a line holds at most this many columns.
  int32_t Columns = 0;
  // Pixel mode (Columns is 0): a line is at most this wide; Measurer must be set.
  int32_t WidthPixels = 0;
  int32_t CharWidth = 1;  // estimate of a character's width in pixels
  int32_t TabWidth = 8;
  TByteSet Delimiters;  // a line may end after one of these ASCII bytes
  const TTextMeasurer* Measurer = nullptr;
};

// Appends to Starts the offsets (in Content, ascending, each above the one before) at which the display
// lines after the first begin. Content is the paragraph without its break. Every display line holds at
// least one character, so the wrap always ends, whatever the width; a UTF-8 sequence is never split.
// Delimiters count towards the width: a word that fits only without the space after it moves down.
void WrapParagraph(std::string_view content, const TWrapSettings& settings, std::vector<int32_t>& starts);

}  // namespace velmora::editor

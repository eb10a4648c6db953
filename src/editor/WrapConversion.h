// The text algorithms behind the wrapping conversions: which line breaks reflowing removes, and how lines
// are justified between two margins. Each reads whole paragraphs and answers the edits that rewrite them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::editor {

// Count bytes from Position on give way to Text. Positions are offsets in the text that was read.
struct TTextEdit {
  int32_t Position = 0;
  int32_t Count = 0;
  std::string Text;
  bool operator==(const TTextEdit&) const = default;
};

// Told how many bytes of the text have been read so far; answers false to stop the work.
using TProgressCheck = std::function<bool(int64_t done)>;

// The edits in text order, each after the one before without overlapping it, so that applying them from
// the last to the first keeps the positions of those still to come. Stopped: the user ended the work and
// the edits are incomplete.
struct TRewrite {
  std::vector<TTextEdit> Edits;
  bool Stopped = false;
};

// How often the rewrites ask their progress check, in bytes read.
inline constexpr int64_t kRewriteProgressStep = 1 << 16;

// Three quarters of the average length of a display line, in bytes: a paragraph not longer than this
// (with its break) ends a reflowed paragraph. Size bytes shown on LineCount display lines.
int32_t ReflowThreshold(int64_t size, int32_t lineCount);

// Reflowing: the line break between two paragraphs goes, unless the second is empty, the first is empty
// or not longer than Threshold bytes with its break (a short last line), or the second begins with a TAB,
// a space, "*", "-", "=" (indented lines, list items and rules keep their own line) or a form feed (a page
// break). A removed break becomes one space, or nothing when the line ends in a blank or in a hyphen after
// a letter or digit (a word broken where word wrap breaks it), so that reflowing undoes what turning
// wrapping into line breaks did.
TRewrite ReflowEdits(std::string_view text, int32_t threshold, const TProgressCheck& progress);

struct TJustifySettings {
  int32_t Width = 0;     // in columns
  int32_t TabWidth = 8;  // tabs are expanded to spaces up to the next multiple
  // The paragraph after the text is blank or there is none: the text's last line then ends its block.
  bool NextIsBlank = true;
};

// Justifying: every line of at least four fifths of Width and below Width columns (trailing blanks left
// out, tabs expanded) that holds a space after its indentation and is not the last line of its block
// (the next line is blank or missing) is widened to exactly Width columns. A column is a character (one
// UTF-8 sequence or one invalid byte). A justified line has its tabs expanded and its trailing blanks
// removed; every other line keeps its bytes.
TRewrite JustifyEdits(std::string_view text, const TJustifySettings& settings,
                      const TProgressCheck& progress);

// One line widened to Width columns: Line has no tabs, no trailing blanks and Columns columns (below
// Width). The Width - Columns extra spaces go to the spaces after the indentation, from the last space
// towards the first: after k of S spaces, round(k * extra / S) have been given out in all, halves rounded
// to even. Leading spaces are indentation and never widened; a line without a space after them is
// answered unchanged.
std::string JustifyLine(std::string_view line, int32_t columns, int32_t width);

// The widest line of Text in columns, tabs expanded, breaks left out.
int32_t WidestLine(std::string_view text, int32_t tabWidth);

}  // namespace velmora::editor

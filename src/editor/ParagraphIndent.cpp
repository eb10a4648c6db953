// The line and paragraph walks over a text block.
#include "editor/ParagraphIndent.h"

#include <algorithm>

namespace velmora::editor {

namespace {

// The end of the paragraph starting at Start: the position after its break, or the block's end.
size_t NextParagraph(std::string_view block, size_t start) {
  // Either CR or LF ends a paragraph; for "ab\r\ncd" searched from 0, the break is the CR at 2.
  const size_t found = block.find_first_of("\r\n", start);
  if (found == std::string_view::npos)
    return block.size();
  // A CR followed by LF is one break, so "ab\r\ncd" gives 4. Checking found + 1 first keeps a CR
  // at the very end of the block from reading past it.
  if (block[found] == '\r' && found + 1 < block.size() && block[found + 1] == '\n')
    return found + 2;
  return found + 1;
}

// Calls Edit(out, paragraph) for every paragraph of Block, in order.
template <typename TEdit>
std::string EachParagraph(std::string_view block, size_t extraPerParagraph, TEdit edit) {
  std::string out;
  // Only LFs are counted, so lone-CR breaks can make the string grow past this. The + 1 covers a
  // last paragraph with no break.
  out.reserve(block.size() +
              extraPerParagraph * static_cast<size_t>(std::count(block.begin(), block.end(), '\n') + 1));
  // Each paragraph keeps its own break, so appending the pieces in order rebuilds the layout. An
  // empty block never calls Edit and returns "".
  for (size_t start = 0; start < block.size();) {
    const size_t end = NextParagraph(block, start);
    edit(out, block.substr(start, end - start));
    start = end;
  }
  return out;
}

}  // namespace

std::vector<std::string_view> BlockLines(std::string_view block) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < block.size();) {
    size_t end = block.find_first_of("\r\n", start);
    if (end == std::string_view::npos)
      end = block.size();
    lines.push_back(block.substr(start, end - start));
    // Skips two bytes for CR LF and one for any other break. For "a\r\n", start becomes 3, equal
    // to the size, so no empty last line is added; "a\n\nb" gives "a", "" and "b".
    start = end + (end + 1 < block.size() && block[end] == '\r' && block[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::string PrefixParagraphs(std::string_view block, std::string_view prefix) {
  return EachParagraph(block, prefix.size(), [&](std::string& out, std::string_view paragraph) {
    out += prefix;
    out += paragraph;
  });
}

std::string UnprefixParagraphs(std::string_view block, size_t prefixLength) {
  return EachParagraph(block, 0, [&](std::string& out, std::string_view paragraph) {
    size_t cut = 0;
    // Stops at the first byte that is not a space or tab, so text at a paragraph's start is never
    // cut.
    while (cut < prefixLength && cut < paragraph.size() && (paragraph[cut] == ' ' || paragraph[cut] == '\t'))
      ++cut;
    out += paragraph.substr(cut);
  });
}

std::string OutdentParagraphs(std::string_view block, int amount, int tabWidth) {
  // A width below 1 would divide by zero at the tab step.
  tabWidth = std::max(tabWidth, 1);
  return EachParagraph(block, 0, [&](std::string& out, std::string_view paragraph) {
    size_t cut = 0;
    int column = 0;
    while (column < amount && cut < paragraph.size() && (paragraph[cut] == ' ' || paragraph[cut] == '\t')) {
      // A tab jumps to the next multiple: with width 4, column 1 becomes 4. A tab can pass Amount
      // and is still removed: with amount 2, a tab at column 0 reaches 4.
      column = paragraph[cut] == '\t' ? (column / tabWidth + 1) * tabWidth : column + 1;
      ++cut;
    }
    out += paragraph.substr(cut);
  });
}

}  // namespace velmora::editor

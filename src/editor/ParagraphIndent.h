// Splitting a text block into its lines, and indenting and outdenting its paragraphs: the text of whole
// paragraphs, each ending in a line break except perhaps the last. A break is CR LF, a lone LF or a lone CR.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::editor {

// The lines of Block without their breaks, as a column block goes in line by line. A break at the very
// end ends the last line and starts none.
std::vector<std::string_view> BlockLines(std::string_view block);

// Prefix in front of every paragraph of Block. A paragraph start at the very end of Block (after its last
// break) belongs to the text after it and gets nothing.
std::string PrefixParagraphs(std::string_view block, std::string_view prefix);

// Removes up to PrefixLength leading spaces and tabs from every paragraph of Block: the inverse of
// PrefixParagraphs with a prefix of blanks, which never takes a byte that the prefix did not add.
std::string UnprefixParagraphs(std::string_view block, size_t prefixLength);

// Removes leading spaces and tabs from every paragraph until Amount columns are covered (a TAB reaching
// the next multiple of TabWidth), a non-blank byte or the paragraph's end is reached.
std::string OutdentParagraphs(std::string_view block, int amount, int tabWidth);

}  // namespace velmora::editor

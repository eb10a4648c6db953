// The conversions of the case and reformatting commands, on UTF-8 text: case per character in the user's
// locale, removing quote markers, trimming blanks from lines and from the whole text. Each takes time
// linear in the text; bytes that are not valid UTF-8 are kept as they are.
#pragma once

#include <string>
#include <string_view>

namespace velmora::commands {

// Upper or lower case of the whole text in Locale (an ICU locale id such as "tr" or "de_DE"; null for the
// user's locale, "" for the language-neutral rules). Full case mapping: "ß" becomes "SS", a capital sigma
// becomes "ς" at the end of a word and "σ" elsewhere, and in Turkish "i" becomes "İ". Only runs of valid
// UTF-8 are mapped; any other byte stays where it was.
std::string UpperCaseText(std::string_view text, const char* locale = nullptr);
std::string LowerCaseText(std::string_view text, const char* locale = nullptr);

// Every line without the run of blanks, tabs, ">", ":" and "|" it starts with: the markers and indentation
// of quoted e-mail. Lines end at CR LF, a lone CR or a lone LF; the breaks stay.
std::string RemoveQuoteCharacters(std::string_view text);

// Every line without the blanks and tabs at its start and its end, the last line included; the breaks
// stay, so a line of blanks becomes empty.
std::string TrimParagraphs(std::string_view text);

// The text without the bytes 0 to 32 (blanks, tabs, line breaks, other control characters) at its start
// and its end.
std::string_view TrimText(std::string_view text);

}  // namespace velmora::commands

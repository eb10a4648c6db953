/*
 * Holds the fixed table of named delimiters and the texts of the two delimiter dialogs, and
 * answers lookups on them. A delimiter can be found by its choice, or by its text for the Auto
 * Append menu mark. The code can also show a delimiter with its invisible characters made visible.
 * For a named delimiter, CheckedAutoAppendItem returns its position in this table.
 */
#include "commands/Delimiters.h"

#include <array>

namespace velmora::commands {

namespace {

using C = TDelimiterChoice;

// Each row gives the choice and its delimiter text, then the name and caption of its Clip Merge
// item and of its Auto Append item.
constexpr std::array<TNamedDelimiter, 5> kNamed{{
    {C::Nothing, "", "ItemClipMergeNothing", "Merge Clips &Undelimited", "ItemAutoAppendUndelimited",
     "Auto Append &Undelimited"},
    {C::LineBreak, "\r\n", "ItemClipMergeLineBreak", "Merge Clips Delimited by a &Line Break",
     "ItemAutoAppendLineBreak", "Auto Append Delimited by a &Line Break"},
    {C::Comma, ",", "ItemClipMergeComma", "Merge Clips Delimited by a &Comma", "ItemAutoAppendComma",
     "Auto Append Delimited by a &Comma"},
    {C::Tab, "\t", "ItemClipMergeTab", "Merge Clips Delimited by a &Tab", "ItemAutoAppendTab",
     "Auto Append Delimited by a &Tab"},
    {C::Semicolon, ";", "ItemClipMergeSemicolon", "Merge Clips Delimited by a &Semicolon",
     "ItemAutoAppendSemicolon", "Auto Append Delimited by a &Semicolon"},
}};

constexpr TDelimiterDialogTexts kClipMergeTexts{
    "FormClipMerge", "Merge Clips", 11080,
    "Delimit the original clips in the merged clip by:", "Software\\Morvex\\Velmora\\State\\ClipMerge"};
constexpr TDelimiterDialogTexts kAutoAppendTexts{
    "FormAutoAppend", "ClipHistory Auto Append", 11005,
    "Merge text copied to the clipboard with the topmost Clip in the ClipHistory, delimited by:",
    "Software\\Morvex\\Velmora\\State\\AutoAppend"};

}  // namespace

std::span<const TNamedDelimiter> NamedDelimiters() {
  return kNamed;
}

const TNamedDelimiter& NamedDelimiter(TDelimiterChoice choice) {
  for (const TNamedDelimiter& named : kNamed) {
    if (named.Choice == choice)
      return named;
  }
  // A choice not in the table, such as Other, falls back to the first row, the empty delimiter.
  return kNamed[0];
}

std::string DelimiterOf(TDelimiterChoice choice, std::string_view otherText) {
  // Only Other uses the user's own text; for example, Tab gives "\t" whatever OtherText holds.
  if (choice == C::Other)
    return std::string(otherText);
  return std::string(NamedDelimiter(choice).Text);
}

size_t CheckedAutoAppendItem(bool on, std::string_view delimiter) {
  if (!on)
    return kAutoAppendDisableItem;
  for (size_t index = 0; index < kNamed.size(); ++index) {
    // The whole text must match: "," gives index 2, while ", " matches no row and gives the
    // Another item.
    if (kNamed[index].Text == delimiter)
      return index;
  }
  return kAutoAppendAnotherItem;
}

const TDelimiterDialogTexts& DelimiterDialogTexts(TDelimiterDialogKind kind) {
  return kind == TDelimiterDialogKind::ClipMerge ? kClipMergeTexts : kAutoAppendTexts;
}

std::string VisibleDelimiter(std::string_view delimiter) {
  std::string shown;
  shown.reserve(delimiter.size());
  for (size_t index = 0; index < delimiter.size(); ++index) {
    const char ch = delimiter[index];
    // A CR directly followed by LF becomes one mark and the LF is skipped; a lone CR or LF also
    // gets one mark, so "\r\n\n" shows two marks.
    if (ch == '\r' && index + 1 < delimiter.size() && delimiter[index + 1] == '\n') {
      shown += "\xC2\xB6";  // pilcrow for a whole CR LF
      ++index;
    } else if (ch == '\r' || ch == '\n') {
      shown += "\xC2\xB6";
    } else if (ch == '\t') {
      shown += "\xE2\x86\x92";  // rightwards arrow
    } else if (ch == ' ') {
      shown += "\xC2\xB7";  // middle dot, so that blanks can be counted
    } else {
      shown += ch;
    }
  }
  return shown;
}

}  // namespace velmora::commands

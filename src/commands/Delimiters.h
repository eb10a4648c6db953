// The delimiters that Merge Clips and Auto Append put between the texts they join: the five named ones of
// the drop-down menus and the radio buttons, and any other text typed in the delimiter dialog. Also the
// texts of the two delimiter dialogs and which item of the Auto Append drop-down shows the check mark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velmora::commands {

enum class TDelimiterChoice : uint8_t { Nothing, LineBreak, Comma, Tab, Semicolon, Other };

struct TNamedDelimiter {
  TDelimiterChoice Choice;
  std::string_view Text;
  std::string_view MergeItemName;  // the item of the Merge drop-down
  std::string_view MergeCaption;
  std::string_view AutoAppendItemName;  // the item of the Auto Append drop-down
  std::string_view AutoAppendCaption;
};

// Nothing, line break, comma, tab and semicolon, in menu order.
std::span<const TNamedDelimiter> NamedDelimiters();
const TNamedDelimiter& NamedDelimiter(TDelimiterChoice choice);

// The delimiter of a radio button; Other gives the typed text exactly, line breaks included.
std::string DelimiterOf(TDelimiterChoice choice, std::string_view otherText);

// The last items of the two drop-downs, after the named delimiters.
inline constexpr std::string_view kMergeAnotherCaption = "&Merge Clips with Another Delimiter...";
inline constexpr std::string_view kAutoAppendAnotherCaption = "&Auto Append with Another Delimiter...";
inline constexpr std::string_view kAutoAppendDisableCaption = "&Disable Auto Append";

// The Auto Append drop-down's items by index: the named delimiters, then "Another Delimiter", then
// "Disable".
inline constexpr size_t kAutoAppendAnotherItem = 5;
inline constexpr size_t kAutoAppendDisableItem = 6;
inline constexpr size_t kAutoAppendItemCount = 7;

// The one item of the Auto Append drop-down that is checked: Disable while off; while on, the named
// delimiter equal to Delimiter (compared exactly), else Another Delimiter.
size_t CheckedAutoAppendItem(bool on, std::string_view delimiter);

enum class TDelimiterDialogKind : uint8_t { ClipMerge, AutoAppend };

struct TDelimiterDialogTexts {
  std::string_view Name;
  std::string_view Caption;
  int HelpContext;
  std::string_view Label;
  std::string_view RegistryKey;  // where the recently used delimiters are kept
};

const TDelimiterDialogTexts& DelimiterDialogTexts(TDelimiterDialogKind kind);

// The recent-delimiter lists keep this many entries.
inline constexpr int kRecentDelimiterCount = 16;

// A delimiter as a menu shows it: tabs and line breaks, invisible in a menu, as visible signs.
std::string VisibleDelimiter(std::string_view delimiter);

}  // namespace velmora::commands

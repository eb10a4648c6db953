/*
 * Turns a history list into the plain items of its menu. BuildHistoryMenuItems lists the shown
 * entries, then the commands. ShortenHistoryCaption, with CharacterStarts, cuts each entry to a
 * character count and escapes it for accelerator markup.
 */
#include "components/HistoryMenuItems.h"

#include <algorithm>

#include "model/Utf8.h"

namespace velmora::components {

namespace {

// Byte offsets of the character starts of Text, and its size at the end.
std::vector<size_t> CharacterStarts(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t pos = 0; pos < text.size(); pos = model::Utf8NextCharStart(text, pos))
    starts.push_back(pos);
  // The trailing size lets callers count characters as size minus one and index one past the last
  // character; an empty text gives just {0}.
  starts.push_back(text.size());
  return starts;
}

}  // namespace

THistoryMenuTexts ReopenCollectionMenuTexts() {
  THistoryMenuTexts texts;
  texts.SItemHint = "Reopen this Velmora Collection";
  texts.SClear = "&Remove All";
  texts.SClearHint = "Remove all Velmora Collections from the Reopen menu";
  texts.SFreshen = "Remove &Obsolete";
  texts.SFreshenHint = "Remove Velmora Collections that no longer exist from the Reopen menu";
  texts.SMaintain = "&Maintain List...";
  texts.SMaintainHint =
      "Edit the list of recencly openend Velmora Collections, or reopen many Velmora Collections at once";
  texts.SEmpty = "No recently opened Velmora Collections";
  return texts;
}

std::string ShortenHistoryCaption(std::string_view entry, int index, int maxLength, bool trimLeft) {
  std::string shortened;
  const std::vector<size_t> starts = CharacterStarts(entry);
  const size_t characters = starts.size() - 1;
  // Example: "abcdef" with MaxLength 4 becomes "...cdef" when trimming left (starts[2]) and
  // "abcd..." otherwise (starts[4]); the three dots are not counted against MaxLength.
  if (maxLength <= 0 || characters <= static_cast<size_t>(maxLength))
    shortened = entry;
  else if (trimLeft)
    shortened = "..." + std::string(entry.substr(starts[characters - maxLength]));
  else
    shortened = std::string(entry.substr(0, starts[maxLength])) + "...";

  std::string caption;
  if (index >= 0 && index < 16) {
    caption += '&';
    caption += "0123456789ABCDEF"[index];
    caption += ' ';
  }
  // Filtering runs after the cut, so removed control bytes can leave fewer than MaxLength
  // characters; bytes of multi-byte sequences are at least 0x80 and pass through.
  for (const char c : shortened) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      continue;
    if (c == '&')
      caption += '&';
    caption += c;
  }
  return caption;
}

std::vector<THistoryMenuItem> BuildHistoryMenuItems(const THistoryList& list, const THistoryMenuTexts& texts,
                                                    const THistoryMenuLimits& limits) {
  std::vector<THistoryMenuItem> items;
  if (list.Count() == 0) {
    if (!texts.SEmpty.empty())
      items.push_back({THistoryMenuItemKind::Empty, texts.SEmpty, {}, -1, false});
    return items;
  }
  // A negative MaxMenuCount counts as zero, so no entries are listed, yet the commands still
  // follow.
  const int shown = std::min(list.Count(), std::max(limits.MaxMenuCount, 0));
  for (int i = 0; i < shown; ++i)
    items.push_back({THistoryMenuItemKind::Entry,
                     ShortenHistoryCaption(list.Item(i), i, limits.MaxCaptionLength, list.TrimLeft()),
                     texts.SItemHint, i, true});
  // The separator is added only when at least one command follows it; the commands keep the order
  // Maintain, Freshen, Clear.
  if (texts.SMaintain.empty() && texts.SFreshen.empty() && texts.SClear.empty())
    return items;
  items.push_back({THistoryMenuItemKind::Separator, {}, {}, -1, true});
  if (!texts.SMaintain.empty())
    items.push_back({THistoryMenuItemKind::Maintain, texts.SMaintain, texts.SMaintainHint, -1, true});
  if (!texts.SFreshen.empty())
    items.push_back({THistoryMenuItemKind::Freshen, texts.SFreshen, texts.SFreshenHint, -1, true});
  if (!texts.SClear.empty())
    items.push_back({THistoryMenuItemKind::Clear, texts.SClear, texts.SClearHint, -1, true});
  return items;
}

}  // namespace velmora::components

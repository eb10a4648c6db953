// What a history menu shows: one item per entry with a shortened caption and an accelerator, then the
// commands Maintain, Freshen and Clear, or a single disabled item for an empty list. The Qt menu turns
// these items into actions; the rules live here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/HistoryList.h"

namespace velmora::components {

// The texts of a history menu; an empty command text leaves that command out, an empty SEmpty shows
// nothing for an empty list.
struct THistoryMenuTexts {
  std::string SItemHint;
  std::string SClear;
  std::string SClearHint;
  std::string SFreshen;
  std::string SFreshenHint;
  std::string SMaintain;
  std::string SMaintainHint;
  std::string SEmpty;
};

// The texts of the reopen list of collections.
THistoryMenuTexts ReopenCollectionMenuTexts();

struct THistoryMenuLimits {
  int MaxCaptionLength = 40;  // characters of an entry shown; 0 or less shows entries whole
  int MaxMenuCount = 16;      // entries shown in the menu (the list may keep more)
};

enum class THistoryMenuItemKind { Entry, Separator, Maintain, Freshen, Clear, Empty };

struct THistoryMenuItem {
  THistoryMenuItemKind Kind = THistoryMenuItemKind::Entry;
  std::string Caption;  // with "&" marking the accelerator and "&&" for a literal "&"
  std::string Hint;
  int Index = -1;  // the entry's index for Entry items
  bool Enabled = true;

  bool operator==(const THistoryMenuItem&) const = default;
};

// The caption of the entry at Index: at most MaxLength characters of it (one UTF-8 sequence is one
// character), cut at the start with "..." in front when TrimLeft, else at the end with "..." after; control
// characters removed, "&" doubled so that it shows as itself, and for the first sixteen entries "&0 " to
// "&F " in front as accelerators.
std::string ShortenHistoryCaption(std::string_view entry, int index, int maxLength, bool trimLeft);

std::vector<THistoryMenuItem> BuildHistoryMenuItems(const THistoryList& list, const THistoryMenuTexts& texts,
                                                    const THistoryMenuLimits& limits);

}  // namespace velmora::components

// The tab list: a popup menu of up to 20 tabs around the visible ones (the window menu: 10), with entries
// that page to the tabs before and after them.
#pragma once

#include <string>
#include <vector>

namespace velmora::components {

class TQvTabControl;

inline constexpr int kTabListPageSize = 20;
inline constexpr int kWindowMenuPageSize = 10;

struct TTabListEntry {
  enum class TKind { Tab, Previous, Next };
  TKind Kind = TKind::Tab;
  // The tab an entry of kind Tab selects; for the paging entries the first tab of the page they open.
  int TabIndex = -1;
  // The menu text: an accelerator ("&1" ... "&9", "&0", "&A" ... "&Z", else two blanks), a blank and the
  // caption, whose own "&" are doubled so that they show.
  std::string Caption;
  std::string ShortCutText;
  std::string Hint;
  int ImageIndex = -1;
  bool Enabled = true;
  bool Checked = false;  // the active tab

  bool operator==(const TTabListEntry&) const = default;
};

struct TTabList {
  int First = 0;  // the first listed tab
  std::vector<TTabListEntry> Entries;
};

// The list of PageSize tabs from First, or centred on the visible tabs for -1, shifted to stay within the
// tabs.
TTabList BuildTabList(const TQvTabControl& control, int pageSize, int first = -1);

}  // namespace velmora::components

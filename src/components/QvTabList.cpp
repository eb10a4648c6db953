// Building the tab list popup and the tabs of the window menu.
#include "components/QvTabList.h"

#include <algorithm>

#include "components/QvTabControl.h"

namespace velmora::components {

namespace {

// "&1" ... "&9", "&0" for the first ten entries, "&A" ... "&Z" for the next 26, two blanks after that.
std::string Accelerator(int position) {
  if (position < 9)
    return "&" + std::to_string(position + 1);
  if (position == 9)
    return "&0";
  // Positions 10 to 35 take letters: position 12 gives 'A' + 2, so "&C".
  if (position < 36)
    return std::string("&") + static_cast<char>('A' + position - 10);
  return "  ";
}

std::string EscapeAmpersands(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  // Each "&" is written twice, so "R&D" becomes "R&&D" and the menu shows the "&" rather than
  // taking it as an accelerator.
  for (const char c : text) {
    escaped += c;
    if (c == '&')
      escaped += '&';
  }
  return escaped;
}

// Alt+1 ... Alt+9 and Alt+0 belong to tabs 0 to 9, wherever the list starts.
std::string ShortCutText(const TQvTabControl& control, int tabIndex) {
  // Tab 9 gives (9 + 1) % 10, so "Alt+0"; from tab 10 on, or without the Alt option, the tab's own
  // shortcut is shown.
  if (control.ShortCutAltN() && tabIndex < 10)
    return "Alt+" + std::to_string((tabIndex + 1) % 10);
  return platform::ShortCutToText(control.Tabs(tabIndex)->ShortCut());
}

}  // namespace

TTabList BuildTabList(const TQvTabControl& control, int pageSize, int first) {
  const int count = control.TabCount();
  // A page size of zero or less is taken as one, so a page lists at least one tab when there are
  // tabs.
  pageSize = std::max(pageSize, 1);
  if (first < 0)
    first = (control.FirstVisible() + control.LastVisible()) / 2 - pageSize / 2;
  // Clamping keeps the page full where it can: 30 tabs, a page of 20 and first 25 give 10; with
  // fewer tabs than a page, the page starts at 0.
  first = std::clamp(first, 0, std::max(count - pageSize, 0));
  const int end = std::min(first + pageSize, count);

  TTabList list;
  list.First = first;
  if (first > 0) {
    list.Entries.push_back({TTabListEntry::TKind::Previous,
                            std::max(first - pageSize, 0),
                            control.MenuPrevCaption(),
                            {},
                            control.MenuPrevHint(),
                            control.MenuPrevImageIndex(),
                            true,
                            false});
  }
  for (int i = first; i < end; ++i) {
    const TQvTab* tab = control.Tabs(i);
    list.Entries.push_back({TTabListEntry::TKind::Tab, i,
                            Accelerator(i - first) + " " + EscapeAmpersands(tab->Caption()),
                            ShortCutText(control, i), tab->Hint(), tab->ImageIndex(), tab->Enabled(),
                            i == control.ActiveIndex()});
  }
  if (end < count) {
    // The next page is also clamped so that it is full, so it may overlap this one: 30 tabs listed
    // from 0 with a page of 20 give 10, not 20.
    list.Entries.push_back({TTabListEntry::TKind::Next,
                            std::min(first + pageSize, std::max(count - pageSize, 0)),
                            control.MenuNextCaption(),
                            {},
                            control.MenuNextHint(),
                            control.MenuNextImageIndex(),
                            true,
                            false});
  }
  return list;
}

}  // namespace velmora::components

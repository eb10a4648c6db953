/*
 * Plays a tray icon. A right click opens the kept menu, and ChooseMenuItem fires an enabled leaf
 * by id and closes the menu. The shown tooltip follows ToolTip only while the icon is active.
 */
#include "platform/fake/FakeTrayIcon.h"

namespace velmora::platform {

namespace {

const TTrayMenuItem* FindItem(const std::vector<TTrayMenuItem>& items, int id) {
  for (const TTrayMenuItem& item : items) {
    // Only leaves match, so separators and submenu headers are skipped, though a header's children
    // are still searched depth first.
    if (!item.Separator && item.Children.empty() && item.Id == id)
      return &item;
    if (const TTrayMenuItem* inner = FindItem(item.Children, id))
      return inner;
  }
  return nullptr;
}

}  // namespace

bool TFakeTrayIcon::SetActive(bool active) {
  if (active && !FTrayAvailable)
    return false;
  FActive = active;
  FShownToolTip = active ? ToolTip() : std::string();
  return true;
}

void TFakeTrayIcon::SetTrayAvailable(bool available) {
  FTrayAvailable = available;
  if (!available)
    FActive = false;
}

void TFakeTrayIcon::ToolTipChanged() {
  if (FActive)
    FShownToolTip = ToolTip();
}

void TFakeTrayIcon::RightClick(int x, int y) {
  if (!FMenu.empty()) {
    // The about-to-show handler may replace or empty the menu, so whether it opens is judged
    // afterwards.
    FireMenuAboutToShow();
    FMenuOpen = !FMenu.empty();
  }
  FireRightClick(x, y);
}

bool TFakeTrayIcon::ChooseMenuItem(int id) {
  if (!FMenuOpen)
    return false;
  const TTrayMenuItem* item = FindItem(FMenu, id);
  if (item == nullptr || !item->Enabled)
    return false;
  FMenuOpen = false;
  FireMenuItem(id);
  return true;
}

}  // namespace velmora::platform

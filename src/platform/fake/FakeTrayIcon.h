// A tray icon for tests: a switch says whether a tray host exists, the shown state, icon and menu are
// kept, and the test plays the user's clicks.
#pragma once

#include <string>
#include <vector>

#include "platform/TrayIcon.h"

namespace velmora::platform {

class TFakeTrayIcon final : public TTrayIcon {
 public:
  bool IsTrayAvailable() const override { return FTrayAvailable; }
  bool SetActive(bool active) override;
  bool IsActive() const override { return FActive; }
  void SetIcon(const std::string& icon) override { FIcon = icon; }
  void SetMenu(std::vector<TTrayMenuItem> items) override { FMenu = std::move(items); }

  // For testing.
  void SetTrayAvailable(bool available);  // a tray host going away removes a shown icon
  const std::string& Icon() const { return FIcon; }
  const std::vector<TTrayMenuItem>& Menu() const { return FMenu; }
  // What the tray shows as tooltip: the text as last pushed to a shown icon.
  const std::string& ShownToolTip() const { return FShownToolTip; }
  void Click() const { FireClick(); }
  void DoubleClick() const { FireDoubleClick(); }
  // Opens the menu (when there is one) as a right click does, then reports the click.
  void RightClick(int x, int y);
  bool MenuOpen() const { return FMenuOpen; }
  // Chooses the enabled item Id of the open menu (submenus included) and closes the menu; false when there is
  // no such item.
  bool ChooseMenuItem(int id);

 protected:
  void ToolTipChanged() override;

 private:
  bool FTrayAvailable = true;
  bool FActive = false;
  bool FMenuOpen = false;
  std::string FIcon;
  std::string FShownToolTip;
  std::vector<TTrayMenuItem> FMenu;
};

}  // namespace velmora::platform

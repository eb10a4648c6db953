// The program's icon in the notification area (system tray): tooltip, clicks and a popup menu. The icon is
// the program's presence while its windows are hidden, so a desktop without a tray host is reported and the
// caller shows its main window instead.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::platform {

// The longest tooltip the tray shows, in characters.
inline constexpr size_t kTrayToolTipCharacters = 62;

// Text cut to its first kTrayToolTipCharacters characters, never inside a UTF-8 sequence (a byte that starts
// no valid sequence counts as one character).
std::string CutTrayToolTip(std::string_view text);

struct TTrayMenuItem {
  int Id = 0;           // passed to the menu handler; 0 for separators and submenus
  std::string Caption;  // "&" marks the mnemonic
  bool Enabled = true;
  bool Checked = false;
  bool Default = false;  // shown in bold: what a click on the icon does
  bool Separator = false;
  std::vector<TTrayMenuItem> Children;  // a submenu when not empty

  static TTrayMenuItem MakeSeparator() {
    TTrayMenuItem item;
    item.Separator = true;
    return item;
  }
};

class TTrayIcon {
 public:
  TTrayIcon() = default;
  virtual ~TTrayIcon() = default;        // a shown icon is removed from the tray
  TTrayIcon(const TTrayIcon&) = delete;  // stands for one icon in the tray
  TTrayIcon& operator=(const TTrayIcon&) = delete;

  // Whether a tray host runs on this desktop now (it may come and go).
  virtual bool IsTrayAvailable() const = 0;

  // Shows (true) or removes (false) the icon. Showing without a tray host shows nothing and returns false,
  // so the caller can show its window instead; removing always succeeds.
  virtual bool SetActive(bool active) = 0;
  virtual bool IsActive() const = 0;

  // The icon image: an image file, a Qt resource path or a theme icon name; one that cannot be loaded
  // gives a plain built-in image, never an empty icon.
  virtual void SetIcon(const std::string& icon) = 0;

  // Stores the text cut by CutTrayToolTip and updates a shown icon.
  void SetToolTip(std::string_view text) {
    FToolTip = CutTrayToolTip(text);
    ToolTipChanged();
  }
  const std::string& ToolTip() const { return FToolTip; }

  // The popup menu opened by a right click; an empty list means no menu.
  virtual void SetMenu(std::vector<TTrayMenuItem> items) = 0;

  // Handlers: a left click, a double click, a right click (after the menu opened; screen position of the
  // pointer), the menu about to open (the place to refill a submenu with SetMenu), and a menu item chosen.
  void SetOnClick(std::function<void()> handler) { FOnClick = std::move(handler); }
  void SetOnDoubleClick(std::function<void()> handler) { FOnDoubleClick = std::move(handler); }
  void SetOnRightClick(std::function<void(int x, int y)> handler) { FOnRightClick = std::move(handler); }
  void SetOnMenuAboutToShow(std::function<void()> handler) { FOnMenuAboutToShow = std::move(handler); }
  void SetOnMenuItem(std::function<void(int id)> handler) { FOnMenuItem = std::move(handler); }

 protected:
  virtual void ToolTipChanged() = 0;

  // Backends report events through these; an unset handler is skipped.
  void FireClick() const {
    if (FOnClick)
      FOnClick();
  }
  void FireDoubleClick() const {
    if (FOnDoubleClick)
      FOnDoubleClick();
  }
  void FireRightClick(int x, int y) const {
    if (FOnRightClick)
      FOnRightClick(x, y);
  }
  void FireMenuAboutToShow() const {
    if (FOnMenuAboutToShow)
      FOnMenuAboutToShow();
  }
  void FireMenuItem(int id) const {
    if (FOnMenuItem)
      FOnMenuItem(id);
  }

 private:
  std::string FToolTip;
  std::function<void()> FOnClick, FOnDoubleClick, FOnMenuAboutToShow;
  std::function<void(int, int)> FOnRightClick;
  std::function<void(int)> FOnMenuItem;
};

}  // namespace velmora::platform

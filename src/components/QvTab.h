// One tab of a tab strip: its caption, hint, image, enabled state, shortcut and colours, and the layout the
// strip gave it.
#pragma once

#include <functional>
#include <string>

#include "components/QvTabColors.h"
#include "platform/ShortCut.h"

namespace velmora::components {

class TQvTabControl;

// Where the strip placed a tab, in strip coordinates before scrolling.
struct TTabLayout {
  int Left = 0;
  int Width = 0;
  int ImageLeft = 7;
  int ImageTop = -1;  // -1 without an image
  int TextLeft = 7;
  // The caption as drawn: shortened with "…" when the tab would be wider than the strip allows.
  std::string ShownCaption;
  bool Elided = false;

  int Right() const { return Left + Width; }
};

class TQvTab {
 public:
  TQvTab();
  virtual ~TQvTab();
  TQvTab(const TQvTab&) = delete;  // a tab is owned by one strip, which keeps pointers to it
  TQvTab& operator=(const TQvTab&) = delete;

  // The strip that holds the tab; none before it is added.
  TQvTabControl* TabControl() const { return FTabControl; }
  bool Active() const;
  // The tab's place in its strip; -1 outside one. Setting it moves the tab (MoveTab).
  int Index() const;
  void SetIndex(int index);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption);
  // Short and long part separated by "|": the short part is the tooltip, the long part the status bar text.
  const std::string& Hint() const { return FHint; }
  void SetHint(std::string hint) { FHint = std::move(hint); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int imageIndex);
  platform::TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(platform::TShortCut shortCut) { FShortCut = shortCut; }

  // The tab's own colours; while their DefaultColors is set the tab is drawn in its strip's colours.
  TQvTabColors& Colors() { return FColors; }
  const TQvTabColors& Colors() const { return FColors; }

  void SetOnActivate(std::function<void()> handler) { FOnActivate = std::move(handler); }
  void SetOnDeactivate(std::function<void()> handler) { FOnDeactivate = std::move(handler); }

  const TTabLayout& Layout() const { return FLayout; }

 private:
  friend class TQvTabControl;

  TQvTabControl* FTabControl = nullptr;
  std::string FCaption;
  std::string FHint;
  bool FEnabled = true;
  int FImageIndex = -1;
  platform::TShortCut FShortCut = 0;
  TQvTabColors FColors;
  std::function<void()> FOnActivate;
  std::function<void()> FOnDeactivate;
  TTabLayout FLayout;
};

}  // namespace velmora::components

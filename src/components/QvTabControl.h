// A strip of tabs that scrolls when they do not fit, with three buttons at its right end (scroll left, scroll
// right, list of all tabs), tabs the user reorders by dragging, Ctrl+Tab and Alt+digit shortcuts, and colours
// per strip and per tab. This is the model: it lays the tabs out, answers what lies under a point, decides
// what a click, a drag or a key does, and asks its host (the widget) to paint and to open popups.
//
// The strip runs along the top of the control (or the bottom), StripHeight pixels high. Tabs lie side by side
// from x = 0 in list order; ScrollOffset pixels of them are scrolled out to the left. When they do not fit,
// the visible width ends before the three buttons.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "components/QvTab.h"
#include "components/QvTabColors.h"
#include "components/QvTabPorts.h"
#include "platform/RepeatTimer.h"

namespace velmora::components {

// Hit codes of a point on the strip besides a tab's index.
inline constexpr int kHitNothing = -1;
inline constexpr int kHitScrollLeft = -2;
inline constexpr int kHitScrollRight = -3;
inline constexpr int kHitTabList = -4;

enum class TTabPosition { Top, Bottom };
enum class TMouseButton { Left, Right, Middle };

// A rectangle in the control's coordinates; Right and Bottom lie just outside it.
struct TTabRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TTabRect&) const = default;
};

// The repeat timings of the pressed scroll buttons and of scrolling while a tab is dragged to an edge.
inline constexpr int kRepeatDelayMs = 400;
inline constexpr int kButtonRepeatMs = 40;
inline constexpr int kDragRepeatMs = 100;
// How far one step of a scroll button scrolls.
inline constexpr int kScrollStep = 20;
// The side of the three buttons, and the part of the right end that their hit test covers.
inline constexpr int kButtonSize = 17;
inline constexpr int kButtonsWidth = 49;

class TQvTabControl {
 public:
  // Measurer and Timer are not owned and must outlive the control, as must a host given to SetHost.
  TQvTabControl(const TTabMeasurer& measurer, platform::TRepeatTimer& timer);
  virtual ~TQvTabControl();
  TQvTabControl(const TQvTabControl&) = delete;  // tabs point back at their control
  TQvTabControl& operator=(const TQvTabControl&) = delete;

  void SetHost(TQvTabControlHost* host) { FHost = host ? host : &FNoHost; }

  // ---- Tabs (list order is the index) ----
  int TabCount() const { return static_cast<int>(FTabs.size()); }
  // The tab at Index; none outside the list.
  TQvTab* Tabs(int index) const;
  int IndexOf(const TQvTab* tab) const;
  // Adds Tab at Index (at the end for -1 or past the end).
  TQvTab* InsertTab(std::unique_ptr<TQvTab> tab, int index = -1);
  TQvTab* AddTab(std::string caption, int index = -1);
  // Takes a tab out; removing the active tab selects none, without change events. None for a foreign tab.
  std::unique_ptr<TQvTab> ExtractTab(TQvTab* tab);
  void DeleteTab(TQvTab* tab) { ExtractTab(tab); }
  // Moves a tab to Index (clamped to the list). A tab of another control is taken from it and inserted here.
  void MoveTab(TQvTab* tab, int index);

  // ---- The active tab ----
  int ActiveIndex() const { return FActiveIndex; }
  TQvTab* ActiveTab() const { return Tabs(FActiveIndex); }
  // Selects Tab with the change events, or none for null. Throws std::invalid_argument for a tab of another
  // control.
  void SetActiveTab(TQvTab* tab);
  // Makes tab I (clamped to the last one; -1 for none) active without OnChanging and OnChange; the tabs'
  // OnDeactivate and OnActivate still fire. A disabled tab is not selected.
  virtual void SetActiveIndexSilently(int index);
  // Selects tab I (clamped as above) with the change events. Returns whether the active tab changed; a
  // disabled tab, a veto of OnChanging or the tab already active leave it and fire nothing.
  bool SelectIndex(int index);
  // The next (previous) enabled tab after (before) the active one, wrapping at the ends; none when no other
  // tab is enabled. Each looks at every tab at most once.
  bool SelectNextTab();
  bool SelectPrevTab();

  // ---- Captions ----
  // The index of the last tab captioned exactly Caption; -1 when none is.
  int IndexOfCaption(std::string_view caption) const;
  // Each tab's caption with the tab, in list order.
  std::vector<std::pair<std::string, TQvTab*>> FillCaptions() const;
  // Caption when no tab has it, else Caption followed by " (2)", " (3)", ... whichever comes first unused.
  std::string UniqueCaption(std::string_view caption) const;

  // ---- Keys ----
  // A key the owning window sees before its controls: Ctrl+Tab, Ctrl+Shift+Tab, a tab's ShortCut, and with
  // ShortCutAltN Alt+1 ... Alt+9, Alt+0 for tabs 0 to 9 (used up even without such an enabled tab). Returns
  // whether the key was used.
  bool HandleShortCut(platform::TShortCut key);
  // A key pressed while the strip itself has the focus: Left and Right move to the nearest enabled tab,
  // Home and End to the first and last one, Down opens the tab list, Shift+F10 the active tab's popup menu.
  bool HandleStripKey(platform::TShortCut key);

  // ---- Geometry ----
  void SetClientSize(int width, int height);
  int ClientWidth() const { return FWidth; }
  int ClientHeight() const { return FHeight; }
  int StripHeight() const { return FStripHeight; }
  int TotalWidth() const { return FTotalWidth; }
  int VisibleWidth() const { return FVisibleWidth; }
  int ScrollOffset() const { return FScrollOffset; }
  int FirstVisible() const { return FFirstVisible; }
  int LastVisible() const { return FLastVisible; }
  bool Overflow() const { return FVisibleWidth < FTotalWidth; }
  bool CanScrollLeft() const { return FScrollOffset > 0; }
  bool CanScrollRight() const { return FScrollOffset < FTotalWidth - FVisibleWidth; }
  // Scrolls by Delta pixels within the tabs.
  void ScrollBy(int delta);
  // The font or the image list changed: the tabs are measured again.
  void FontChanged() { Relayout(); }
  // The part of the control the strip takes, and the part left for the pages.
  TTabRect StripRect() const;
  TTabRect ClientAreaRect() const;
  // Where tab I is drawn (scrolled, the active one taller and open towards the pages); only tabs of the
  // visible range are drawn, clipped to the visible width.
  TTabRect TabRect(int index) const;
  // Where the caption and image of tab I start.
  std::pair<int, int> CaptionOrigin(int index) const;
  std::pair<int, int> ImageOrigin(int index) const;
  // The button with this hit code; drawn only on Overflow.
  TTabRect ButtonRect(int hitCode) const;
  bool ButtonEnabled(int hitCode) const;
  bool ButtonPressed(int hitCode) const;
  // The row of the base line under (above) the tabs.
  int BaseLineY() const;
  // What lies at (X, Y): a tab index or a hit code.
  int TabAtPos(int x, int y) const;
  // The state tab I is drawn in: disabled before hot before active.
  TTabState StateOf(int index) const;
  // The colours tab I is drawn in: its own, or the control's while its own are the defaults.
  const TQvTabColors& ColorsOf(int index) const;
  // The tooltip at (X, Y): a tab's short hint, else its whole caption when it is shortened; the buttons name
  // what they do.
  std::string ToolTipAt(int x, int y) const;

  // ---- Mouse ----
  void MouseDown(TMouseButton button, int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(TMouseButton button, int x, int y);
  void MouseLeave();
  int HotIndex() const { return FHotIndex; }
  int PressedButton() const { return FPressedButton; }
  int DragIndex() const { return FDragIndex; }
  // The hint for the point under the mouse: a tab's Hint or HintDefault, HintNoTab elsewhere.
  const std::string& CurrentHint() const { return FCurrentHint; }

  // ---- Tab list ----
  // Opens the popup of up to 20 tabs around the visible ones.
  void ShowTabList();
  // The entry chosen in a tab list: a tab is selected, the paging entries reopen the list one page on.
  void ChooseTabListEntry(const TTabList& list, int entryIndex);
  // Opens the active tab's popup menu under it (the keyboard's context-menu key).
  void ShowActiveTabPopupMenu();

  // ---- Properties ----
  TQvTabColors& Colors() { return FColors; }
  const TQvTabColors& Colors() const { return FColors; }
  // The system colours (a palette) of the control and of every tab; Table must outlive the control.
  void SetSystemColors(const TSystemColorTable& table);
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor color);
  bool HotTracking() const { return FHotTracking; }
  void SetHotTracking(bool value);
  const std::string& HintDefault() const { return FHintDefault; }
  void SetHintDefault(std::string hint) { FHintDefault = std::move(hint); }
  const std::string& HintNoTab() const { return FHintNoTab; }
  void SetHintNoTab(std::string hint) { FHintNoTab = std::move(hint); }
  const TTabImages& Images() const { return FImages; }
  void SetImages(const TTabImages& images);
  bool MoveableTabs() const { return FMoveableTabs; }
  void SetMoveableTabs(bool value) { FMoveableTabs = value; }
  int TabSpaceVer() const { return FTabSpaceVer; }
  void SetTabSpaceVer(int value);
  const std::string& MenuNextCaption() const { return FMenuNextCaption; }
  void SetMenuNextCaption(std::string caption) { FMenuNextCaption = std::move(caption); }
  const std::string& MenuNextHint() const { return FMenuNextHint; }
  void SetMenuNextHint(std::string hint) { FMenuNextHint = std::move(hint); }
  const std::string& MenuPrevCaption() const { return FMenuPrevCaption; }
  void SetMenuPrevCaption(std::string caption) { FMenuPrevCaption = std::move(caption); }
  const std::string& MenuPrevHint() const { return FMenuPrevHint; }
  void SetMenuPrevHint(std::string hint) { FMenuPrevHint = std::move(hint); }
  int MenuNextImageIndex() const { return FMenuNextImageIndex; }
  void SetMenuNextImageIndex(int index) { FMenuNextImageIndex = index; }
  int MenuPrevImageIndex() const { return FMenuPrevImageIndex; }
  void SetMenuPrevImageIndex(int index) { FMenuPrevImageIndex = index; }
  int MinimalTabWidth() const { return FMinimalTabWidth; }
  void SetMinimalTabWidth(int width);
  // The widest a tab grows; a longer caption is shortened with "…". 0 for no limit.
  int MaximalTabWidth() const { return FMaximalTabWidth; }
  void SetMaximalTabWidth(int width);
  bool RightClickActivate() const { return FRightClickActivate; }
  void SetRightClickActivate(bool value) { FRightClickActivate = value; }
  bool ShortCutAltN() const { return FShortCutAltN; }
  void SetShortCutAltN(bool value) { FShortCutAltN = value; }
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool value);
  TTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TTabPosition position);

  // ---- Events ----
  // Before the active tab changes by SelectIndex: NewTab is the tab to come (null for none); clearing
  // AllowChange keeps the active tab.
  std::function<void(TQvTab* newTab, bool& allowChange)> OnChanging;
  // After the active tab changed by SelectIndex.
  std::function<void(int oldIndex)> OnChange;
  // After a tab was added, removed or moved, or its caption, image or enabled state changed.
  std::function<void()> OnTabListChanged;

 protected:
  // The index SelectIndex and SetActiveIndexSilently would make active for I: clamped to -1 ... last;
  // none when that tab is disabled.
  std::optional<int> ActivatableIndex(int index) const;
  // Makes I active (it is activatable), scrolls it into view and fires the tabs' events.
  void ActivateIndex(int index);

 private:
  friend class TQvTab;

  void TabChanged(TQvTab& tab, bool layoutChanged);
  void TabDisabled(TQvTab& tab);
  void Relayout();
  void LayoutTab(TQvTab& tab, int left) const;
  void UpdateVisibleRange();
  void ScrollIntoView(int index);
  void TabListChanged();
  void Repaint() { FHost->Repaint(); }
  void MoveIndex(int from, int to);
  void SetHot(int hit);
  void UpdateHint(int hit);
  void StopRepeat();
  void ButtonTick();
  void DragMove(int x, int y);
  void DragTick();
  bool SelectStep(int start, int step, bool wrap);

  const TTabMeasurer& FMeasurer;
  platform::TRepeatTimer& FTimer;
  TQvTabControlHost FNoHost;
  TQvTabControlHost* FHost = &FNoHost;
  std::vector<std::unique_ptr<TQvTab>> FTabs;
  TQvTabColors FColors;
  const TSystemColorTable* FSystemColors = &ClassicSystemColors();
  bool FDestroying = false;

  int FActiveIndex = -1;
  int FHotIndex = kHitNothing;
  int FPopupIndex = -1;  // the tab drawn hot while its popup menu is open
  int FWidth = 0;
  int FHeight = 0;
  int FStripHeight = 17;
  int FTotalWidth = 0;
  int FVisibleWidth = 0;  // invariant: FScrollOffset stays within 0 ... max(0, FTotalWidth - FVisibleWidth)
  int FScrollOffset = 0;
  int FFirstVisible = 0;
  int FLastVisible = 0;
  int FPressedButton = kHitNothing;
  int FDragIndex = -1;
  int FDragX = 0;
  int FAutoScrollDirection = 0;  // -1 left, 1 right while a dragged tab is held at an edge
  int FMouseX = -1;
  int FMouseY = -1;
  std::string FCurrentHint;
  int FTabListFirst = -1;  // the first tab of the list being paged through; -1 to centre it again

  TColor FBackColor = clBtnShadow;
  bool FHotTracking = true;
  std::string FHintDefault;
  std::string FHintNoTab;
  TTabImages FImages;
  bool FMoveableTabs = true;
  int FTabSpaceVer = 3;
  std::string FMenuNextCaption = "&Show following tabs";
  std::string FMenuNextHint = "|Show the tabs that follow the ones on this list";
  std::string FMenuPrevCaption = "Show &preceding tabs";
  std::string FMenuPrevHint = "|Show the tabs that precede the ones on this list";
  int FMenuNextImageIndex = -1;
  int FMenuPrevImageIndex = -1;
  int FMinimalTabWidth = 0;
  int FMaximalTabWidth = 0;
  bool FRightClickActivate = false;
  bool FShortCutAltN = true;
  bool FShowCaptions = true;
  TTabPosition FTabPosition = TTabPosition::Top;
};

}  // namespace velmora::components

// The mouse on the strip: selecting, the scroll buttons with their auto-repeat, dragging tabs into a new
// order (scrolling when the dragged tab is held at an edge), hot tracking and hints, and the tab list.
#include <algorithm>

#include "components/QvTabControl.h"
#include "components/QvTabList.h"

namespace velmora::components {

void TQvTabControl::MouseDown(TMouseButton button, int x, int y) {
  FMouseX = x;
  FMouseY = y;
  const int hit = TabAtPos(x, y);
  if (hit >= 0) {
    const bool selects =
        button == TMouseButton::Left || (button == TMouseButton::Right && FRightClickActivate);
    if (selects && hit != FActiveIndex)
      SelectIndex(hit);
    // Only the tab the press made active is dragged: a disabled tab, or a switch a handler refused, stays
    // where it is.
    if (button == TMouseButton::Left && FMoveableTabs && hit == FActiveIndex) {
      FDragIndex = hit;
      FDragX = x;
    }
    if (button == TMouseButton::Right && Tabs(hit)) {
      FPopupIndex = hit;
      Repaint();
      const TTabRect rect = TabRect(hit);
      FHost->ShowTabPopupMenu(hit, rect.Left, FTabPosition == TTabPosition::Top ? rect.Bottom : rect.Top);
      FPopupIndex = -1;
      Repaint();
    }
    return;
  }
  if (button == TMouseButton::Left && (hit == kHitScrollLeft || hit == kHitScrollRight)) {
    ScrollBy(hit == kHitScrollLeft ? -kScrollStep : kScrollStep);
    FPressedButton = hit;
    FTimer.Start(kRepeatDelayMs, [this] { ButtonTick(); });
    Repaint();
  } else if (button == TMouseButton::Left && hit == kHitTabList) {
    FPressedButton = hit;
    Repaint();
  } else if (button == TMouseButton::Right) {
    FHost->ShowControlPopupMenu(x, y);
  }
}

void TQvTabControl::ButtonTick() {
  // While the button is held but the mouse is off it, nothing scrolls; coming back resumes.
  if (TabAtPos(FMouseX, FMouseY) == FPressedButton)
    ScrollBy(FPressedButton == kHitScrollLeft ? -kScrollStep : kScrollStep);
  if (FTimer.Interval() != kButtonRepeatMs)
    FTimer.Start(kButtonRepeatMs, [this] { ButtonTick(); });
}

void TQvTabControl::MouseMove(int x, int y) {
  const bool wasPressed = ButtonPressed(FPressedButton);
  FMouseX = x;
  FMouseY = y;
  if (FDragIndex >= 0) {
    DragMove(x, y);
    return;
  }
  const int hit = TabAtPos(x, y);
  UpdateHint(hit);
  if (FHotTracking)
    SetHot(hit);
  if (FPressedButton != kHitNothing && wasPressed != ButtonPressed(FPressedButton))
    Repaint();
}

void TQvTabControl::DragMove(int x, int y) {
  // Held near an edge with tabs hidden beyond it: the dragged tab travels there step by step.
  int direction = 0;
  if (x < FStripHeight && CanScrollLeft())
    direction = -1;
  else if (x >= FVisibleWidth - FStripHeight && CanScrollRight())
    direction = 1;
  if (direction != 0) {
    if (FAutoScrollDirection != direction) {
      FAutoScrollDirection = direction;
      FTimer.Start(kRepeatDelayMs, [this] { DragTick(); });
    }
    FDragX = x;
    return;
  }
  if (FAutoScrollDirection != 0)
    StopRepeat();
  // Over another tab, in the direction the mouse moves: the dragged tab takes its place. Tabs of other
  // widths then do not swap back and forth under a resting mouse.
  const int hit = TabAtPos(x, y);
  if (hit >= 0 && hit != FDragIndex && ((x > FDragX && hit > FDragIndex) || (x < FDragX && hit < FDragIndex)))
    MoveIndex(FDragIndex, hit);
  FDragX = x;
}

void TQvTabControl::DragTick() {
  const bool canGo = FAutoScrollDirection < 0 ? CanScrollLeft() : CanScrollRight();
  if (FDragIndex < 0 || FAutoScrollDirection == 0 || !canGo) {
    StopRepeat();
    return;
  }
  int target;
  if (FAutoScrollDirection < 0)
    target = FDragIndex > FFirstVisible ? FFirstVisible : FDragIndex - 1;
  else
    target = FDragIndex < FLastVisible ? FLastVisible : FDragIndex + 1;
  if (target < 0 || target >= TabCount()) {
    StopRepeat();
    return;
  }
  MoveIndex(FDragIndex, target);
  if (FTimer.Interval() != kDragRepeatMs)
    FTimer.Start(kDragRepeatMs, [this] { DragTick(); });
}

void TQvTabControl::StopRepeat() {
  FTimer.Stop();
  FAutoScrollDirection = 0;
}

void TQvTabControl::MouseUp(TMouseButton button, int x, int y) {
  FMouseX = x;
  FMouseY = y;
  if (button != TMouseButton::Left)
    return;
  const bool showList = FPressedButton == kHitTabList && TabAtPos(x, y) == kHitTabList;
  StopRepeat();
  FPressedButton = kHitNothing;
  FDragIndex = -1;
  Repaint();
  if (showList)
    ShowTabList();
}

void TQvTabControl::MouseLeave() {
  FMouseX = FMouseY = -1;
  SetHot(kHitNothing);
  if (FCurrentHint != FHintDefault) {
    FCurrentHint = FHintDefault;
    FHost->HintChanged(FCurrentHint);
  }
}

void TQvTabControl::SetHot(int hit) {
  if (FHotIndex == hit)
    return;
  FHotIndex = hit;
  Repaint();
}

void TQvTabControl::UpdateHint(int hit) {
  std::string hint = FHintNoTab;
  if (const TQvTab* tab = Tabs(hit))
    hint = tab->Hint().empty() ? FHintDefault : tab->Hint();
  if (hint == FCurrentHint)
    return;
  FCurrentHint = std::move(hint);
  FHost->HintChanged(FCurrentHint);
}

void TQvTabControl::ShowTabList() {
  if (TabCount() > 0)
    FHost->ShowTabList(BuildTabList(*this, kTabListPageSize, FTabListFirst));
  FTabListFirst = -1;
}

void TQvTabControl::ChooseTabListEntry(const TTabList& list, int entryIndex) {
  if (entryIndex < 0 || entryIndex >= static_cast<int>(list.Entries.size()))
    return;
  const TTabListEntry& entry = list.Entries[static_cast<size_t>(entryIndex)];
  if (entry.Kind == TTabListEntry::TKind::Tab) {
    SelectIndex(entry.TabIndex);
    return;
  }
  FTabListFirst = entry.TabIndex;
  ShowTabList();
}

void TQvTabControl::ShowActiveTabPopupMenu() {
  if (FActiveIndex < 0)
    return;
  const TTabRect rect = TabRect(FActiveIndex);
  FHost->ShowTabPopupMenu(FActiveIndex, rect.Left,
                          FTabPosition == TTabPosition::Top ? rect.Bottom : rect.Top);
}

}  // namespace velmora::components

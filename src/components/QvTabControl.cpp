// The tab list of the strip, the active tab, captions and shortcuts.
#include "components/QvTabControl.h"

#include <algorithm>
#include <stdexcept>

#include "platform/VirtualKeys.h"

namespace velmora::components {

namespace vk = platform::vk;
using platform::kShortCutAlt;
using platform::kShortCutCtrl;
using platform::kShortCutShift;

// The colour set repaints the strip on every change; Relayout then measures the font so the strip
// height and widths are valid before any tab is added.
TQvTabControl::TQvTabControl(const TTabMeasurer& measurer, platform::TRepeatTimer& timer)
    : FMeasurer(measurer), FTimer(timer) {
  FColors.SetOnChange([this] { Repaint(); });
  Relayout();
}

// Set first so no event handler runs while tabs are torn down, and the timer is stopped so no
// button or drag repeat continues once the control is gone.
TQvTabControl::~TQvTabControl() {
  FDestroying = true;
  FTimer.Stop();
  while (!FTabs.empty()) {
    // Each tab's back pointer is cleared before the tab is destroyed, so it no longer points at
    // the control being destroyed.
    FTabs.back()->FTabControl = nullptr;
    FTabs.pop_back();
  }
}

TQvTab* TQvTabControl::Tabs(int index) const {
  return index >= 0 && index < TabCount() ? FTabs[static_cast<size_t>(index)].get() : nullptr;
}

int TQvTabControl::IndexOf(const TQvTab* tab) const {
  for (int i = 0; i < TabCount(); ++i)
    if (FTabs[static_cast<size_t>(i)].get() == tab)
      return i;
  return -1;
}

TQvTab* TQvTabControl::InsertTab(std::unique_ptr<TQvTab> tab, int index) {
  if (!tab)
    return nullptr;
  if (index < 0 || index > TabCount())
    index = TabCount();
  TQvTab* raw = tab.get();
  raw->FTabControl = this;
  // The new tab takes the strip's palette and low-colour flag, so its default colours are derived
  // from the same system colours as the strip's.
  raw->FColors.SetSystemColors(*FSystemColors);
  raw->FColors.SetLowColorSystem(FColors.LowColorSystem());
  FTabs.insert(FTabs.begin() + index, std::move(tab));
  // Keeps the same tab active: with tab 2 active, inserting at 1 makes the old tab 3, so
  // FActiveIndex becomes 3. With none active (-1) nothing changes.
  if (FActiveIndex >= index)
    ++FActiveIndex;
  Relayout();
  TabListChanged();
  return raw;
}

TQvTab* TQvTabControl::AddTab(std::string caption, int index) {
  auto tab = std::make_unique<TQvTab>();
  tab->FCaption = std::move(caption);
  return InsertTab(std::move(tab), index);
}

std::unique_ptr<TQvTab> TQvTabControl::ExtractTab(TQvTab* tab) {
  const int index = IndexOf(tab);
  if (index < 0)
    return nullptr;
  // Deselecting happens while the tab is still in the list, so its OnDeactivate fires before it
  // leaves; no OnChanging or OnChange fires.
  if (index == FActiveIndex)
    SetActiveIndexSilently(-1);
  if (FDragIndex == index) {
    FDragIndex = -1;
    StopRepeat();
  } else if (FDragIndex > index) {
    --FDragIndex;
  }
  // Hit codes are negative, so a hot scroll or list button stays hot; only a hot tab at or after
  // the removed one loses its hot state.
  if (FHotIndex >= index)
    FHotIndex = kHitNothing;
  std::unique_ptr<TQvTab> taken = std::move(FTabs[static_cast<size_t>(index)]);
  FTabs.erase(FTabs.begin() + index);
  taken->FTabControl = nullptr;
  if (FActiveIndex > index)
    --FActiveIndex;
  Relayout();
  TabListChanged();
  return taken;
}

void TQvTabControl::MoveTab(TQvTab* tab, int index) {
  if (!tab)
    return;
  if (tab->FTabControl != this) {
    if (!tab->FTabControl)
      return;  // a tab owned by nobody here is not ours to adopt
    std::unique_ptr<TQvTab> taken = tab->FTabControl->ExtractTab(tab);
    InsertTab(std::move(taken), index);
    return;
  }
  // The tab belongs here, so the list holds at least one tab and the clamp range 0 ... TabCount()
  // - 1 is not empty. A foreign tab instead goes to InsertTab, where -1 or past the end appends.
  MoveIndex(IndexOf(tab), std::clamp(index, 0, TabCount() - 1));
}

void TQvTabControl::MoveIndex(int from, int to) {
  if (from == to)
    return;
  // The active and dragged tabs are remembered as pointers and found again after the reorder, so
  // both indexes follow their tabs to their new places.
  TQvTab* active = ActiveTab();
  TQvTab* dragged = Tabs(FDragIndex);
  std::unique_ptr<TQvTab> tab = std::move(FTabs[static_cast<size_t>(from)]);
  FTabs.erase(FTabs.begin() + from);
  FTabs.insert(FTabs.begin() + to, std::move(tab));
  FActiveIndex = IndexOf(active);
  FDragIndex = IndexOf(dragged);
  Relayout();
  TabListChanged();
}

std::optional<int> TQvTabControl::ActivatableIndex(int index) const {
  // With 5 tabs, 7 becomes 4 and -5 becomes -1; -1 (no tab) is always activatable.
  index = std::clamp(index, -1, TabCount() - 1);
  if (index >= 0 && !Tabs(index)->Enabled())
    return std::nullopt;
  return index;
}

void TQvTabControl::SetActiveIndexSilently(int index) {
  const std::optional<int> target = ActivatableIndex(index);
  if (target)
    ActivateIndex(*target);
}

void TQvTabControl::ActivateIndex(int index) {
  TQvTab* oldTab = ActiveTab();
  FActiveIndex = index;
  // The new tab is scrolled into view and repainted before any tab event fires, so handlers see
  // the finished layout.
  ScrollIntoView(index);
  UpdateVisibleRange();
  Repaint();
  TQvTab* newTab = ActiveTab();
  if (FDestroying || oldTab == newTab)
    return;
  if (oldTab && oldTab->FOnDeactivate)
    oldTab->FOnDeactivate();
  if (newTab && newTab->FOnActivate)
    newTab->FOnActivate();
}

void TQvTabControl::SetActiveTab(TQvTab* tab) {
  if (tab && tab->FTabControl != this)
    throw std::invalid_argument("TQvTabControl.SetActiveTab: Tab not part of this tab control");
  SelectIndex(tab ? IndexOf(tab) : -1);
}

bool TQvTabControl::SelectIndex(int index) {
  const std::optional<int> target = ActivatableIndex(index);
  if (!target || *target == FActiveIndex)
    return false;
  if (OnChanging) {
    bool allowChange = true;
    OnChanging(Tabs(*target), allowChange);
    // The handler may have changed the tabs; the target must still be selectable.
    if (!allowChange || *target >= TabCount())
      return false;
  }
  const int oldIndex = FActiveIndex;
  // SetActiveIndexSilently is virtual and the target may have been disabled by the handler, so the
  // result is checked instead of assumed.
  SetActiveIndexSilently(*target);
  if (FActiveIndex == oldIndex)
    return false;
  if (OnChange)
    OnChange(oldIndex);
  return true;
}

bool TQvTabControl::SelectStep(int start, int step, bool wrap) {
  const int count = TabCount();
  int index = start;
  // Each tab is looked at once at most, so a strip without an enabled tab ends.
  for (int looked = 0; looked < count; ++looked) {
    if (index < 0 || index >= count) {
      if (!wrap)
        return false;
      index = index < 0 ? count - 1 : 0;
    }
    // Reaching the active tab means no other enabled tab lies before it in this direction.
    // Example: 4 tabs, tab 1 active, tab 2 disabled: SelectNextTab starts at 2, skips it, and
    // selects 3.
    if (index == FActiveIndex)
      return false;
    if (Tabs(index)->Enabled())
      return SelectIndex(index);
    index += step;
  }
  return false;
}

bool TQvTabControl::SelectNextTab() {
  return SelectStep(FActiveIndex + 1, 1, true);
}

bool TQvTabControl::SelectPrevTab() {
  // With no tab or the first tab active, the search starts at the last tab, so it wraps backwards.
  return SelectStep(FActiveIndex <= 0 ? TabCount() - 1 : FActiveIndex - 1, -1, true);
}

int TQvTabControl::IndexOfCaption(std::string_view caption) const {
  // Searched from the end, so with duplicate captions the last one wins.
  for (int i = TabCount() - 1; i >= 0; --i)
    if (Tabs(i)->Caption() == caption)
      return i;
  return -1;
}

std::vector<std::pair<std::string, TQvTab*>> TQvTabControl::FillCaptions() const {
  std::vector<std::pair<std::string, TQvTab*>> captions;
  captions.reserve(FTabs.size());
  for (const auto& tab : FTabs)
    captions.emplace_back(tab->Caption(), tab.get());
  return captions;
}

std::string TQvTabControl::UniqueCaption(std::string_view caption) const {
  if (IndexOfCaption(caption) < 0)
    return std::string(caption);
  // Among TabCount() + 1 numbers from 2 one is free.
  for (int number = 2;; ++number) {
    std::string candidate = std::string(caption) + " (" + std::to_string(number) + ")";
    if (IndexOfCaption(candidate) < 0)
      return candidate;
  }
}

bool TQvTabControl::HandleShortCut(platform::TShortCut key) {
  if (TabCount() == 0)
    return false;
  if (key == (vk::Tab | kShortCutCtrl)) {
    SelectNextTab();
    // The key is used up even when no other tab can be selected.
    return true;
  }
  if (key == (vk::Tab | kShortCutCtrl | kShortCutShift)) {
    SelectPrevTab();
    return true;
  }
  // Searched from the last tab, so a later tab wins a duplicated shortcut; a disabled tab is
  // skipped and an earlier enabled tab with the same key takes it.
  for (int i = TabCount() - 1; i >= 0; --i) {
    TQvTab* tab = Tabs(i);
    if (tab->ShortCut() != 0 && tab->ShortCut() == key && tab->Enabled()) {
      SelectIndex(i);
      return true;
    }
  }
  if (FShortCutAltN && platform::ShortCutModifiers(key) == kShortCutAlt) {
    const int keyCode = platform::ShortCutKey(key);
    if (keyCode >= '0' && keyCode <= '9') {
      // Used even when there is no such tab or it is disabled: the key means a tab, and typing the digit
      // into the focused control instead would surprise.
      const int index = keyCode == '0' ? 9 : keyCode - '1';
      if (index < TabCount())
        SelectIndex(index);
      return true;
    }
  }
  return false;
}

bool TQvTabControl::HandleStripKey(platform::TShortCut key) {
  switch (key) {
    case vk::Left:
      // Without an active tab Left starts at the last tab. With any tab in the strip the key
      // counts as used even when no move was possible, so it never reaches another control.
      return SelectStep(FActiveIndex < 0 ? TabCount() - 1 : FActiveIndex - 1, -1, false) || TabCount() > 0;
    case vk::Right:
      return SelectStep(FActiveIndex + 1, 1, false) || TabCount() > 0;
    case vk::Home:
      // Home and End stop at the first enabled tab from their end, and do nothing when that search
      // meets the active tab first.
      SelectStep(0, 1, false);
      return TabCount() > 0;
    case vk::End:
      SelectStep(TabCount() - 1, -1, false);
      return TabCount() > 0;
    case vk::Down:
    case vk::Down | kShortCutAlt:
      ShowTabList();
      return true;
    case (vk::F1 + 9) | kShortCutShift:  // Shift+F10
      ShowActiveTabPopupMenu();
      return true;
    default:
      return HandleShortCut(key);
  }
}

void TQvTabControl::TabChanged(TQvTab& tab, bool layoutChanged) {
  (void)tab;
  // Only a change of size, caption or enabled state needs new widths and a new tab list; colours
  // and the like only repaint.
  if (layoutChanged) {
    Relayout();
    TabListChanged();
  }
  Repaint();
}

void TQvTabControl::TabDisabled(TQvTab& tab) {
  if (ActiveTab() == &tab)
    SetActiveIndexSilently(-1);
}

void TQvTabControl::TabListChanged() {
  // The next tab list opens centred on the visible tabs again, as the indexes it paged by may no
  // longer hold.
  FTabListFirst = -1;
  if (OnTabListChanged && !FDestroying)
    OnTabListChanged();
}

void TQvTabControl::SetSystemColors(const TSystemColorTable& table) {
  // Kept so tabs inserted later take the same table.
  FSystemColors = &table;
  FColors.SetSystemColors(table);
  for (const auto& tab : FTabs)
    tab->FColors.SetSystemColors(table);
}

void TQvTabControl::SetBackColor(TColor color) {
  FBackColor = color;
  Repaint();
}

void TQvTabControl::SetHotTracking(bool value) {
  FHotTracking = value;
  // Switching hot tracking off also clears a hot tab or button at once.
  if (!value)
    SetHot(kHitNothing);
}

void TQvTabControl::SetImages(const TTabImages& images) {
  FImages = images;
  Relayout();
}

void TQvTabControl::SetTabSpaceVer(int value) {
  // Negative spacing is stored as 0.
  FTabSpaceVer = std::max(value, 0);
  Relayout();
}

void TQvTabControl::SetMinimalTabWidth(int width) {
  FMinimalTabWidth = std::max(width, 0);
  Relayout();
}

void TQvTabControl::SetMaximalTabWidth(int width) {
  FMaximalTabWidth = std::max(width, 0);
  Relayout();
}

void TQvTabControl::SetShowCaptions(bool value) {
  FShowCaptions = value;
  Relayout();
}

void TQvTabControl::SetTabPosition(TTabPosition position) {
  FTabPosition = position;
  // The strip moves to the other edge, so the host must place the pages again.
  FHost->StripChanged();
  Repaint();
}

}  // namespace velmora::components

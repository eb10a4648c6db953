// Laying out the strip: tab widths from their captions and images, the visible range and the scroll offset,
// and the rectangles the widget draws in and hit-tests against.
#include <algorithm>
#include <cstdlib>

#include "components/HintText.h"
#include "components/QvTabControl.h"

namespace velmora::components {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// The byte offsets where the UTF-8 characters of Text start, and its end.
std::vector<size_t> CharacterStarts(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

// The longest start of Text that fits into Room pixels together with "…" (only "…" when none does).
std::string Elide(const TTabMeasurer& measurer, std::string_view text, int room) {
  const std::vector<size_t> starts = CharacterStarts(text);
  // Binary search for the most characters that fit; zero characters always "fit".
  size_t low = 0;
  // low and high count characters: 0 ... all of them.
  size_t high = starts.size() - 1;
  while (low < high) {
    // Rounded up so that low = middle always moves on. With 5 characters: middle 3 fits (low 3),
    // middle 4 does not (high 3), and the result keeps 3 characters.
    const size_t middle = (low + high + 1) / 2;
    std::string candidate(text.substr(0, starts[middle]));
    candidate += kEllipsis;
    if (measurer.TextWidth(candidate) <= room)
      low = middle;
    else
      high = middle - 1;
  }
  std::string shown(text.substr(0, starts[low]));
  // Blanks before the ellipsis would make it look detached.
  while (!shown.empty() && shown.back() == ' ')
    shown.pop_back();
  // When even the ellipsis alone is wider than Room, it is still returned.
  return shown + std::string(kEllipsis);
}

}  // namespace

void TQvTabControl::LayoutTab(TQvTab& tab, int left) const {
  TTabLayout& layout = tab.FLayout;
  layout.Left = left;
  layout.ImageLeft = 7;
  // An index outside the image list counts as no image.
  const bool hasImage = tab.ImageIndex() >= 0 && tab.ImageIndex() < FImages.Count;
  if (hasImage) {
    // Centred in the strip height less the vertical spacing, the part an inactive tab occupies.
    layout.ImageTop = (FStripHeight - FTabSpaceVer - FImages.Height) / 2;
    layout.TextLeft = FImages.Width + 7 + 7;
  } else {
    layout.ImageTop = -1;
    layout.TextLeft = 7;
  }
  layout.ShownCaption = tab.Caption();
  layout.Elided = false;
  if (FShowCaptions) {
    int captionWidth = FMeasurer.TextWidth(tab.Caption());
    // Example without an image: MaximalTabWidth 100 gives room 100 - 7 - 8 = 85, so a 120-pixel
    // caption is shortened to at most 85 pixels and the tab to at most 100.
    const int room = FMaximalTabWidth - layout.TextLeft - 8;
    if (FMaximalTabWidth > 0 && captionWidth > room) {
      // A negative room shortens the caption to the ellipsis alone.
      layout.ShownCaption = Elide(FMeasurer, tab.Caption(), std::max(room, 0));
      layout.Elided = true;
      captionWidth = FMeasurer.TextWidth(layout.ShownCaption);
    }
    layout.Width = captionWidth + layout.TextLeft + 8;
  } else {
    layout.Width = layout.TextLeft + 1;
  }
  // Applied last, so a minimal width above the maximal width wins.
  layout.Width = std::max(layout.Width, FMinimalTabWidth);
}

void TQvTabControl::Relayout() {
  // Example: a font height of 13 and spacing 3 give 13 + 3 + 11 = 27 pixels; anything up to 16
  // becomes 17.
  const int height = std::abs(FMeasurer.FontHeight()) + FTabSpaceVer + 11;
  const int oldHeight = FStripHeight;
  FStripHeight = height <= 16 ? 17 : height;
  if (FStripHeight != oldHeight)
    FHost->StripChanged();
  int left = 0;
  for (const auto& tab : FTabs) {
    LayoutTab(*tab, left);
    left += tab->FLayout.Width;
  }
  FTotalWidth = left;
  if (FTotalWidth < FWidth)
    FVisibleWidth = FWidth;
  else
    FVisibleWidth = std::max(FWidth - (FStripHeight - 17) / 2 - 51, 0);
  // Keeps the active tab in view after a resize or a width change.
  ScrollIntoView(FActiveIndex);
  UpdateVisibleRange();
  Repaint();
}

void TQvTabControl::SetClientSize(int width, int height) {
  FWidth = std::max(width, 0);
  FHeight = std::max(height, 0);
  Relayout();
}

void TQvTabControl::ScrollIntoView(int index) {
  if (const TQvTab* tab = Tabs(index)) {
    const TTabLayout& layout = tab->FLayout;
    if (layout.Left < FScrollOffset)
      FScrollOffset = layout.Left;
    else if (layout.Right() - FScrollOffset > FVisibleWidth)
      // A tab wider than the visible part shows its start.
      FScrollOffset = std::min(layout.Right() - FVisibleWidth, layout.Left);
  }
  // Also runs for no tab (-1), so any offset is pulled back into range after the widths shrink.
  FScrollOffset = std::clamp(FScrollOffset, 0, std::max(FTotalWidth - FVisibleWidth, 0));
}

void TQvTabControl::UpdateVisibleRange() {
  // The first tab whose right edge lies past the scroll offset, and the last that starts before the end
  // of the visible width.
  FFirstVisible = 0;
  // With no tabs both ends stay 0, so loops over the range must also stop at TabCount().
  while (FFirstVisible < TabCount() - 1 && Tabs(FFirstVisible)->FLayout.Right() <= FScrollOffset)
    ++FFirstVisible;
  FLastVisible = 0;
  for (int i = TabCount() - 1; i > 0; --i) {
    if (Tabs(i)->FLayout.Left < FScrollOffset + FVisibleWidth) {
      FLastVisible = i;
      break;
    }
  }
}

void TQvTabControl::ScrollBy(int delta) {
  const int offset = std::clamp(FScrollOffset + delta, 0, std::max(FTotalWidth - FVisibleWidth, 0));
  // Nothing is repainted when the offset is already at its limit.
  if (offset == FScrollOffset)
    return;
  FScrollOffset = offset;
  UpdateVisibleRange();
  Repaint();
}

TTabRect TQvTabControl::StripRect() const {
  const int top = FTabPosition == TTabPosition::Top ? 0 : FHeight - FStripHeight;
  return {0, top, FWidth, top + FStripHeight};
}

TTabRect TQvTabControl::ClientAreaRect() const {
  if (FTabPosition == TTabPosition::Top)
    return {0, FStripHeight, FWidth, std::max(FHeight, FStripHeight)};
  return {0, 0, FWidth, std::max(FHeight - FStripHeight, 0)};
}

TTabRect TQvTabControl::TabRect(int index) const {
  const TQvTab* tab = Tabs(index);
  if (!tab)
    return {};
  const int left = tab->FLayout.Left - FScrollOffset;
  const int right = left + tab->FLayout.Width;
  const TTabRect strip = StripRect();
  const bool active = index == FActiveIndex;
  // The active tab takes the full strip height and meets the pages; the others are inset by the
  // spacing on the far side and by 1 pixel towards the pages.
  if (FTabPosition == TTabPosition::Top)
    return {left, active ? strip.Top : strip.Top + FTabSpaceVer, right,
            active ? strip.Bottom : strip.Bottom - 1};
  return {left, active ? strip.Top : strip.Top + 1, right,
          active ? strip.Bottom : strip.Bottom - FTabSpaceVer};
}

std::pair<int, int> TQvTabControl::CaptionOrigin(int index) const {
  const TTabRect rect = TabRect(index);
  const TQvTab* tab = Tabs(index);
  return tab ? std::pair{rect.Left + tab->FLayout.TextLeft, rect.Top + 4} : std::pair{0, 0};
}

std::pair<int, int> TQvTabControl::ImageOrigin(int index) const {
  const TTabRect rect = TabRect(index);
  const TQvTab* tab = Tabs(index);
  if (!tab || tab->FLayout.ImageTop < 0)
    return {0, -1};
  // Measured from an inactive tab's top, so the image stays in place whichever state the tab is
  // in.
  const int top = FTabPosition == TTabPosition::Top ? StripRect().Top + FTabSpaceVer : StripRect().Top + 1;
  return {rect.Left + tab->FLayout.ImageLeft, top + tab->FLayout.ImageTop};
}

int TQvTabControl::BaseLineY() const {
  const TTabRect strip = StripRect();
  return FTabPosition == TTabPosition::Top ? strip.Bottom - 1 : strip.Top;
}

TTabRect TQvTabControl::ButtonRect(int hitCode) const {
  if (hitCode < kHitTabList || hitCode > kHitScrollLeft)
    return {};
  // Neighbouring buttons share their border pixel, as the hit test does.
  const int position = kHitScrollLeft - hitCode;  // 0, 1, 2 from the left
  // Buttons are 16 pixels apart, sharing a border pixel: for width 500 they start at 451, 467 and
  // 483.
  const int left = FWidth - kButtonsWidth + position * (kButtonSize - 1);
  const int top = StripRect().Top + FStripHeight / 2 - kButtonSize / 2;
  return {left, top, left + kButtonSize, top + kButtonSize};
}

bool TQvTabControl::ButtonEnabled(int hitCode) const {
  if (hitCode == kHitScrollLeft)
    return CanScrollLeft();
  if (hitCode == kHitScrollRight)
    return CanScrollRight();
  return hitCode == kHitTabList;
}

bool TQvTabControl::ButtonPressed(int hitCode) const {
  // Drawn pressed only while the mouse is still over the button it went down on.
  return FPressedButton == hitCode && FPressedButton != kHitNothing && TabAtPos(FMouseX, FMouseY) == hitCode;
}

int TQvTabControl::TabAtPos(int x, int y) const {
  const TTabRect strip = StripRect();
  if (y < strip.Top || y >= strip.Bottom || x < 0 || x >= FWidth)
    return kHitNothing;
  y -= strip.Top;
  // The buttons are hit only in a band kButtonSize high around the strip's middle, and only while
  // they are shown.
  if (Overflow() && x >= FWidth - kButtonsWidth && std::abs(y - FStripHeight / 2) <= kButtonSize / 2) {
    const int offset = x - (FWidth - kButtonsWidth);
    if (offset <= 16)
      return kHitScrollLeft;
    // Offsets 0 to 16 are scroll left, 17 to 33 scroll right, 34 to 48 the list. Example: x =
    // width - 49 + 20 gives offset 20, scroll right.
    return offset <= 33 ? kHitScrollRight : kHitTabList;
  }
  // Tabs are clipped at the visible width: nothing hidden under the buttons can be hit.
  if (x >= FVisibleWidth)
    return kHitNothing;
  const int position = x + FScrollOffset;
  for (int i = FFirstVisible; i <= FLastVisible && i < TabCount(); ++i) {
    const TTabLayout& layout = Tabs(i)->FLayout;
    if (position >= layout.Left && position < layout.Right())
      return i;
  }
  return kHitNothing;
}

TTabState TQvTabControl::StateOf(int index) const {
  const TQvTab* tab = Tabs(index);
  if (!tab || !tab->Enabled())
    return TTabState::Disabled;
  // A tab whose popup menu is open stays hot after the mouse left it.
  if (index == FHotIndex || index == FPopupIndex)
    return TTabState::Hot;
  return index == FActiveIndex ? TTabState::Active : TTabState::Normal;
}

const TQvTabColors& TQvTabControl::ColorsOf(int index) const {
  const TQvTab* tab = Tabs(index);
  return tab && !tab->Colors().DefaultColors() ? tab->Colors() : FColors;
}

std::string TQvTabControl::ToolTipAt(int x, int y) const {
  const int hit = TabAtPos(x, y);
  switch (hit) {
    case kHitNothing:
      return {};
    case kHitScrollLeft:
      return "Scroll the tabs to the left";
    case kHitScrollRight:
      return "Scroll the tabs to the right";
    case kHitTabList:
      return "List all tabs";
    default:
      break;
  }
  const TQvTab* tab = Tabs(hit);
  std::string tip = ShortHint(tab->Hint());
  // Without a hint, the whole caption is shown only when the tab displays it shortened.
  if (tip.empty() && tab->FLayout.Elided)
    tip = tab->Caption();
  return tip;
}

}  // namespace velmora::components

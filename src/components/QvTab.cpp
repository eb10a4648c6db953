// A tab's properties; every change that moves or repaints the strip goes through its control.
#include "components/QvTab.h"

#include "components/QvTabControl.h"

namespace velmora::components {

TQvTab::TQvTab() {
  // Colour changes are reported with false, while caption, enabled and image changes pass true; a
  // tab not yet in a control notifies no one.
  FColors.SetOnChange([this] {
    if (FTabControl)
      FTabControl->TabChanged(*this, false);
  });
}

TQvTab::~TQvTab() = default;

bool TQvTab::Active() const {
  return FTabControl && FTabControl->ActiveTab() == this;
}

int TQvTab::Index() const {
  return FTabControl ? FTabControl->IndexOf(this) : -1;
}

void TQvTab::SetIndex(int index) {
  if (FTabControl)
    FTabControl->MoveTab(this, index);
}

void TQvTab::SetCaption(std::string caption) {
  // Unchanged values return early, so the control is not notified for nothing.
  if (FCaption == caption)
    return;
  FCaption = std::move(caption);
  if (FTabControl)
    FTabControl->TabChanged(*this, true);
}

void TQvTab::SetEnabled(bool enabled) {
  if (FEnabled == enabled)
    return;
  // TabDisabled runs before FEnabled changes, so the control still sees the tab as enabled while
  // handling it.
  if (!enabled && FTabControl)
    FTabControl->TabDisabled(*this);
  FEnabled = enabled;
  if (FTabControl)
    FTabControl->TabChanged(*this, true);
}

void TQvTab::SetImageIndex(int imageIndex) {
  if (FImageIndex == imageIndex)
    return;
  FImageIndex = imageIndex;
  if (FTabControl)
    FTabControl->TabChanged(*this, true);
}

}  // namespace velmora::components

// Showing and hiding the sheets of the pages as the active tab changes.
#include "components/QvPage.h"

namespace velmora::components {

TQvTabPage* TQvPageControl::AddPage(std::string caption, TQvTabSheet* sheet, int index) {
  auto page = std::make_unique<TQvTabPage>(sheet);
  page->SetCaption(std::move(caption));
  if (sheet)
    sheet->HideSheet();
  return static_cast<TQvTabPage*>(InsertTab(std::move(page), index));
}

void TQvPageControl::SetActiveIndexSilently(int index) {
  const std::optional<int> target = ActivatableIndex(index);
  if (!target)
    return;
  // Hiding the sheet that holds the focus moves the focus elsewhere, perhaps onto the strip: whether the
  // strip had it is decided before.
  const bool stripFocused = FStripFocused;
  TQvTabPage* oldPage = ActivePage();
  TQvTabPage* newPage = Pages(*target);
  if (oldPage != newPage && oldPage && oldPage->Sheet()) {
    oldPage->Sheet()->StoreActiveControl();
    oldPage->Sheet()->HideSheet();
  }
  ActivateIndex(*target);
  if (oldPage != newPage && newPage && newPage->Sheet()) {
    newPage->Sheet()->ShowSheet();
    if (!stripFocused)
      newPage->Sheet()->FocusActiveControl();
  }
}

}  // namespace velmora::components

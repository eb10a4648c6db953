// A tab strip whose tabs are pages: each page has a sheet that is shown while its tab is active, and that
// remembers which of its controls had the focus when the user left it.
#pragma once

#include <memory>
#include <string>

#include "components/QvTabControl.h"

namespace velmora::components {

// The panel of one page as the page control sees it; the widget implements it. A sheet is hidden until its
// page becomes active.
class TQvTabSheet {
 public:
  virtual ~TQvTabSheet() = default;
  virtual void ShowSheet() = 0;
  virtual void HideSheet() = 0;
  // Remembers the focused control as the page's ActiveControl when it lies on this sheet.
  virtual void StoreActiveControl() = 0;
  // Gives the focus to the page's ActiveControl, else to the sheet's first control that takes it. Failures
  // are ignored.
  virtual void FocusActiveControl() = 0;
};

class TQvTabPage : public TQvTab {
 public:
  explicit TQvTabPage(TQvTabSheet* sheet = nullptr) : FSheet(sheet) {}
  // The page's sheet; not owned (the widget owns both and destroys them together).
  TQvTabSheet* Sheet() const { return FSheet; }
  void SetSheet(TQvTabSheet* sheet) { FSheet = sheet; }

 private:
  TQvTabSheet* FSheet;
};

class TQvPageControl : public TQvTabControl {
 public:
  using TQvTabControl::TQvTabControl;

  // Adds a page with Sheet (hidden) at Index (the end for -1).
  TQvTabPage* AddPage(std::string caption, TQvTabSheet* sheet, int index = -1);
  // The page at Index; none outside the list or for a tab that is no page.
  TQvTabPage* Pages(int index) const { return dynamic_cast<TQvTabPage*>(Tabs(index)); }
  TQvTabPage* ActivePage() const { return Pages(ActiveIndex()); }

  // Besides the tab: the leaving page's focused control is remembered and its sheet hidden; the new page's
  // sheet is shown and its control focused, unless the strip itself has the focus (the user is moving
  // through the tabs with the arrow keys).
  void SetActiveIndexSilently(int index) override;

  // Whether the strip has the keyboard focus.
  void SetStripFocused(bool focused) { FStripFocused = focused; }
  bool StripFocused() const { return FStripFocused; }

 private:
  bool FStripFocused = false;
};

}  // namespace velmora::components

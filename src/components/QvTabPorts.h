// What the tab strip model needs from the widget that shows it: text measuring in the strip's font, and the
// requests it makes of the screen (repaint, popups, the tab list, the hint under the mouse).
#pragma once

#include <string>
#include <string_view>

namespace velmora::components {

struct TTabList;

// Measures captions in the strip's font.
class TTabMeasurer {
 public:
  virtual ~TTabMeasurer() = default;
  // The width in pixels of a UTF-8 caption.
  virtual int TextWidth(std::string_view text) const = 0;
  // The height of the font's em square in pixels.
  virtual int FontHeight() const = 0;
};

// The image list the tabs take their images from.
struct TTabImages {
  int Width = 0;
  int Height = 0;
  int Count = 0;
};

// The widget side of a tab strip. Every method may be left as it is: the model then runs without a screen.
class TQvTabControlHost {
 public:
  virtual ~TQvTabControlHost() = default;
  // Something the strip shows changed.
  virtual void Repaint() {}
  // The strip's height or position changed: the pages' area moved.
  virtual void StripChanged() {}
  // Opens the tab's own popup menu, or the control's default one, with its top-left corner at (x, y) in the
  // control's coordinates, and returns when it has closed.
  virtual void ShowTabPopupMenu(int /*tabIndex*/, int /*x*/, int /*y*/) {}
  // Opens the control's popup menu at (x, y) for a right click beside the tabs.
  virtual void ShowControlPopupMenu(int /*x*/, int /*y*/) {}
  // Opens the tab list as a popup under the tab-list button; choosing an entry calls ChooseTabListEntry.
  virtual void ShowTabList(const TTabList& /*list*/) {}
  // The hint under the mouse changed (short and long part separated by "|").
  virtual void HintChanged(const std::string& /*hint*/) {}
};

}  // namespace velmora::components

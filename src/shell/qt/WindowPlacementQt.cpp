/*
 * Carries a top-level window's placement between Qt and the settings key. StorePlacement takes the
 * normal bounds, or the current ones when Qt reports no valid normal geometry, plus the maximized
 * flag. RestorePlacement reads them back, fits the bounds to the screens' available areas, sets
 * them and only then maximizes. QRect's right and bottom edges are inclusive, so each conversion
 * adds 1 to get the exclusive edges TRect holds.
 */
#include "shell/qt/WindowPlacementQt.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <optional>
#include <vector>

#include "components/WindowPlacement.h"

namespace velmora::shell::qt {

void StorePlacement(const QWidget& window, platform::THiveKey& key) {
  const QRect normal = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
  components::TWindowPlacement placement;
  placement.Maximized = window.isMaximized();
  // Example: left 100 and width 800 give right() 899, stored as 900.
  placement.NormalBounds =
      components::TRect{normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1};
  components::WritePlacement(key, placement);
}

void RestorePlacement(QWidget& window, const platform::THiveKey& key) {
  const std::optional<components::TWindowPlacement> placement = components::ReadPlacement(key);
  if (!placement)
    return;
  if (placement->NormalBounds) {
    std::vector<components::TRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
      const QRect area = screen->availableGeometry();
      screens.push_back({area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    }
    const components::TRect bounds = components::FitToScreens(*placement->NormalBounds, screens,
                                                              window.minimumWidth(), window.minimumHeight());
    window.setGeometry(bounds.Left, bounds.Top, static_cast<int>(bounds.Width()),
                       static_cast<int>(bounds.Height()));
  }
  if (placement->Maximized)
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

}  // namespace velmora::shell::qt

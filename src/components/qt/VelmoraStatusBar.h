// TVelmoraStatusBar: the main window's status bar. Panels of fixed width for the text cursor's position,
// the clip's size in bytes and the collection's clip count (or the layout asked for), then the hint panel,
// which shows the hints of menus and controls and, while the mouse is over a panel, what that panel is for.
// Set it as a QMainWindow's status bar and the status tips of actions and widgets arrive by themselves.
#pragma once

#include <QStatusBar>
#include <string_view>
#include <vector>

#include "components/StatusBarPanels.h"

namespace velmora::components::qt {

class TVelmoraStatusBar final : public QStatusBar {
  Q_OBJECT

 public:
  explicit TVelmoraStatusBar(QWidget* parent = nullptr);

  // Panel kinds (0 position, 1 modified, 2 mode, 3 size, 4 count); the hint panel follows.
  void SetLayout(const std::vector<int>& kinds);
  const TStatusBarPanels& Panels() const { return FPanels; }

  void ShowHint(std::string_view hint);
  void ShowPosition(int64_t row, int64_t column);
  void ShowSize(int64_t bytes);
  void ShowClipCount(int64_t count);
  void ShowModified(std::string_view text);
  void ShowMode(std::string_view text);

  // The rectangle of a panel in the bar's coordinates.
  QRect PanelRect(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Changed(bool changed);

  TStatusBarPanels FPanels;
};

}  // namespace velmora::components::qt

/*
 * Draws the status bar's panels itself from the panel model FPanels. Each Show call passes its
 * value to the model and repaints only when the model reports a change; hints and status messages
 * always repaint. PanelRect lays the panels out left to right by their widths and stretches the
 * last one to the bar's right edge. Painting, mouse moves and tooltips all use that layout. Moving
 * the mouse over a panel has the model show that panel's description, and a tooltip appears only
 * for text too wide for its panel.
 */
#include "components/qt/VelmoraStatusBar.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

namespace velmora::components::qt {

namespace {

// Room between a panel's sunken frame and its text.
constexpr int kTextMargin = 4;

// The length is passed explicitly, so the view need not be null-terminated.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TVelmoraStatusBar::TVelmoraStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar"));
  setSizeGripEnabled(false);
  // Without tracking, mouseMoveEvent would fire only while a button is held, and no panel
  // description would appear.
  setMouseTracking(true);
  // Status tips of actions and widgets reach a main window's status bar as messages.
  connect(this, &QStatusBar::messageChanged, this, [this](const QString& message) {
    FPanels.ShowHint(message.toStdString());
    update();
  });
}

void TVelmoraStatusBar::SetLayout(const std::vector<int>& kinds) {
  FPanels.SetLayout(kinds);
  update();
}

void TVelmoraStatusBar::ShowHint(std::string_view hint) {
  FPanels.ShowHint(hint);
  update();
}

void TVelmoraStatusBar::ShowPosition(int64_t row, int64_t column) {
  Changed(FPanels.ShowPosition(row, column));
}

void TVelmoraStatusBar::ShowSize(int64_t bytes) {
  Changed(FPanels.ShowSize(bytes));
}

void TVelmoraStatusBar::ShowClipCount(int64_t count) {
  Changed(FPanels.ShowClipCount(count));
}

void TVelmoraStatusBar::ShowModified(std::string_view text) {
  Changed(FPanels.ShowModified(text));
}

void TVelmoraStatusBar::ShowMode(std::string_view text) {
  Changed(FPanels.ShowMode(text));
}

// The model's Show calls return whether the shown text changed, so repeating the same value causes
// no repaint.
void TVelmoraStatusBar::Changed(bool changed) {
  if (changed)
    update();
}

// Example: panel widths 100 and 80, then the hint panel, on a bar 400 wide. Index 2 starts at 180
// and, being last, is 220 wide; on a bar narrower than 180 its width clamps to 0.
QRect TVelmoraStatusBar::PanelRect(int index) const {
  int left = 0;
  const auto& panels = FPanels.Panels();
  for (int i = 0; i < index && i < static_cast<int>(panels.size()); ++i)
    left += panels[i].Width;
  // The hint panel takes the rest of the bar.
  const bool last = index == static_cast<int>(panels.size()) - 1;
  return QRect(left, 0, last ? std::max(width() - left, 0) : panels[index].Width, height());
}

QSize TVelmoraStatusBar::sizeHint() const {
  return QSize(QStatusBar::sizeHint().width(), fontMetrics().height() + 2 * kTextMargin + 2);
}

QSize TVelmoraStatusBar::minimumSizeHint() const {
  return QSize(0, sizeHint().height());
}

void TVelmoraStatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(rect(), pal.color(QPalette::Window));
  const auto& panels = FPanels.Panels();
  for (int i = 0; i < static_cast<int>(panels.size()); ++i) {
    // The frame sits 1 pixel in at the sides and bottom and 2 at the top; a panel 2 pixels wide or
    // less after that is not drawn.
    const QRect area = PanelRect(i).adjusted(1, 2, -1, -1);
    if (area.width() <= 2)
      continue;
    // A sunken panel: darker top and left edges, lighter bottom and right ones.
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
    const QRect textArea = area.adjusted(kTextMargin, 1, -kTextMargin, -1);
    const bool hint = panels[i].Kind == TStatusPanelKind::Hint;
    const QString text = fontMetrics().elidedText(FromUtf8(panels[i].Text), Qt::ElideRight, textArea.width());
    painter.setPen(pal.color(QPalette::WindowText));
    painter.drawText(textArea, (hint ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, text);
  }
}

void TVelmoraStatusBar::mouseMoveEvent(QMouseEvent* event) {
  QStatusBar::mouseMoveEvent(event);
  // PanelAt gives a negative index when the mouse is over no panel, and then the hint stays as it
  // is.
  const int panel = FPanels.PanelAt(event->position().toPoint().x(), width());
  if (panel >= 0) {
    FPanels.ShowPanelDescription(panel);
    update();
  }
}

bool TVelmoraStatusBar::event(QEvent* event) {
  // A panel whose text does not fit shows it whole as a tooltip.
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int panel = FPanels.PanelAt(help->pos().x(), width());
    if (panel >= 0) {
      const QString text = FromUtf8(FPanels.Panels()[panel].Text);
      // The room matches textArea in paintEvent: 1 pixel of frame inset plus kTextMargin on each
      // side.
      const int room = PanelRect(panel).width() - 2 * kTextMargin - 2;
      if (fontMetrics().horizontalAdvance(text) > room) {
        QToolTip::showText(help->globalPos(), text, this);
        return true;
      }
    }
    // Returning true after ignoring keeps QStatusBar from showing its own tooltip for text that
    // fits.
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return QStatusBar::event(event);
}

}  // namespace velmora::components::qt

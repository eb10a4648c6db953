// Drawing the strip: the background and base line, the visible tabs in the colours of their state, and the
// three buttons when the tabs do not fit. Every shape is a filled rectangle on whole pixels, so the strip
// stays sharp at any device pixel ratio.
#include <QPainter>
#include <QStyleOption>

#include "components/qt/QvPageControl.h"

namespace velmora::components::qt {

void TQvPageControl::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const components::TQvPageControl& model = *FModel;
  const TTabRect strip = model.StripRect();
  const QRect stripRect(strip.Left, strip.Top, strip.Width(), strip.Height());
  painter.fillRect(stripRect, ToQColor(FSystemColors.Resolve(model.BackColor())));
  if (FPaintBackground)
    FPaintBackground(painter, stripRect);
  const TQvTabColors& colors = model.Colors();
  const bool top = model.TabPosition() == TTabPosition::Top;
  painter.fillRect(QRect(0, model.BaseLineY(), width(), 1),
                   ToQColor(top ? colors.Light(TTabState::Normal) : colors.Dark(TTabState::Normal)));

  painter.save();
  painter.setClipRect(QRect(0, strip.Top, model.VisibleWidth(), strip.Height()));
  painter.setFont(font());
  // The active tab last: it overlaps its neighbours and the base line.
  for (int i = model.FirstVisible(); i <= model.LastVisible() && i < model.TabCount(); ++i)
    if (i != model.ActiveIndex())
      PaintTab(painter, i);
  if (model.ActiveIndex() >= model.FirstVisible() && model.ActiveIndex() <= model.LastVisible())
    PaintTab(painter, model.ActiveIndex());
  painter.restore();
  if (model.Overflow())
    PaintButtons(painter);
}

void TQvPageControl::PaintTab(QPainter& painter, int index) {
  const components::TQvPageControl& model = *FModel;
  const TTabRect r = model.TabRect(index);
  const TTabState state = model.StateOf(index);
  const TQvTabColors& colors = model.ColorsOf(index);
  const bool top = model.TabPosition() == TTabPosition::Top;
  const int w = r.Width();
  const int h = r.Height();
  // A band X pixels from the tab's left and U pixels from its far edge (the top for a strip at the top).
  auto band = [&](int x, int u, int bandWidth, int bandHeight, TColor color) {
    const int y = top ? r.Top + u : r.Bottom - u - bandHeight;
    painter.fillRect(QRect(r.Left + x, y, bandWidth, bandHeight), ToQColor(color));
  };
  const TColor body = colors.Background(state);
  const TColor light = colors.Light(state);
  const TColor dark = colors.Dark(state);
  // The body with its two far corners cut by two pixels.
  band(2, 0, w - 4, h, body);
  band(0, 2, w, h - 2, body);
  // Two-pixel edges in the light shade, the right side in the dark shade and a shadow line.
  band(0, 2, 2, h - 2, light);
  band(2, 0, w - 4, 2, top ? light : dark);
  band(1, 1, 1, 1, light);
  band(w - 2, 2, 1, h - 2, dark);
  band(w - 1, 2, 1, h - 2, colors.Shadow());
  band(w - 2, 1, 1, 1, colors.Shadow());

  const TQvTab* tab = model.Tabs(index);
  const auto [imageX, imageY] = model.ImageOrigin(index);
  if (imageY >= 0 && tab->ImageIndex() < FImages.size())
    painter.drawPixmap(imageX, imageY, FImages[tab->ImageIndex()]);
  if (model.ShowCaptions()) {
    const auto [textX, textY] = model.CaptionOrigin(index);
    painter.setPen(ToQColor(colors.Text(state)));
    painter.drawText(QPoint(textX, textY + painter.fontMetrics().ascent()),
                     QString::fromStdString(tab->Layout().ShownCaption));
  }
  if (hasFocus() && index == model.ActiveIndex()) {
    // A dotted frame inside the tab in its text colour, whatever the style draws for focus.
    painter.save();
    painter.setPen(QPen(ToQColor(colors.Text(state)), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(r.Left + 3, r.Top + 3, w - 7, h - 6));
    painter.restore();
  }
}

void TQvPageControl::PaintButtons(QPainter& painter) {
  const components::TQvPageControl& model = *FModel;
  const std::pair<int, QStyle::PrimitiveElement> buttons[] = {
      {kHitScrollLeft, QStyle::PE_IndicatorArrowLeft},
      {kHitScrollRight, QStyle::PE_IndicatorArrowRight},
      {kHitTabList, QStyle::PE_IndicatorArrowDown}};
  for (const auto& [code, arrow] : buttons) {
    const TTabRect b = model.ButtonRect(code);
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = QRect(b.Left, b.Top, b.Width(), b.Height());
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (!model.ButtonEnabled(code)) {
      option.state &= ~QStyle::State_Enabled;
      option.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    option.state |= model.ButtonPressed(code) ? QStyle::State_Sunken : QStyle::State_Raised;
    if (model.HotIndex() == code && model.ButtonEnabled(code))
      option.state |= QStyle::State_MouseOver;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    option.rect = option.rect.adjusted(4, 4, -4, -4);
    style()->drawPrimitive(arrow, &option, &painter, this);
  }
}

}  // namespace velmora::components::qt

/*
 * The drop-down colour palette and the push button that opens it. The button holds the selected
 * and the default colour and draws them as its icon. TogglePalette creates the form on first use,
 * places it under the button and loads the spin boxes. Clicks, drags, keys and spin-box edits on
 * the form all end in Pick, which sets the button's colour, emits its Changed signal, reloads the
 * spin boxes and repaints. When the form hides, it stamps the time into the button's reopen guard,
 * and TogglePalette asks that guard before opening again.
 */
#include "components/qt/ColorButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSpinBox>

#include "components/qt/QtColorValue.h"
#include "model/Clock.h"

namespace velmora::components::qt {

namespace {

constexpr char kDefaultText[] = "Default";
constexpr int kSwatchWidth = 18;
constexpr int kSwatchHeight = 13;

// Right and Bottom lie just outside the rectangle, so they convert straight into a width and a
// height: Left 2, Right 10 gives a width of 8.
QRect ToQRect(const TRect& rect) {
  return QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
}

// Only the low 24 bits are converted; the top byte is dropped before ToQColor sees the value.
QColor RgbOf(TColor color) {
  return ToQColor(color & 0xFFFFFF, QPalette());
}

// A sunken 3-D frame Frame pixels wide just inside Rect.
void DrawSunkenFrame(QPainter& painter, const QRect& rect, const QPalette& palette) {
  painter.setPen(Qt::NoPen);
  const QColor dark = palette.color(QPalette::Dark);
  const QColor shadow = palette.color(QPalette::Shadow);
  const QColor light = palette.color(QPalette::Light);
  const QColor midlight = palette.color(QPalette::Midlight);
  const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
  // Two rings: the outer ring is dark at the top and left and light at the bottom and right, and
  // the inner ring is shadow and midlight. Together they make a border two pixels deep.
  painter.fillRect(QRect(l, t, rect.width(), 1), dark);
  painter.fillRect(QRect(l, t, 1, rect.height()), dark);
  painter.fillRect(QRect(l + 1, t + 1, rect.width() - 2, 1), shadow);
  painter.fillRect(QRect(l + 1, t + 1, 1, rect.height() - 2), shadow);
  painter.fillRect(QRect(l, b, rect.width(), 1), light);
  painter.fillRect(QRect(r, t, 1, rect.height()), light);
  painter.fillRect(QRect(l + 1, b - 1, rect.width() - 2, 1), midlight);
  painter.fillRect(QRect(r - 1, t + 1, 1, rect.height() - 2), midlight);
}

// A rectangle outlined with a two-pixel pen inside the rectangle's bounds.
void DrawOutline(QPainter& painter, const QRect& rect, const QColor& color) {
  painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  // A 2-pixel pen is centred on its path, so drawing the path one pixel in keeps the whole stroke
  // inside rect.
  painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
}

QPixmap Swatch(const QColor& fill, const QColor& outline, qreal ratio) {
  // The pixmap has ratio times as many device pixels, while painting stays in logical units. The
  // half-pixel offset puts the 1-pixel outline exactly on pixel rows.
  QPixmap swatch(QSize(kSwatchWidth, kSwatchHeight) * ratio);
  swatch.setDevicePixelRatio(ratio);
  swatch.fill(Qt::transparent);
  QPainter painter(&swatch);
  painter.fillRect(QRect(0, 0, kSwatchWidth, kSwatchHeight), fill);
  painter.setPen(QPen(outline, 1));
  painter.drawRect(QRectF(0.5, 0.5, kSwatchWidth - 1, kSwatchHeight - 1));
  return swatch;
}

}  // namespace

TColorButtonForm::TColorButtonForm(TColorButton& button)
    : QWidget(&button, Qt::Popup | Qt::FramelessWindowHint), FButton(button) {
  setObjectName(QStringLiteral("TColorButtonForm"));
  setAttribute(Qt::WA_NoMouseReplay);  // the click that closes the palette must not reach the button again
  setFixedSize(kPaletteWidth, kPaletteHeight);
  setFont(button.font());
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
  // The three spin boxes sit side by side under the grid and fill the rest of the palette's
  // height. Each one gets its own tinted background and black text.
  const char* names[] = {"Red", "Green", "Blue"};
  const TColor tints[] = {0xC0C0FF, 0xC0FFC0, 0xFFC0C0};
  for (int i = 0; i < 3; ++i) {
    auto* spin = new QSpinBox(this);
    spin->setObjectName(QString::fromLatin1(names[i]));
    spin->setAccessibleName(QString::fromLatin1(names[i]));
    spin->setToolTip(QString::fromLatin1(names[i]));
    spin->setRange(0, 255);
    spin->setSingleStep(kPaletteSpinStep);
    spin->setGeometry(i * kPaletteSpinWidth, kPaletteGridHeight, kPaletteSpinWidth,
                      kPaletteHeight - kPaletteGridHeight);
    QPalette palette = spin->palette();
    palette.setColor(QPalette::Base, RgbOf(tints[i]));
    palette.setColor(QPalette::Text, Qt::black);
    spin->setPalette(palette);
    connect(spin, &QSpinBox::valueChanged, this, &TColorButtonForm::SpinChanged);
    FSpins[i] = spin;
  }
}

void TColorButtonForm::Pick(TColor value) {
  FButton.SetSelectedColor(value);
  // The signal is emitted here on the button's behalf, because only the palette changes the colour
  // this way.
  emit FButton.Changed();
  ShowComponents();
  update();
}

void TColorButtonForm::ShowComponents() {
  const TColor color = FButton.EffectiveColor();
  // setValue emits valueChanged, which would call SpinChanged and pick a colour again; the flag
  // makes SpinChanged ignore these calls.
  FSettingSpins = true;
  for (int i = 0; i < 3; ++i)
    FSpins[i]->setValue((color >> (8 * i)) & 0xFF);
  FSettingSpins = false;
}

void TColorButtonForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(rect(), pal.color(QPalette::Window));
  DrawSunkenFrame(painter, QRect(0, 0, kPaletteWidth, kPaletteGridHeight), pal);

  const TColor selected = FButton.SelectedColor();
  for (int row = 0; row < kPaletteRows; ++row) {
    for (int column = 0; column < kPaletteColumns; ++column) {
      const TColor color = PaletteColor({column, row});
      const QRect cell = ToQRect(PaletteCellRect({column, row}));
      // A cell that does not match the exact selected value is filled over its whole area.
      if (color != selected) {
        painter.fillRect(cell, RgbOf(color));
        continue;
      }
      // The chosen cell: a pixel smaller at the top left, outlined in its contrast colour.
      const QRect marked = cell.adjusted(1, 1, 0, 0);
      painter.fillRect(marked, RgbOf(color));
      DrawOutline(painter, marked, RgbOf(ContrastColor(color)));
    }
  }

  const QRect box = ToQRect(PaletteDefaultBox());
  DrawSunkenFrame(painter, box, pal);
  const QRect inside = box.adjusted(kPaletteFrame, kPaletteFrame, -kPaletteFrame, -kPaletteFrame);
  // The default colour may be a system colour, so it is resolved through the button's current
  // palette.
  const QColor defaultColor = FButton.ResolvedColor(FButton.DefaultColor());
  painter.fillRect(inside, defaultColor);
  const QColor contrast = RgbOf(ContrastColor(FromQColor(defaultColor)));
  if (selected == kColorDefault)
    DrawOutline(painter, inside, contrast);
  painter.setPen(contrast);
  // The box is narrow: a large desktop font is made smaller until the word fits.
  const QRect textArea = inside.adjusted(3, 1, 0, 0);
  const QString text = QString::fromLatin1(kDefaultText);
  QFont boxFont = font();
  // Shrinks in half-point steps, but never below 6 points. A font sized in pixels reports a point
  // size of -1, so the loop leaves it unchanged.
  while (QFontMetrics(boxFont).horizontalAdvance(text) > textArea.width() && boxFont.pointSizeF() > 6)
    boxFont.setPointSizeF(boxFont.pointSizeF() - 0.5);
  painter.setFont(boxFont);
  painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, text);

  if (hasFocus()) {
    // Keyboard focus on the grid: a dotted line round the grid, as the desktop marks a focused control.
    QPen pen(pal.color(QPalette::Highlight), 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(1, 1, kPaletteWidth - 3, kPaletteGridHeight - 3));
  }
}

void TColorButtonForm::mousePressEvent(QMouseEvent* event) {
  // A popup also receives presses outside its bounds; these go to the base class.
  if (!rect().contains(event->position().toPoint())) {
    QWidget::mousePressEvent(event);  // a press outside closes the popup
    return;
  }
  if (event->button() == Qt::LeftButton)
    PickAt(event->position().toPoint());
}

void TColorButtonForm::mouseMoveEvent(QMouseEvent* event) {
  // Dragging with the left button held picks whatever cell is under the pointer, just as a press
  // does.
  if (event->buttons() & Qt::LeftButton)
    PickAt(event->position().toPoint());
}

void TColorButtonForm::PickAt(const QPoint& point) {
  const TPaletteHit hit = PaletteHitTest(point.x(), point.y());
  // A point that hits neither a cell nor the Default box does nothing, and the palette stays open.
  if (hit.Kind == TPaletteHitKind::None)
    return;
  Pick(hit.Kind == TPaletteHitKind::Default ? kColorDefault : PaletteColor(hit.Cell));
  close();
}

void TColorButtonForm::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Colours take effect as soon as they are picked, so these keys only close the palette.
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
    close();
    return;
  }
  // Compares against the upper-case first letter of the Default text, because Qt reports letter
  // keys by their upper-case code. With Ctrl or Alt held, the key falls through to the switch and
  // reaches the base class. Picking this way keeps the palette open.
  if (key == QChar::fromLatin1(kDefaultText[0]).toUpper().unicode() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    Pick(kColorDefault);
    return;
  }
  std::optional<TPaletteMove> move;
  switch (key) {
    case Qt::Key_Left:
      move = TPaletteMove::Left;
      break;
    case Qt::Key_Right:
      move = TPaletteMove::Right;
      break;
    case Qt::Key_Up:
      move = TPaletteMove::Up;
      break;
    case Qt::Key_Down:
      move = TPaletteMove::Down;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  // From the colour the user sees: the default marker stands for the default colour.
  if (const auto cell = MoveInPalette(FButton.EffectiveColor(), *move))
    Pick(PaletteColor(*cell));
}

void TColorButtonForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Records when the palette closed, so that the click on the button that closed it cannot reopen
  // it at once.
  FButton.FReopenGuard.Closed(model::CurrentClock().Monotonic());
}

void TColorButtonForm::SpinChanged() {
  if (!FSettingSpins)
    Pick(ColorFromComponents(FSpins[0]->value(), FSpins[1]->value(), FSpins[2]->value()));
}

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent) {
  setIconSize(QSize(kSwatchWidth, kSwatchHeight));
  connect(this, &QPushButton::clicked, this, &TColorButton::TogglePalette);
  UpdateSwatch();
}

TColorButton::~TColorButton() {
  // The palette tells the button when it hides; it must go while the button is still whole.
  delete FDropDown;
}

void TColorButton::SetSelectedColor(TColor value) {
  FSelectedColor = value;
  UpdateSwatch();
}

// The swatch only needs redrawing when the button is currently showing the default.
void TColorButton::SetDefaultColor(TColor value) {
  FDefaultColor = value;
  if (FSelectedColor == kColorDefault)
    UpdateSwatch();
}

TColor TColorButton::EffectiveColor() const {
  // System colours are resolved through this button's palette, so the result can change when the
  // palette changes.
  return components::EffectiveColor(FSelectedColor, FDefaultColor,
                                    [this](TColor color) { return FromQColor(ResolvedColor(color)); });
}

QColor TColorButton::ResolvedColor(TColor value) const {
  return ToQColor(value, palette());
}

void TColorButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  // Palette, enabled-state and style changes can change resolved colours and the button text
  // colour that the swatch uses.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange ||
      event->type() == QEvent::StyleChange)
    UpdateSwatch();
}

void TColorButton::TogglePalette() {
  // Created on the first click and kept after that; it is a child of the button.
  if (FDropDown == nullptr)
    FDropDown = new TColorButtonForm(*this);
  // A click while the palette is open closes it instead of reopening it.
  if (FDropDown->isVisible()) {
    FDropDown->close();
    return;
  }
  if (!FReopenGuard.MayOpen(model::CurrentClock().Monotonic()))
    return;
  // The popup is a top-level window, so its position is given in global coordinates, just under
  // the button's bottom edge.
  FDropDown->move(mapToGlobal(QPoint(0, height())));
  // The colour may have changed through SetSelectedColor since the palette was last shown.
  FDropDown->ShowComponents();
  FDropDown->show();
  // Focus goes to the grid so that the arrow keys and D work at once.
  FDropDown->setFocus(Qt::PopupFocusReason);
}

void TColorButton::UpdateSwatch() {
  // The colour framed in the button text colour, and a grey one for the disabled button; drawn for single
  // and double pixel density, so that the swatch stays sharp on either kind of screen.
  const QColor grey = palette().color(QPalette::Disabled, QPalette::ButtonText);
  QIcon icon;
  for (const qreal ratio : {1.0, 2.0}) {
    icon.addPixmap(Swatch(ToQColor(EffectiveColor(), palette()),
                          palette().color(QPalette::Active, QPalette::ButtonText), ratio),
                   QIcon::Normal);
    icon.addPixmap(Swatch(grey, grey, ratio), QIcon::Disabled);
  }
  setIcon(icon);
}

}  // namespace velmora::components::qt

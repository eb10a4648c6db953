// Measuring, painting and scrolling of the editor view.
#include "editor/qt/QvEditorBaseView.h"

#include <QEvent>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "editor/QvEditorText.h"

namespace velmora::editor::qt {

namespace {

// The text area lies this far inside the viewport.
constexpr int kInsetLeft = 4;
// With kInsetLeft these shape TextArea. For example, a 200x100 viewport gives left 4, top 2, right
// 197, bottom 97, with right and bottom exclusive.
constexpr int kInsetTop = 2;
constexpr int kInsetRight = 3;
constexpr int kInsetBottom = 3;

}  // namespace

// FMeasurer is declared before FCanvas, so it is built before the canvas that takes it. The
// canvas's repaint requests go straight to the viewport.
TQvEditorBaseView::TQvEditorBaseView(QWidget* parent)
    : QAbstractScrollArea(parent),
      FMeasurer(font()),
      FCanvas(FMeasurer, FColors, [this](const QRect& rect) { viewport()->update(rect); }) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // There is no engine yet, so the UpdateScrollBars this triggers leaves both bars disabled.
  SetScrollBars(Qt::Vertical);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(false);
  // paintEvent covers every pixel itself, filling the border and then either the engine's painting
  // or the background, so Qt need not clear the viewport first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  ApplyColors();
  // No engine exists yet, so this only measures the font. A virtual call from a constructor
  // reaches this class's FontApplied, not an override.
  ApplyFont();
}

TQvEditorBaseView::~TQvEditorBaseView() = default;

TQvEditorText* TQvEditorBaseView::TextEngine() const {
  return FEngine ? FEngine->AsTextEngine() : nullptr;
}

void TQvEditorBaseView::SetEngine(std::unique_ptr<TQvViewableEditor> engine) {
  // Assigning destroys any previous engine. The new one learns the font and size before the scroll
  // bars are pushed from it.
  FEngine = std::move(engine);
  if (FEngine) {
    FEngine->FontChanged();
    FEngine->Resized();
  }
  UpdateScrollBars();
  viewport()->update();
}

std::unique_ptr<TQvViewableEditor> TQvEditorBaseView::TakeEngine() {
  return std::move(FEngine);
}

void TQvEditorBaseView::SetScrollBars(Qt::Orientations bars) {
  FScrollBars = bars;
  // Bars are always on or always off, never shown or hidden as content changes, so the viewport
  // keeps its size.
  setVerticalScrollBarPolicy(bars & Qt::Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(bars & Qt::Horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  UpdateScrollBars();
}

void TQvEditorBaseView::SetColor(const QColor& color) {
  FColorSet = true;
  FColors.Background = color;
  viewport()->update();
}

void TQvEditorBaseView::SetFontColor(const QColor& color) {
  FFontColorSet = true;
  FColors.Font = color;
  viewport()->update();
}

void TQvEditorBaseView::SetSelectionColors(const QColor& background, const QColor& text) {
  FColors.SelectionBackground = background;
  FColors.SelectionText = text;
  viewport()->update();
}

void TQvEditorBaseView::SetPageBreakColor(const QColor& color) {
  FColors.PageBreak = color;
  viewport()->update();
}

void TQvEditorBaseView::SetFocusRectColor(const QColor& color) {
  FColors.FocusRect = color;
  viewport()->update();
}

// Background and text colours set through SetColor or SetFontColor survive palette changes.
// Selection, page-break and focus colours are always reset from the palette, replacing any set
// explicitly.
void TQvEditorBaseView::ApplyColors() {
  const QPalette& colors = palette();
  if (!FColorSet)
    FColors.Background = colors.color(QPalette::Active, QPalette::Base);
  if (!FFontColorSet)
    FColors.Font = colors.color(QPalette::Active, QPalette::Text);
  FColors.SelectionBackground = colors.color(QPalette::Active, QPalette::Highlight);
  FColors.SelectionText = colors.color(QPalette::Active, QPalette::HighlightedText);
  FColors.PageBreak = FColors.SelectionBackground;
  FColors.FocusRect = FColors.SelectionBackground;
}

void TQvEditorBaseView::ApplyFont() {
  FMeasurer.SetFont(font());
  // The width is kept at least 1, so the horizontal single step derived from it stays positive.
  FNWidth = std::max(FMeasurer.TextWidth("n"), 1);
  if (FEngine) {
    FEngine->FontChanged();
    UpdateScrollBars();
  }
  FontApplied();
  viewport()->update();
}

void TQvEditorBaseView::BeginUpdate() {
  if (FEngine)
    FEngine->BeginUpdate();
}

void TQvEditorBaseView::EndUpdate() {
  if (FEngine)
    FEngine->EndUpdate();
}

TRect TQvEditorBaseView::TextArea() const {
  const QRect client = viewport()->rect();
  // Right and bottom are exclusive, hence the +1 on QRect's inclusive right() and bottom().
  return TRect{client.left() + kInsetLeft, client.top() + kInsetTop, client.right() + 1 - kInsetRight,
               client.bottom() + 1 - kInsetBottom};
}

void TQvEditorBaseView::Invalidate(const TRect& rect) {
  viewport()->update(ToQRect(rect));
}

void TQvEditorBaseView::DataChanged() {
  // Data changes are reported only while an engine is installed.
  if (FEngine)
    emit dataChanged();
}

void TQvEditorBaseView::ProgressStart(int id, int64_t max, bool canAbort) {
  if (OnProgressStart)
    OnProgressStart(id, max, canAbort);
}

bool TQvEditorBaseView::ProgressUpdate(int64_t progress) {
  // Without a handler the answer is true, the same as a handler that lets the job go on.
  return OnProgressUpdate ? OnProgressUpdate(progress) : true;
}

void TQvEditorBaseView::ReportError(const char* message) {
  const QString text = QString::fromUtf8(message);
  // The message box is the fallback only when no receiver is connected to errorOccurred.
  if (isSignalConnected(QMetaMethod::fromSignal(&TQvEditorBaseView::errorOccurred)))
    emit errorOccurred(text);
  else
    QMessageBox::warning(this, QStringLiteral("Velmora"), text);
}

void TQvEditorBaseView::UpdateScrollBars() {
  PushScrollBar(TScrollBar::Vertical);
  PushScrollBar(TScrollBar::Horizontal);
}

void TQvEditorBaseView::PushScrollBar(TScrollBar bar) {
  QScrollBar* scrollBar = bar == TScrollBar::Vertical ? verticalScrollBar() : horizontalScrollBar();
  // The engine may report its scroll range in coarser units and names the factor through the
  // divisor. scrollContentsBy multiplies bar values by it to get engine positions back.
  int& divisor = bar == TScrollBar::Vertical ? FVerticalDivisor : FHorizontalDivisor;
  TScrollInfo info;
  // The divisor is reset before asking, so an engine that leaves it untouched yields 1. It is then
  // forced to at least 1 in case the engine wrote zero or less.
  divisor = 1;
  if (FEngine)
    info = FEngine->GetScrollInfo(bar, divisor);
  else
    info.Max = -1;
  divisor = std::max(divisor, 1);
  // setRange and setValue can call scrollContentsBy. This flag makes those calls do nothing, so
  // pushing the engine's own position never feeds back into the engine.
  FPushingScrollBars = true;
  // The engine counts like a system scroll bar, whose last position shows the page ending at Max; a bar
  // that is not needed is disabled, not hidden, so the layout stays still.
  if (info.Max < info.Min || info.Max - info.Page + 1 <= info.Min) {
    scrollBar->setRange(0, 0);
    scrollBar->setEnabled(false);
  } else {
    scrollBar->setEnabled(true);
    scrollBar->setRange(info.Min, info.Max - std::max(info.Page, 1) + 1);
    scrollBar->setPageStep(std::max(info.Page, 1));
    // A horizontal step is one "n" width in engine units: FNWidth 8 with divisor 4 gives a step of
    // 2.
    scrollBar->setSingleStep(bar == TScrollBar::Vertical ? 1 : std::max(FNWidth / divisor, 1));
    scrollBar->setValue(info.Pos);
  }
  FPushingScrollBars = false;
}

// The deltas are ignored; the bars' current values, scaled by the divisors, become the engine's
// scroll positions.
void TQvEditorBaseView::scrollContentsBy(int, int) {
  if (FPushingScrollBars || !FEngine)
    return;
  FEngine->BeginUpdate();
  FEngine->SetTopLine(verticalScrollBar()->value() * FVerticalDivisor);
  // A disabled horizontal bar (range 0..0) is not read, so it cannot reset the engine's horizontal
  // scroll to 0.
  if (horizontalScrollBar()->isEnabled())
    FEngine->SetHorzScroll(horizontalScrollBar()->value() * FHorizontalDivisor);
  ScrolledByBar();
  FEngine->EndUpdateNoScroll();
}

void TQvEditorBaseView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = ToQRect(TextArea());
  // The border between viewport and text area is always filled with the background colour; only
  // the text area is left to the engine.
  const QRegion outside = QRegion(event->rect()).subtracted(QRegion(area));
  for (const QRect& rect : outside)
    painter.fillRect(rect, FColors.Background);

  // The carets are taken off before any text is drawn and put back in AfterPaint. The canvas loses
  // its painter afterwards, so it never keeps the local QPainter past this call.
  BeforePaint();
  FCanvas.SetPainter(&painter);
  FCanvas.SetTextArea(area);
  FCanvas.SetMarginWidth(FEngine ? FEngine->MarginWidth() : 0);
  if (FEngine) {
    // Each rectangle of the region is clipped to the text area; one lying wholly in the border
    // reaches the engine as an empty rectangle.
    for (const QRect& rect : event->region())
      FEngine->PaintRect(FromQRect(rect.intersected(area)));
  } else {
    painter.fillRect(area.intersected(event->rect()), FColors.Background);
  }
  AfterPaint(painter);
  FCanvas.SetPainter(nullptr);
}

void TQvEditorBaseView::resizeEvent(QResizeEvent* event) {
  // Qt's handling runs first, so the viewport already has its new size when the engine is told and
  // the bars are recomputed.
  QAbstractScrollArea::resizeEvent(event);
  if (FEngine) {
    FEngine->Resized();
    UpdateScrollBars();
  }
}

void TQvEditorBaseView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange)
    ApplyFont();
  else if (event->type() == QEvent::PaletteChange) {
    // Palette colours are reapplied and the whole viewport is repainted.
    ApplyColors();
    viewport()->update();
  }
}

}  // namespace velmora::editor::qt

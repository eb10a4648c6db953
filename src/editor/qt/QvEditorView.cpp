// The editor view's carets, focus, input method and painting hooks.
#include "editor/qt/QvEditorView.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <algorithm>
#include <string>

#include "editor/EditorChangeScope.h"
#include "editor/EditorCommands.h"
#include "editor/QvCaretBlinking.h"
#include "editor/QvCaretShapes.h"
#include "editor/QvEditorText.h"
#include "editor/qt/QtCaretTimer.h"
#include "editor/qt/QtColors.h"
#include "editor/qt/ShownText.h"

namespace velmora::editor::qt {

namespace {

constexpr int kAutoScrollInterval = 50;  // milliseconds

// The caret's display line as input methods see it: its text, where it starts, and the caret's place in it
// in UTF-16 units, which the positions of their queries and replacements count.
struct TInputMethodLine {
  QString Text;
  int32_t Start = 0;
  qsizetype Caret = 0;
};

TInputMethodLine InputMethodLine(const TQvEditorText& engine) {
  const std::string line = engine.LineText(engine.CaretLine());
  const int32_t start = engine.LineStart(engine.CaretLine());
  const auto offset = static_cast<size_t>(engine.CaretPos() - start);
  return {QString::fromStdString(line), start,
          QString::fromStdString(line.substr(0, std::min(offset, line.size()))).size()};
}

}  // namespace

TQvEditorView::TQvEditorView(QWidget* parent)
    : TQvEditorBaseView(parent),
      FSystemCaret([this](const QRect& rect) { viewport()->update(rect); }),
      FCarets(*this, TCaretOwner{&Canvas(), [this](TRect rect) { viewport()->update(ToQRect(rect)); },
                                 &FSystemCaret}) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setMouseTracking(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  FAutoScrollTimer.setInterval(kAutoScrollInterval);
  connect(&FAutoScrollTimer, &QTimer::timeout, this, [this] { AutoScrollTick(); });

  // A usable caret until the host assigns its own: a blinking bar in the text colour.
  auto caret = std::make_unique<TQvCaretBlinkingBar>(std::make_unique<TQtCaretTimer>());
  caret->SetColor(FromQColor(FontColor()));
  SetCaret(std::move(caret));
  auto ghost = std::make_unique<TQvCaretBar>();
  ghost->SetColor(TColor{0xFF0000});
  SetCaretGhost(std::move(ghost));
}

TQvEditorView::~TQvEditorView() = default;

std::unique_ptr<TQvCaret> TQvEditorView::SetCaret(std::unique_ptr<TQvCaret> caret) {
  return FCarets.SetCaret(std::move(caret));
}

std::unique_ptr<TQvCaret> TQvEditorView::SetCaretGhost(std::unique_ptr<TQvCaret> caret) {
  return FCarets.SetCaretGhost(std::move(caret));
}

TRect TQvEditorView::EngineCaretRect() const {
  return Engine() ? Engine()->GetCaretRect() : TRect{};
}

void TQvEditorView::EngineReplaced() {
  FCarets.MoveCaret(EngineCaretRect());
}

void TQvEditorView::SetCaretRect(const TRect& rect) {
  FCarets.MoveCaret(rect);
  if (hasFocus())
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void TQvEditorView::SetAllowTypeOver(bool allow) {
  FAllowTypeOver = allow;
  if (!allow && Overwrite())
    SetOverwrite(false);
}

bool TQvEditorView::Overwrite() const {
  return Engine() && Engine()->Overwrite();
}

void TQvEditorView::SetOverwrite(bool overwrite) {
  if (!Engine() || Engine()->Overwrite() == overwrite || (overwrite && !FAllowTypeOver))
    return;
  Engine()->SetOverwrite(overwrite);
  emit modeChanged();
}

int TQvEditorView::CurrentLine() const {
  return Engine() ? Engine()->GetLine() + 1 : 1;
}

int TQvEditorView::CurrentColumn() const {
  return Engine() ? Engine()->GetColumn() + 1 : 1;
}

// Focus.

void TQvEditorView::focusInEvent(QFocusEvent* event) {
  TQvEditorBaseView::focusInEvent(event);
  FCarets.FocusGained();
}

void TQvEditorView::focusOutEvent(QFocusEvent* event) {
  TQvEditorBaseView::focusOutEvent(event);
  FCarets.FocusLost();
  EndMouseSelection();
}

void TQvEditorView::leaveEvent(QEvent* event) {
  TQvEditorBaseView::leaveEvent(event);
  viewport()->setCursor(Qt::IBeamCursor);
}

// Painting: the carets are taken off around the text and put back over it.

void TQvEditorView::BeforePaint() {
  FSystemCaret.SetPainting(true);
  FCarets.SuspendForPaint();
}

void TQvEditorView::AfterPaint(QPainter& painter) {
  if (!FPreedit.isEmpty() && Engine()) {
    // The composition is shown where it will be inserted, underlined, over the text after the caret.
    const TRect caret = Engine()->GetCaretRect();
    const std::string shown = Utf8Of(FPreedit);
    const int width = Measurer().TextWidth(shown);
    const QRect cell(caret.Left, caret.Top, width, caret.Height());
    painter.fillRect(cell, Color());
    painter.setFont(Measurer().Font());
    painter.setPen(FontColor());
    painter.drawText(QPoint(caret.Left, caret.Top + Measurer().Ascent()), FPreedit);
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
  }
  FCarets.ResumeAfterPaint();
  FSystemCaret.SetPainting(false);
  FSystemCaret.Paint(painter, FontColor());
}

void TQvEditorView::FontApplied() {
  FCarets.MoveCaret(EngineCaretRect());
}

void TQvEditorView::ScrolledByBar() {
  if (FScrollCaretMode == TScrollCaretMode::Always && Engine())
    Engine()->CaretIntoView();
}

// Input methods.

void TQvEditorView::inputMethodEvent(QInputMethodEvent* event) {
  TQvEditorText* engine = TextEngine();
  if (engine && (event->replacementLength() > 0 || !event->commitString().isEmpty())) {
    Guarded([&] {
      const TEditorUpdate update(*engine);
      if (event->replacementLength() > 0) {
        // The input method replaces text around the caret, counted in UTF-16 units of the caret's line.
        const TInputMethodLine line = InputMethodLine(*engine);
        const qsizetype from =
            std::clamp<qsizetype>(line.Caret + event->replacementStart(), 0, line.Text.size());
        const qsizetype to = std::clamp<qsizetype>(from + event->replacementLength(), from, line.Text.size());
        const auto bytes = [&line](qsizetype units) {
          return static_cast<int32_t>(line.Text.left(units).toUtf8().size());
        };
        engine->SetSelection(line.Start + bytes(from), line.Start + bytes(to), false);
        // Typing over a selection replaces it in one undo step; a persistent selection would stay.
        if (event->commitString().isEmpty() || engine->HasOption(editPersistentSelection))
          engine->DeleteSelection();
      }
      if (!event->commitString().isEmpty())
        engine->InsertText(Utf8Of(event->commitString()));
    });
  } else if (Engine() && !event->commitString().isEmpty()) {
    // The hex engine has no text line to replace in: what the input method commits is typed, so that hex
    // digits count there as keys do.
    Guarded([&] { TypeCodePoints(*Engine(), event->commitString().toStdU32String()); });
  }
  FPreedit = event->preeditString();
  FPreeditCursor = FPreedit.size();
  for (const QInputMethodEvent::Attribute& attribute : event->attributes())
    if (attribute.type == QInputMethodEvent::Cursor)
      FPreeditCursor = attribute.start;
  viewport()->update();
  event->accept();
}

QVariant TQvEditorView::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImFont:
      return Measurer().Font();
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: {
      // In this widget's coordinates; inside a composition at the composition's cursor.
      QRect rect = ToQRect(EngineCaretRect());
      if (!FPreedit.isEmpty())
        rect.translate(Measurer().TextWidth(Utf8Of(FPreedit.left(FPreeditCursor))), 0);
      return rect.translated(viewport()->geometry().topLeft());
    }
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImSurroundingText:
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: {
      // The caret's display line, and the caret's place in it in UTF-16 units.
      const TQvEditorText* engine = TextEngine();
      if (!engine)
        return query == Qt::ImSurroundingText ? QVariant(QString()) : QVariant(0);
      const TInputMethodLine line = InputMethodLine(*engine);
      if (query == Qt::ImSurroundingText)
        return line.Text;
      return static_cast<int>(line.Caret);
    }
    case Qt::ImCurrentSelection: {
      const TQvEditorText* engine = TextEngine();
      return engine ? QString::fromStdString(engine->GetSelText()) : QString();
    }
    default:
      return TQvEditorBaseView::inputMethodQuery(query);
  }
}

}  // namespace velmora::editor::qt

// The editor view as the engines see it: measuring in the view's font, drawing on its canvas, the text
// area, repaint requests, scroll bars and the notifications the host form listens to.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <exception>
#include <functional>
#include <memory>

#include "editor/EditorViewHost.h"
#include "editor/QvViewableEditor.h"
#include "editor/qt/QtEditorCanvas.h"
#include "editor/qt/QtTextMeasurer.h"

namespace velmora::editor {
class TQvEditorText;
}

namespace velmora::editor::qt {

// The widget owns its engine; the engine reaches the widget only through the ports (view host, measurer,
// canvas). The viewport is painted by asking the engine for the text area and filling the border around
// it. Scroll bars show the engine's scroll information; moving them scrolls the engine.
class TQvEditorBaseView : public QAbstractScrollArea, public TEditorViewHost {
  Q_OBJECT

 public:
  explicit TQvEditorBaseView(QWidget* parent = nullptr);
  ~TQvEditorBaseView() override;

  // The engine, or null while there is none (the view then paints only its background).
  TQvViewableEditor* Engine() const { return FEngine.get(); }
  // The engine when it is a text engine, for what only a text engine has.
  TQvEditorText* TextEngine() const;

  // Colours. Color is the background (the palette's base colour until set), FontColor the text's.
  QColor Color() const { return FColors.Background; }
  void SetColor(const QColor& color);
  QColor FontColor() const { return FColors.Font; }
  void SetFontColor(const QColor& color);
  QColor SelectionBackground() const { return FColors.SelectionBackground; }
  QColor SelectionText() const { return FColors.SelectionText; }
  void SetSelectionColors(const QColor& background, const QColor& text);
  QColor PageBreakColor() const { return FColors.PageBreak; }
  void SetPageBreakColor(const QColor& color);
  QColor FocusRectColor() const { return FColors.FocusRect; }
  void SetFocusRectColor(const QColor& color);

  // Which scroll bars the view has (vertical by default). A bar the text does not need is disabled,
  // not hidden.
  Qt::Orientations ScrollBars() const { return FScrollBars; }
  void SetScrollBars(Qt::Orientations bars);

  const TQtTextMeasurer& Measurer() const { return FMeasurer; }
  // The width of "n": the step of horizontal scrolling.
  int NWidth() const { return FNWidth; }

  // The engine's update bracket: no repaint until the outermost end.
  void BeginUpdate();
  void EndUpdate();

  // TEditorViewHost.
  TRect TextArea() const override;
  TCaretShape CaretShape() const override { return TCaretShape::Bar; }
  void SetCaretRect(const TRect&) override {}
  void Invalidate(const TRect& rect) override;
  void UpdateScrollBars() override;
  void CaretMoved() override { emit caretMoved(); }
  void SelectionMoved() override { emit selectionMoved(); }
  void DataChanged() override;
  void ProgressStart(int id, int64_t max, bool canAbort) override;
  bool ProgressUpdate(int64_t progress) override;
  void ProgressStop() override { emit progressStopped(); }

  // Answers to the engine's progress reports; unset, a job is neither shown nor stopped.
  std::function<void(int id, int64_t max, bool canAbort)> OnProgressStart;
  std::function<bool(int64_t progress)> OnProgressUpdate;

 signals:
  void caretMoved();
  void dataChanged();
  void selectionMoved();
  void modeChanged();
  void progressStopped();
  // An editing command raised Message (the clipboard could not be opened, a damaged clip); the command
  // did nothing. Without a receiver the view shows the message itself.
  void errorOccurred(const QString& message);

 protected:
  // Runs Command at the boundary between Qt's event loop and the engine: an error it raises is reported,
  // never passed on into the event loop.
  template <typename TCommand>
  void Guarded(TCommand&& command) {
    try {
      command();
    } catch (const std::exception& error) {
      ReportError(error.what());
    }
  }
  void ReportError(const char* message);

  // Takes Engine, which was made with this view's ports (this, Measurer(), Canvas()); the old one goes.
  void SetEngine(std::unique_ptr<TQvViewableEditor> engine);
  std::unique_ptr<TQvViewableEditor> TakeEngine();
  TQtEditorCanvas& Canvas() { return FCanvas; }
  TQtTextMeasurer& MutableMeasurer() { return FMeasurer; }

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

  // Around the text painting of a paint pass: the carets are taken off and put back.
  virtual void BeforePaint() {}
  virtual void AfterPaint(QPainter&) {}
  // The engine scrolled because a scroll bar moved.
  virtual void ScrolledByBar() {}
  // The font changed and the engine knows it.
  virtual void FontApplied() {}

 private:
  void ApplyFont();
  void ApplyColors();
  void PushScrollBar(TScrollBar bar);

  TQtTextMeasurer FMeasurer;
  TEditorColors FColors;
  TQtEditorCanvas FCanvas;
  std::unique_ptr<TQvViewableEditor> FEngine;
  bool FColorSet = false;
  bool FFontColorSet = false;
  int FNWidth = 8;
  int FVerticalDivisor = 1;
  int FHorizontalDivisor = 1;
  bool FPushingScrollBars = false;
  Qt::Orientations FScrollBars = Qt::Vertical;
};

}  // namespace velmora::editor::qt

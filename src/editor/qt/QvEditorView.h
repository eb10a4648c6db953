// The interactive editor view: keys, mouse, wheel, focus, carets, input methods and drag and drop inside
// the program, all turned into calls of the engine.
#pragma once

#include <QPoint>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "editor/CaretHost.h"
#include "editor/EditorKeyTable.h"
#include "editor/qt/QtSystemCaret.h"
#include "editor/qt/QvEditorBaseView.h"

class QMimeData;

namespace velmora::editor::qt {

// When a scroll moves the caret into view: 0 never, 1 after the keyboard's scrolling commands (Ctrl+Up,
// Ctrl+Down, Ctrl+Page Up, Ctrl+Page Down), 2 also after every scroll-bar and wheel scroll.
enum class TScrollCaretMode : uint8_t { Never = 0, KeyboardScrolls = 1, Always = 2 };

class TQvEditorView : public TQvEditorBaseView, private TCaretHostView {
  Q_OBJECT

 public:
  explicit TQvEditorView(QWidget* parent = nullptr);
  ~TQvEditorView() override;

  // The carets (see TCaretHost): assigning returns the one replaced, detached.
  TQvCaret* Caret() const { return FCarets.Caret(); }
  TQvCaret* CaretGhost() const { return FCarets.CaretGhost(); }
  std::unique_ptr<TQvCaret> SetCaret(std::unique_ptr<TQvCaret> caret);
  std::unique_ptr<TQvCaret> SetCaretGhost(std::unique_ptr<TQvCaret> caret);
  TCaretShape CaretShape() const override { return FCarets.CaretShape(); }

  // Keys.
  bool WantReturns() const { return FKeys.WantReturns; }
  void SetWantReturns(bool want) { FKeys.WantReturns = want; }
  bool WantTabs() const { return FKeys.WantTabs; }
  void SetWantTabs(bool want) { FKeys.WantTabs = want; }
  const TEditorShortcuts& Shortcuts() const { return FKeys.Shortcuts; }
  void SetShortcut(TEditorShortcut which, platform::TShortCut key) { FKeys.Shortcuts[which] = key; }
  bool AllowTypeOver() const { return FAllowTypeOver; }
  // False ends overwrite mode.
  void SetAllowTypeOver(bool allow);
  bool Overwrite() const;
  void SetOverwrite(bool overwrite);
  TScrollCaretMode ScrollCaretMode() const { return FScrollCaretMode; }
  void SetScrollCaretMode(TScrollCaretMode mode) { FScrollCaretMode = mode; }

  // Runs a command of the key table as if its key had been pressed.
  void RunCommand(const TKeyAction& action);

  // Drag and drop between editor views of the program. Unset, only editor views are accepted.
  // OnDragOver answers whether a drop at Point would be taken; OnDragDrop takes it.
  std::function<bool(const QMimeData* data, QObject* source, QPoint point)> OnDragOver;
  std::function<void(const QMimeData* data, QObject* source, QPoint point)> OnDragDrop;
  // The drop of an editor view's selection at Point (viewport coordinates): inside one update and one
  // undo step, the text is inserted (as a column block when it was one) and selected; unless Copy, the
  // source's selection is deleted first. Nothing happens when the point refuses the drop.
  bool DropSelection(TQvEditorView& source, QPoint point, bool copy);
  // Whether a drop of Source's selection at Point is allowed: not inside the selection of the view
  // itself, and only on the text.
  bool AcceptsDrop(const TQvEditorView& source, QPoint point);

  // What the input method asks: the cursor rectangle (at the caret, behind the preedit text), the font.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  // The preedit text of the input method now shown at the caret.
  const QString& PreeditText() const { return FPreedit; }

  // The line and column of the caret, counted from 1, for the status bar.
  int CurrentLine() const;
  int CurrentColumn() const;

  // For testing: the auto-scroll timer's state, and one tick of it.
  bool AutoScrolling() const { return FAutoScrollTimer.isActive(); }
  void AutoScrollTick();

 protected:
  // TEditorViewHost.
  void SetCaretRect(const TRect& rect) override;

  // Begins a drag of the selection; the custom control hands it to a system drag.
  virtual void StartDrag();

  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  void BeforePaint() override;
  void AfterPaint(QPainter& painter) override;
  void ScrolledByBar() override;
  void FontApplied() override;

  // The engine was replaced: the carets go to its caret.
  void EngineReplaced();

 private:
  // TCaretHostView.
  bool HasFocus() const override { return hasFocus(); }
  TRect EngineCaretRect() const override;

  void TypeText(const QString& text);
  void SetAutoScrollDirections(QPoint point, int verticalMargin, int horizontalMargin);
  void StopAutoScroll();
  void FollowPointer(QPoint point);
  void EndMouseSelection();
  bool DragOver(const QMimeData* data, QObject* source, QPoint point);

  TQtSystemCaret FSystemCaret;  // before the carets, which may use it until they go
  TCaretHost FCarets;
  TKeySettings FKeys;
  bool FAllowTypeOver = true;
  TScrollCaretMode FScrollCaretMode = TScrollCaretMode::KeyboardScrolls;

  // Mouse state.
  bool FSelecting = false;
  bool FDragPending = false;
  bool FWordSelecting = false;
  bool FPersistentPending = false;  // a persistent selection kept until the pointer really moves
  bool FDragInProgress = false;     // a drop is being aimed at this view
  bool FAltAtPress = false;
  QPoint FPressPoint;
  QPoint FLastPoint;
  bool FScrollLeft = false;
  bool FScrollRight = false;
  bool FScrollUp = false;
  bool FScrollDown = false;
  QTimer FAutoScrollTimer;

  QString FPreedit;
  int FPreeditCursor = 0;
};

}  // namespace velmora::editor::qt

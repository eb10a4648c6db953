// The system-style text cursor of an editor view: X11 has no system caret, so the view paints a bar that
// blinks at the desktop's cursor flash rate.
#pragma once

#include <QColor>
#include <QRect>
#include <QTimer>
#include <functional>

#include "editor/CaretPorts.h"

class QPainter;

namespace velmora::editor::qt {

class TQtSystemCaret final : public TSystemCaret {
 public:
  // Repaint asks the owner to repaint a rectangle of its viewport.
  explicit TQtSystemCaret(std::function<void(const QRect&)> repaint_);

  bool Create(int width, int height) override;
  void MoveTo(int left, int top) override;
  void Show() override;
  void Destroy() override;

  // In the owner's paint pass.
  void Paint(QPainter& painter, const QColor& color) const;
  bool Visible() const { return FCreated && FShown && FPhaseOn; }
  // While the owner paints, the caret's own repaint requests are dropped: the pass paints it at its end,
  // and a request from inside a pass would start the next one.
  void SetPainting(bool painting) { FPainting = painting; }
  QRect Rect() const { return FRect; }

 private:
  void Toggle();
  void Repaint(const QRect& rect) const;

  std::function<void(const QRect&)> FRepaint;
  QTimer FBlink;
  QRect FRect;
  bool FCreated = false;
  bool FShown = false;
  bool FPhaseOn = true;
  bool FPainting = false;
};

}  // namespace velmora::editor::qt

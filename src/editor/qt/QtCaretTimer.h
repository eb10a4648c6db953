// The carets' repeating timer on the Qt event loop.
#pragma once

#include <QTimer>
#include <functional>

#include "editor/CaretPorts.h"

namespace velmora::editor::qt {

class TQtCaretTimer final : public TCaretTimer {
 public:
  TQtCaretTimer();

  void Start(int intervalMs, std::function<void()> onTick) override;
  void Stop() override;
  bool IsRunning() const override { return FTimer.isActive(); }

 private:
  QTimer FTimer;
  std::function<void()> FOnTick;
};

}  // namespace velmora::editor::qt

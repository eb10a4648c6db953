// A desktop of windows for tests: the test adds windows, activates them as the user would, and sees which
// window the program asked to activate.
#pragma once

#include <map>
#include <vector>

#include "platform/WindowSystem.h"

namespace velmora::platform {

class TFakeWindowSystem final : public TWindowSystem {
 public:
  std::optional<TWindowInfo> ActiveWindow() override;
  std::optional<TWindowInfo> Describe(TWindowId window) override;
  bool WindowExists(TWindowId window) override { return FWindows.count(window) > 0; }
  bool IsWindowVisible(TWindowId window) override;
  // Succeeds for an existing, visible window unless activation is refused.
  bool Activate(TWindowId window, std::chrono::milliseconds timeout) override;

  // For testing.
  void AddWindow(const TWindowInfo& window, bool visible = true);
  void RemoveWindow(TWindowId window);  // the active window going away leaves none active
  void SetVisible(TWindowId window, bool visible);
  // The user activates a window (0: none); the change is announced.
  void UserActivates(TWindowId window);
  // The window manager ignores activation requests (as focus-stealing prevention may).
  void SetRefuseActivation(bool refuse) { FRefuseActivation = refuse; }
  const std::vector<TWindowId>& ActivationRequests() const { return FActivationRequests; }

 private:
  struct TWindow {
    TWindowInfo Info;
    bool Visible = true;
  };
  std::map<TWindowId, TWindow> FWindows;
  TWindowId FActive = 0;
  bool FRefuseActivation = false;
  std::vector<TWindowId> FActivationRequests;
};

}  // namespace velmora::platform

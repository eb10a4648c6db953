/*
 * Keeps windows by id with a visibility flag, and the active id, where 0 means none. Every change
 * of the active window goes through UserActivates, which announces it.
 */
#include "platform/fake/FakeWindowSystem.h"

namespace velmora::platform {

std::optional<TWindowInfo> TFakeWindowSystem::ActiveWindow() {
  return FActive ? Describe(FActive) : std::nullopt;
}

std::optional<TWindowInfo> TFakeWindowSystem::Describe(TWindowId window) {
  const auto it = FWindows.find(window);
  return it == FWindows.end() ? std::nullopt : std::optional<TWindowInfo>(it->second.Info);
}

bool TFakeWindowSystem::IsWindowVisible(TWindowId window) {
  const auto it = FWindows.find(window);
  return it != FWindows.end() && it->second.Visible;
}

bool TFakeWindowSystem::Activate(TWindowId window, std::chrono::milliseconds) {
  // Every request is logged, including refused ones and ones for unknown windows.
  FActivationRequests.push_back(window);
  if (FRefuseActivation || !IsWindowVisible(window))
    return false;
  UserActivates(window);
  return true;
}

void TFakeWindowSystem::AddWindow(const TWindowInfo& window, bool visible) {
  FWindows[window.Id] = TWindow{window, visible};
}

void TFakeWindowSystem::RemoveWindow(TWindowId window) {
  FWindows.erase(window);
  // The removed window was active, so activation passes to 0 and the change is announced.
  if (FActive == window)
    UserActivates(0);
}

void TFakeWindowSystem::SetVisible(TWindowId window, bool visible) {
  if (const auto it = FWindows.find(window); it != FWindows.end())
    it->second.Visible = visible;
}

void TFakeWindowSystem::UserActivates(TWindowId window) {
  // Activating the already active window announces nothing.
  if (window == FActive)
    return;
  FActive = window;
  FireActiveWindowChanged(window);
}

}  // namespace velmora::platform

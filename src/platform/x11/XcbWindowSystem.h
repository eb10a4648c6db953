// Other applications' windows on X11 through the window manager's EWMH properties: the active window from
// _NET_ACTIVE_WINDOW (watched on the root window, no polling), class from WM_CLASS, title from _NET_WM_NAME
// or WM_NAME, and activation by a _NET_ACTIVE_WINDOW request.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/WindowSystem.h"
#include "platform/x11/XcbConnection.h"

namespace velmora::platform {

// Change notifications arrive through the Qt event loop (a QCoreApplication is enough). Without a window
// manager that supports _NET_ACTIVE_WINDOW, the active window is the input focus and activation sets it.
class TXcbWindowSystem final : public TWindowSystem {
 public:
  TXcbWindowSystem();

  bool Connected() const { return FConnection.Connected(); }

  std::optional<TWindowInfo> ActiveWindow() override;
  std::optional<TWindowInfo> Describe(TWindowId window) override;
  bool WindowExists(TWindowId window) override;
  bool IsWindowVisible(TWindowId window) override;
  bool Activate(TWindowId window, std::chrono::milliseconds timeout) override;

 private:
  TWindowId ActiveWindowId();
  // The window's map state; none when it does not exist.
  std::optional<uint8_t> MapState(TWindowId window);
  bool WindowManagerActivates();
  // The property's bytes, at most MaxBytes; none when the window or the property does not exist.
  std::optional<std::string> Property(TWindowId window, uint32_t property, uint32_t type, uint32_t maxBytes);
  void OnEvent(const xcb_generic_event_t& event);

  TXcbConnection FConnection;
  uint32_t FActiveAtom = 0;
  TWindowId FLastActive = 0;
  std::optional<bool> FWindowManagerActivates;
};

}  // namespace velmora::platform

// The top-level windows of other applications: which one is active, what it is, bringing one to the front,
// and a notification when the active window changes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora::platform {

// A top-level window (X11: the client window's id); 0 is no window.
using TWindowId = uint32_t;

struct TWindowInfo {
  TWindowId Id = 0;
  std::string Class;               // the class part of WM_CLASS ("Gedit", "firefox")
  std::string Title;               // UTF-8
  std::vector<std::string> Types;  // window types the window declares ("_NET_WM_WINDOW_TYPE_DIALOG")
  uint32_t ProcessId = 0;          // 0 when the window does not tell
};

class TWindowSystem {
 public:
  TWindowSystem() = default;
  virtual ~TWindowSystem() = default;
  TWindowSystem(const TWindowSystem&) = delete;  // stands for the one desktop
  TWindowSystem& operator=(const TWindowSystem&) = delete;

  // The window with the keyboard focus as the window manager reports it; none when no window is active.
  virtual std::optional<TWindowInfo> ActiveWindow() = 0;
  // What a window is; none when it no longer exists.
  virtual std::optional<TWindowInfo> Describe(TWindowId window) = 0;
  virtual bool WindowExists(TWindowId window) = 0;
  // Exists and is shown (mapped), not hidden or minimised away.
  virtual bool IsWindowVisible(TWindowId window) = 0;
  // Asks the window manager to activate the window and waits at most Timeout until it reports it active;
  // false when the window does not exist or did not become active in time.
  virtual bool Activate(TWindowId window, std::chrono::milliseconds timeout) = 0;

  // Called with the new active window (0 for none) each time it changes; an empty handler removes it.
  void SetActiveWindowHandler(std::function<void(TWindowId)> handler) { FActiveHandler = std::move(handler); }

 protected:
  void FireActiveWindowChanged(TWindowId window) const {
    if (const auto handler = FActiveHandler)
      handler(window);
  }

 private:
  std::function<void(TWindowId)> FActiveHandler;
};

}  // namespace velmora::platform

// Delivering a clip to the window of another application: to a connected application as an event, else
// through the clipboard and the window's paste keystroke, or as typed keys. Keys are sent only to the
// target itself: it must still be the same window and be active once the window manager has brought it
// to the front; otherwise nothing is typed anywhere and the caller is told why.
#pragma once

#include <chrono>
#include <cstdint>
#include <set>
#include <string>

#include "platform/SimulatedKeys.h"
#include "platform/WindowSystem.h"

namespace velmora::exchange {
class TClipboardExt;
}
namespace velmora::model {
class TClip;
}
namespace velmora::shell {
class TVelmoraPrefs;
}

namespace velmora::commands {

class TVelPasteClients;

// The window a clip is pasted into, as it was when it became the target. A closed window's id can be
// given to a new window; its class or process then differ, which tells the two apart.
struct TPasteTarget {
  platform::TWindowId Id = 0;
  std::string Class;
  std::string Title;
  uint32_t ProcessId = 0;

  static TPasteTarget Of(const platform::TWindowInfo& window) {
    return {window.Id, window.Class, window.Title, window.ProcessId};
  }
  bool operator==(const TPasteTarget&) const = default;
};

// The window's title as captions and hints show it: at most 39 characters.
std::string ShortWindowTitle(const std::string& title);

// Which windows are the program's own: never a target.
struct TOwnWindows {
  std::set<platform::TWindowId> Windows;
  uint32_t ProcessId = 0;  // 0: not checked
  bool Owns(platform::TWindowId window, uint32_t processId) const {
    return Windows.count(window) > 0 || (ProcessId != 0 && processId == ProcessId);
  }
};

struct TDeliveryResult {
  bool Pasted = false;
  std::string Message;  // why nothing was pasted, or what was left out; empty when all went well
};

class TPasteDelivery {
 public:
  // How long the window manager may take to bring the target to the front.
  static constexpr std::chrono::milliseconds kActivateTimeout{1500};

  // Everything must outlive the object; Clients may be null (no application is connected).
  TPasteDelivery(platform::TWindowSystem& windows, platform::TSimulatedKeys& keys,
                 exchange::TClipboardExt& clipboard, const shell::TVelmoraPrefs& prefs,
                 TVelPasteClients* clients)
      : FWindows(windows), FKeys(keys), FClipboard(clipboard), FPrefs(prefs), FClients(clients) {}

  void SetClients(TVelPasteClients* clients) { FClients = clients; }
  exchange::TClipboardExt& Clipboard() { return FClipboard; }

  TDeliveryResult SendClip(const TPasteTarget& target, const model::TClip& clip, const TOwnWindows& own);
  // Brings Target to the front after checking that it is still the same window and not one of ours;
  // the problem in words when it is not active afterwards, empty on success.
  std::string BringToFront(const TPasteTarget& target, const TOwnWindows& own);

 private:
  platform::TWindowSystem& FWindows;
  platform::TSimulatedKeys& FKeys;
  exchange::TClipboardExt& FClipboard;
  const shell::TVelmoraPrefs& FPrefs;
  TVelPasteClients* FClients;
};

}  // namespace velmora::commands

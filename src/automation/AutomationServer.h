// The automation objects of the process: creating and releasing client sessions, finding the session that
// registered a window, delivering a pasted clip and asking for the VelType text on behalf of the paste
// modes, telling clients about a shutdown, and shutting down after the last release when the program was
// started only for its clients.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/AutomationHost.h"
#include "automation/VelmoraIntf.h"

namespace velmora::automation {

class TAutomationServer {
 public:
  // Host must outlive the server.
  explicit TAutomationServer(TAutomationHost& host) : FHost(host) {}
  TAutomationServer(const TAutomationServer&) = delete;  // sessions point back to their one server
  TAutomationServer& operator=(const TAutomationServer&) = delete;

  TAutomationHost& Host() const { return FHost; }

  // A new session, appended to the sessions in order of creation.
  std::shared_ptr<TVelmoraIntf> CreateSession();
  // The session's client let go of it (or left the bus). After the last one, while no window of the
  // program is shown, the program shuts down when a Shut Down waited for the clients, or when it was
  // started for automation and saves collections automatically. Releasing a session twice changes nothing.
  void Release(TVelmoraIntf& session);
  // A program started for automation whose client never made a session (it only asked the manager or
  // introspected it) ends as after a last release, instead of staying hidden for nobody. Run a while after
  // the start.
  void CheckUnusedStart();
  // The live session with this number, or null.
  std::shared_ptr<TVelmoraIntf> Session(uint32_t sessionId) const;
  size_t SessionCount() const { return FSessions.size(); }

  // The session that registered Window, the most recently created first; null when the window is not
  // Velmora-aware.
  std::shared_ptr<TVelmoraIntf> FindAutomationObject(TWindowId window) const;
  // Sends Clip's item value (built once) to each of the session's receivers, the most recently advised
  // first. Returns how many received it; raises EAutomationError with the first failure's message when
  // receivers failed and none received it, so the caller can tell the user or fall back.
  size_t FireVelPaste(TVelmoraIntf& session, TWindowId window, const model::TClipItem& clip);
  // The first non-empty answer of the session's receivers, the most recently advised first; empty when
  // none answers.
  std::string QueryVelType(TVelmoraIntf& session, TWindowId window);
  // Before the program exits: each session, the most recently created first, tells its receivers (the most
  // recently advised first) until its client releases a session. True when no session is left afterwards;
  // false means the program must only hide and keep serving the remaining clients; the Shut Down then
  // completes when the last of them lets go (see Release).
  bool NotifyShutdown();

 private:
  // The last-release rule, and a Shut Down that waited for the clients.
  void NoSessionLeft();

  TAutomationHost& FHost;
  std::vector<std::shared_ptr<TVelmoraIntf>> FSessions;  // live sessions in order of creation
  uint32_t FNextSessionId = 1;
  bool FNotifyingShutdown = false;  // the last-release rule waits while clients hear of a shutdown
  bool FShutdownDeferred = false;   // a Shut Down waits for the clients that kept their sessions
};

}  // namespace velmora::automation

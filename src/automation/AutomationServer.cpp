#include "automation/AutomationServer.h"

#include <algorithm>
#include <utility>

#include "automation/AutomationErrors.h"
#include "automation/ItemValueCodec.h"

namespace velmora::automation {

std::shared_ptr<TVelmoraIntf> TAutomationServer::CreateSession() {
  auto session = std::make_shared<TVelmoraIntf>(*this, FNextSessionId++);
  FSessions.push_back(session);
  return session;
}

void TAutomationServer::Release(TVelmoraIntf& session) {
  const auto found = std::find_if(FSessions.begin(), FSessions.end(),
                                  [&session](const auto& held) { return held.get() == &session; });
  if (found == FSessions.end())
    return;
  // The caller may hold the last reference to other sessions' objects; this one stays alive while the
  // caller's own reference does.
  const std::shared_ptr<TVelmoraIntf> keep = *found;
  FSessions.erase(found);
  keep->MarkReleased();
  if (FSessions.empty())
    NoSessionLeft();
}

void TAutomationServer::CheckUnusedStart() {
  if (FNextSessionId == 1 && FSessions.empty())
    NoSessionLeft();
}

void TAutomationServer::NoSessionLeft() {
  if (FNotifyingShutdown)
    return;
  const bool shutDownDeferred = std::exchange(FShutdownDeferred, false);
  if (FHost.ProgramWindowsVisible())
    return;  // the user works with the program (again): it keeps running
  if (shutDownDeferred || (FHost.StartedForAutomation() && FHost.CollectionAutoSave()))
    FHost.ShutDownAfterLastRelease();
}

std::shared_ptr<TVelmoraIntf> TAutomationServer::Session(uint32_t sessionId) const {
  for (const auto& session : FSessions) {
    if (session->SessionId() == sessionId)
      return session;
  }
  return nullptr;
}

std::shared_ptr<TVelmoraIntf> TAutomationServer::FindAutomationObject(TWindowId window) const {
  for (auto session = FSessions.rbegin(); session != FSessions.rend(); ++session) {
    const std::vector<TWindowId>& windows = (*session)->ConnectedWindows();
    if (std::find(windows.begin(), windows.end(), window) != windows.end())
      return *session;
  }
  return nullptr;
}

size_t TAutomationServer::FireVelPaste(TVelmoraIntf& session, TWindowId window,
                                       const model::TClipItem& clip) {
  // Built before the first receiver runs: a receiver may call back and delete the clip.
  const TAutomationValue value = ItemToValue(clip, session.ClientVersion());
  const std::shared_ptr<TVelmoraIntf> keep = session.shared_from_this();
  size_t delivered = 0;
  const std::string failure = session.ForEachSinkNewestFirst([&](TAutomationEventSink& sink) {
    sink.VelPaste(window, value);
    ++delivered;
    return true;
  });
  if (delivered == 0 && !failure.empty())
    throw EAutomationError(TAutomationErrorKind::Failed, failure);
  return delivered;
}

std::string TAutomationServer::QueryVelType(TVelmoraIntf& session, TWindowId window) {
  const std::shared_ptr<TVelmoraIntf> keep = session.shared_from_this();
  std::string answer;
  session.ForEachSinkNewestFirst([&](TAutomationEventSink& sink) {
    answer = sink.QueryVelType(window);
    return answer.empty();
  });
  return answer;
}

bool TAutomationServer::NotifyShutdown() {
  FNotifyingShutdown = true;
  // The sessions as they are now, the most recently created first; one released meanwhile is skipped.
  std::vector<std::weak_ptr<TVelmoraIntf>> order(FSessions.rbegin(), FSessions.rend());
  try {
    for (const std::weak_ptr<TVelmoraIntf>& weak : order) {
      const std::shared_ptr<TVelmoraIntf> session = weak.lock();
      if (!session || session->Released() || session->SinkCount() == 0)
        continue;
      const size_t countAtTurn = FSessions.size();
      session->ForEachSinkNewestFirst([&](TAutomationEventSink& sink) {
        sink.ShutdownNotification();
        return FSessions.size() >= countAtTurn;  // a client let go: this session's turn is over
      });
    }
  } catch (...) {
    FNotifyingShutdown = false;
    throw;
  }
  FNotifyingShutdown = false;
  // A client may let go a moment after it answered (its release is a call of its own), or later: the
  // Shut Down is then completed when the last session goes.
  FShutdownDeferred = !FSessions.empty();
  return !FShutdownDeferred;
}

}  // namespace velmora::automation

/*
 * Each send is counted and passed to BeforeSend, and may be made to fail. It then finds its
 * listener by path and has its frame checked by the real reader. Accepted messages queue with
 * their listener's handler until DeliverPending runs them.
 */
#include "platform/fake/FakeInstanceTransport.h"

#include <algorithm>

namespace velmora::platform {

size_t TFakeInstanceNetwork::DeliverPending() {
  // Handlers run on a moved-out copy, so a handler that sends again queues for the next delivery
  // rather than this one.
  auto pending = std::move(FPending);
  FPending.clear();
  for (auto& [handler, message] : pending)
    if (handler)
      handler(message);
  return pending.size();
}

TInstanceTransport::TSendResult TFakeInstanceTransport::Send(const std::string& socketPath,
                                                             std::string_view frame,
                                                             std::chrono::milliseconds) {
  // Counted before the failure checks, so failed and unanswered sends get a number too; the first
  // is 1.
  const int number = ++FNetwork.FSendCount;
  if (FNetwork.BeforeSend)
    FNetwork.BeforeSend(number);
  if (FNetwork.FailingSends > 0) {
    --FNetwork.FailingSends;
    return {TSendStatus::Failed, TInstanceAnswer::Refused, "connection reset"};
  }
  const auto listener = FNetwork.FListeners.find(socketPath);
  if (listener == FNetwork.FListeners.end())
    return {TSendStatus::NoListener, TInstanceAnswer::Refused, {}};
  TInstanceMessageReader reader;
  if (reader.Feed(frame) != TInstanceMessageReader::TState::Complete) {
    FNetwork.RefusalProblems.push_back(reader.Problem());
    return {TSendStatus::Answered, TInstanceAnswer::Refused, {}};
  }
  // A listener without a modal query counts as not modal.
  const bool modal = listener->second.IsModal && listener->second.IsModal();
  FNetwork.FPending.emplace_back(listener->second.Handler, reader.Message());
  return {TSendStatus::Answered, AnswerFor(modal), {}};
}

bool TFakeInstanceTransport::Listen(const std::string& socketPath, TMessageHandler handler,
                                    TModalQuery isModal, std::string& problem) {
  if (!FListenProblem.empty()) {
    problem = FListenProblem;
    return false;
  }
  auto& stale = FNetwork.StaleSockets;
  stale.erase(std::remove(stale.begin(), stale.end(), socketPath), stale.end());
  // Drops this transport's earlier path first, so one transport holds at most one listener.
  StopListening();
  FNetwork.FListeners[socketPath] = {std::move(handler), std::move(isModal)};
  FListeningAt = socketPath;
  return true;
}

void TFakeInstanceTransport::StopListening() {
  if (!FListeningAt.empty())
    FNetwork.FListeners.erase(FListeningAt);
  FListeningAt.clear();
}

}  // namespace velmora::platform

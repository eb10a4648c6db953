// An in-memory local-socket network for tests of the single-instance rule: listeners are kept by socket
// path in a shared TFakeInstanceNetwork; a send decodes the frame with the real reader and answers as the
// real backend does. Accepted messages wait in the network until the test delivers them, which shows that
// the sender had its answer before anything was opened.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/InstanceTransport.h"

namespace velmora::platform {

class TFakeInstanceNetwork {
 public:
  struct TListener {
    TInstanceTransport::TMessageHandler Handler;
    TInstanceTransport::TModalQuery IsModal;
  };

  // Socket files left at a path; Listen removes them, Send to one finds no listener.
  std::vector<std::string> StaleSockets;
  // Runs before every send (to let a listener appear, or a lock come free, part-way through).
  std::function<void(int sendNumber)> BeforeSend;
  // The next sends fail as a broken connection would.
  int FailingSends = 0;

  // Calls the handlers of the accepted messages, oldest first; returns how many there were.
  size_t DeliverPending();
  size_t PendingCount() const { return FPending.size(); }
  int SendCount() const { return FSendCount; }
  std::vector<std::string> RefusalProblems;  // what the reader said about refused frames

 private:
  friend class TFakeInstanceTransport;
  std::map<std::string, TListener> FListeners;
  std::vector<std::pair<TInstanceTransport::TMessageHandler, TInstanceMessage>> FPending;
  int FSendCount = 0;
};

class TFakeInstanceTransport final : public TInstanceTransport {
 public:
  explicit TFakeInstanceTransport(TFakeInstanceNetwork& network) : FNetwork(network) {}
  ~TFakeInstanceTransport() override { StopListening(); }

  TSendResult Send(const std::string& socketPath, std::string_view frame,
                   std::chrono::milliseconds timeout) override;
  bool Listen(const std::string& socketPath, TMessageHandler handler, TModalQuery isModal,
              std::string& problem) override;
  void StopListening() override;

  // For testing: a Listen that fails with this problem.
  void FailListenWith(std::string problem) { FListenProblem = std::move(problem); }

 private:
  TFakeInstanceNetwork& FNetwork;
  std::string FListeningAt;
  std::string FListenProblem;
};

}  // namespace velmora::platform

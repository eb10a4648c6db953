// The local socket between the first instance of the program and a later one. The backend moves bytes;
// the frames, their checks and the answers are decided by TInstanceMessageReader and TSingleInstance.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/InstanceMessage.h"

namespace velmora::platform {

class TInstanceTransport {
 public:
  enum class TSendStatus {
    Answered,    // the listener took the frame and answered
    NoListener,  // nothing listens at the path: no socket file, or one left by a process that died
    Failed,      // connected, but the exchange broke off or no answer came in time
  };
  struct TSendResult {
    TSendStatus Status = TSendStatus::NoListener;
    TInstanceAnswer Answer = TInstanceAnswer::Refused;  // when Answered
    std::string Problem;                                // when Failed
  };

  // Called for each accepted message, from the event loop, after its answer has been sent.
  using TMessageHandler = std::function<void(const TInstanceMessage&)>;
  // Whether a modal dialog is open right now; decides between Accepted and AcceptedModal.
  using TModalQuery = std::function<bool()>;

  TInstanceTransport() = default;
  virtual ~TInstanceTransport() = default;
  TInstanceTransport(const TInstanceTransport&) = delete;
  TInstanceTransport& operator=(const TInstanceTransport&) = delete;

  // Connects to SocketPath, writes Frame and waits for the answer byte, all within Timeout.
  virtual TSendResult Send(const std::string& socketPath, std::string_view frame,
                           std::chrono::milliseconds timeout) = 0;

  // Listens at SocketPath, first removing a socket file that is left there (only the holder of the instance
  // lock may call this). Each connection's bytes go through a TInstanceMessageReader: a complete frame is
  // answered at once and then handed to Handler; a refused one is answered Refused and closed; a peer that
  // stays silent is dropped after a few seconds. False, with Problem set, when the socket cannot be made.
  virtual bool Listen(const std::string& socketPath, TMessageHandler handler, TModalQuery isModal,
                      std::string& problem) = 0;
  virtual void StopListening() = 0;
};

// The answer byte for a complete frame.
inline TInstanceAnswer AnswerFor(bool modalShowing) {
  return modalShowing ? TInstanceAnswer::AcceptedModal : TInstanceAnswer::Accepted;
}

}  // namespace velmora::platform

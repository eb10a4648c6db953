// The single-instance rule: the first process of a user becomes the running instance; a later one hands
// over "bring to front" or its files and ends.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/InstanceLock.h"
#include "platform/InstanceMessage.h"
#include "platform/InstanceTransport.h"

namespace velmora::platform {

struct TInstanceStart {
  enum class TRole {
    First,       // this process is the running instance and listens for later ones
    HandedOver,  // the running instance took the message; this process ends
    Alone,       // no running instance answered in time although one holds the lock: run on without listening
    Failed,      // the rule cannot be applied (Problem says why); the process should end with that message
  };
  TRole Role = TRole::Failed;
  TInstanceAnswer Answer = TInstanceAnswer::Accepted;  // for HandedOver
  // For Failed the error; for First a listening problem (the instance runs, later ones will not find it).
  std::string Problem;
};

// The folder for the lock file and the socket: RuntimeDir ($XDG_RUNTIME_DIR) when set, else
// SharedTemp/velmora-UID/, which is created private to the user and refused when it is a link, another user
// owns it or others can enter it. Returns the folder with a trailing slash, or an empty string with Problem
// set.
std::string PrepareInstanceFolder(const std::string& runtimeDir, std::string& problem,
                                  const std::string& sharedTemp = "/tmp");

class TSingleInstance {
 public:
  // How long a later instance keeps looking for the running one's socket (which appears a moment after
  // the lock is taken), in attempts of AttemptWait each.
  static constexpr int kMaxAttempts = 1000;
  static constexpr std::chrono::milliseconds kAttemptWait{10};
  static constexpr std::chrono::milliseconds kAnswerTimeout{5000};

  // Lock and socket live in Folder (see PrepareInstanceFolder).
  TSingleInstance(const std::string& folder, TInstanceTransport& transport);

  // Replaces the 10 ms sleep between attempts (tests count attempts instead of sleeping).
  void SetWait(std::function<void(std::chrono::milliseconds)> wait) { FWait = std::move(wait); }

  // Decides the role of this process. When another process holds the lock, Message is handed to it,
  // retrying while its socket is not there yet; when the lock comes free meanwhile (the holder ended) this
  // process takes over. As the first instance it listens with Handler and IsModal (see TInstanceTransport).
  // A message is sent at most once: a connection that breaks after the frame went out is Failed, not retried,
  // so no file is opened twice.
  TInstanceStart Start(const TInstanceMessage& message, TInstanceTransport::TMessageHandler handler,
                       TInstanceTransport::TModalQuery isModal);

  const std::string& SocketPath() const { return FSocketPath; }
  const std::string& LockPath() const { return FLock.Path(); }
  bool IsFirst() const { return FLock.IsHeld(); }

 private:
  TInstanceStart BecomeFirst(TInstanceTransport::TMessageHandler handler,
                             TInstanceTransport::TModalQuery isModal);

  TInstanceLock FLock;
  std::string FSocketPath;
  TInstanceTransport& FTransport;
  std::function<void(std::chrono::milliseconds)> FWait;
};

}  // namespace velmora::platform

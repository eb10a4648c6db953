/*
 * Decides at start-up whether this process becomes the first instance or hands its message to one
 * already running. Start loops: acquiring the lock file makes this process first, and it listens
 * at the socket beside the lock. When the lock is held elsewhere, the message is encoded and sent
 * to that socket, and a missing listener means pausing through FWait and trying again.
 * PrepareInstanceFolder picks the folder for both files, making a private one under the shared
 * temp folder when there is no runtime folder.
 */
#include "platform/SingleInstance.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "model/Errors.h"
#include "platform/SystemFolders.h"

namespace velmora::platform {

std::string PrepareInstanceFolder(const std::string& runtimeDir, std::string& problem,
                                  const std::string& sharedTemp) {
  if (!runtimeDir.empty())
    return WithTrailingSlash(runtimeDir);
  // Without a runtime folder a shared /tmp is all there is: make a folder of our own and check it, since
  // anyone may have created that name first.
  const std::string folder = WithTrailingSlash(sharedTemp) + "velmora-" + std::to_string(::getuid());
  // EEXIST is let through because the folder may already exist; the lstat check below decides
  // whether it may be used.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    problem = "Cannot create the folder \"" + folder + "\". " + std::strerror(errno) + ".";
    return {};
  }
  struct stat status {};
  // lstat does not follow a symbolic link, so a link placed at this name fails S_ISDIR; the folder
  // must also belong to this user and give no rights to group or others (mode & 077).
  if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid() ||
      (status.st_mode & 077) != 0) {
    problem = "The folder \"" + folder + "\" is not a private folder of this user.";
    return {};
  }
  return folder + "/";
}

TSingleInstance::TSingleInstance(const std::string& folder, TInstanceTransport& transport)
    : FLock(WithTrailingSlash(folder) + "velmora.lock"),
      FSocketPath(WithTrailingSlash(folder) + "velmora.sock"),
      FTransport(transport),
      FWait([](std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }) {}

TInstanceStart TSingleInstance::BecomeFirst(TInstanceTransport::TMessageHandler handler,
                                            TInstanceTransport::TModalQuery isModal) {
  TInstanceStart start;
  start.Role = TInstanceStart::TRole::First;
  // sun_path must also hold the terminating NUL, hence >=; the role stays First even then, only
  // with Problem set.
  if (FSocketPath.size() >= sizeof(sockaddr_un::sun_path))
    start.Problem = "The socket path \"" + FSocketPath + "\" is too long for a local socket.";
  else
    FTransport.Listen(FSocketPath, std::move(handler), std::move(isModal), start.Problem);
  return start;
}

TInstanceStart TSingleInstance::Start(const TInstanceMessage& message,
                                      TInstanceTransport::TMessageHandler handler,
                                      TInstanceTransport::TModalQuery isModal) {
  std::string frame;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    if (attempt > 0)
      FWait(kAttemptWait);
    switch (FLock.TryAcquire()) {
      case TInstanceLock::TResult::Acquired:
        return BecomeFirst(std::move(handler), std::move(isModal));
      case TInstanceLock::TResult::Failed:
        return {TInstanceStart::TRole::Failed, TInstanceAnswer::Accepted, FLock.Problem()};
      case TInstanceLock::TResult::HeldElsewhere:
        break;
    }
    // Encoded on the first attempt that finds the lock held elsewhere, then reused by later
    // attempts; an encoding error ends the start as Failed.
    if (frame.empty()) {
      try {
        frame = EncodeInstanceMessage(message);
      } catch (const EVelmoraError& error) {
        return {TInstanceStart::TRole::Failed, TInstanceAnswer::Accepted, error.what()};
      }
    }
    const auto sent = FTransport.Send(FSocketPath, frame, kAnswerTimeout);
    switch (sent.Status) {
      case TInstanceTransport::TSendStatus::Answered:
        if (sent.Answer == TInstanceAnswer::Refused)
          return {TInstanceStart::TRole::Failed, sent.Answer, "The running Velmora refused the request."};
        return {TInstanceStart::TRole::HandedOver, sent.Answer, {}};
      case TInstanceTransport::TSendStatus::Failed:
        return {TInstanceStart::TRole::Failed, TInstanceAnswer::Accepted,
                "The running Velmora did not answer. " + sent.Problem};
      case TInstanceTransport::TSendStatus::NoListener:
        break;  // it is still starting, or it died and its lock is about to come free
    }
  }
  // Each attempt found the lock held but nothing listening, so the process goes on alone, with
  // Problem saying why.
  return {TInstanceStart::TRole::Alone, TInstanceAnswer::Accepted,
          "No running Velmora answered at \"" + FSocketPath + "\"; starting on its own."};
}

}  // namespace velmora::platform

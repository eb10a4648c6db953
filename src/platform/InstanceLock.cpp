#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora::platform {

TInstanceLock::~TInstanceLock() {
  Release();
}

TInstanceLock::TResult TInstanceLock::TryAcquire() {
  if (FDescriptor >= 0)
    return TResult::Acquired;
  // O_NOFOLLOW: a symbolic link planted at the lock's name is refused instead of followed.
  const int descriptor = ::open(FPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) {
    FProblem = "Cannot open the lock file \"" + FPath + "\". " + std::strerror(errno) + ".";
    return TResult::Failed;
  }
  int result;
  do
    result = ::flock(descriptor, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int error = errno;
    ::close(descriptor);
    if (error == EWOULDBLOCK)
      return TResult::HeldElsewhere;
    FProblem = "Cannot lock \"" + FPath + "\". " + std::strerror(error) + ".";
    return TResult::Failed;
  }
  FDescriptor = descriptor;
  return TResult::Acquired;
}

void TInstanceLock::Release() {
  if (FDescriptor < 0)
    return;
  ::close(FDescriptor);  // closing the only descriptor drops the flock
  FDescriptor = -1;
}

}  // namespace velmora::platform

// The lock file that decides which process is the first instance: an exclusive flock held for the life of
// the process. The kernel drops it when the process ends in any way, kill -9 included, so a lock file left
// behind by a crash never blocks the next start.
#pragma once

#include <string>
#include <utility>

namespace velmora::platform {

class TInstanceLock {
 public:
  enum class TResult {
    Acquired,       // this process holds the lock now (or held it already)
    HeldElsewhere,  // another process holds it
    Failed,         // the lock file cannot be opened or locked; Problem() says why
  };

  explicit TInstanceLock(std::string path) : FPath(std::move(path)) {}
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;  // owns a descriptor
  TInstanceLock& operator=(const TInstanceLock&) = delete;

  // Tries to take the lock without waiting; may be called again after HeldElsewhere.
  TResult TryAcquire();
  bool IsHeld() const { return FDescriptor >= 0; }
  // Lets go of the lock; the file stays (removing it would race with a process that just opened it).
  void Release();

  const std::string& Path() const { return FPath; }
  const std::string& Problem() const { return FProblem; }

 private:
  std::string FPath;
  int FDescriptor = -1;
  std::string FProblem;
};

}  // namespace velmora::platform

// Takes snapshots of another application's clipboard content on a thread of its own, over an X connection
// of its own, and hands each to the thread that made the worker through its Qt event loop. So an owner
// that answers slowly, never, or with far too much holds up this thread only.
#pragma once

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ClipboardSnapshot.h"

namespace velmora::platform {

class TSnapshotWorker {
 public:
  using THandler = std::function<void(TClipboardSnapshot)>;

  // Timeout bounds each wait for the owner. Handler receives each snapshot on the making thread, which
  // needs a running Qt event loop.
  TSnapshotWorker(std::chrono::milliseconds timeout, THandler handler);
  // Waits for a snapshot in progress to end (at most about the timeout); it is not handed over.
  ~TSnapshotWorker();
  TSnapshotWorker(const TSnapshotWorker&) = delete;  // the thread refers to this object
  TSnapshotWorker& operator=(const TSnapshotWorker&) = delete;

  // Takes one snapshot. A request made while one is in progress is taken after it, once.
  void Request();

 private:
  void Run();

  std::chrono::milliseconds FTimeout;
  THandler FHandler;
  // Lives on the making thread; queued hand-overs to it are dropped once it is gone.
  std::unique_ptr<QObject> FReceiver;
  std::mutex FMutex;
  std::condition_variable FWake;
  bool FRequested = false;  // guarded by FMutex
  bool FStop = false;       // guarded by FMutex
  std::thread FThread;      // last: starts once everything above is set
};

}  // namespace velmora::platform

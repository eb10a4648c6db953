#include "platform/x11/SnapshotWorker.h"

#include <QMetaObject>

#include "platform/x11/SelectionReader.h"

namespace velmora::platform {

TSnapshotWorker::TSnapshotWorker(std::chrono::milliseconds timeout, THandler handler)
    : FTimeout(timeout),
      FHandler(std::move(handler)),
      FReceiver(std::make_unique<QObject>()),
      FThread([this] { Run(); }) {}

TSnapshotWorker::~TSnapshotWorker() {
  {
    const std::lock_guard<std::mutex> lock(FMutex);
    FStop = true;
  }
  FWake.notify_one();
  FThread.join();
  FReceiver.reset();
}

void TSnapshotWorker::Request() {
  {
    const std::lock_guard<std::mutex> lock(FMutex);
    FRequested = true;
  }
  FWake.notify_one();
}

void TSnapshotWorker::Run() {
  // The reader's connection belongs to this thread alone.
  TSelectionReader reader(FTimeout, kSnapshotBlockBytes);
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(FMutex);
      FWake.wait(lock, [this] { return FRequested || FStop; });
      if (FStop)
        return;
      FRequested = false;
    }
    auto snapshot = std::make_shared<TClipboardSnapshot>(TClipboardSnapshot::Take(reader));
    QMetaObject::invokeMethod(
        FReceiver.get(), [this, snapshot] { FHandler(std::move(*snapshot)); }, Qt::QueuedConnection);
  }
}

}  // namespace velmora::platform

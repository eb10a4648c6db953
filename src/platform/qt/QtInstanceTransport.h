// The single-instance socket over QLocalServer and QLocalSocket. Sending blocks (the later instance has no
// event loop yet); listening runs in the event loop of the first instance.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <memory>

#include "platform/InstanceTransport.h"

namespace velmora::platform {

class TQtInstanceTransport final : public QObject, public TInstanceTransport {
  Q_OBJECT

 public:
  // A peer that has not completed its frame after this long is dropped.
  static constexpr int kIdleMilliseconds = 5000;

  explicit TQtInstanceTransport(QObject* parent = nullptr);
  ~TQtInstanceTransport() override;

  TSendResult Send(const std::string& socketPath, std::string_view frame,
                   std::chrono::milliseconds timeout) override;
  bool Listen(const std::string& socketPath, TMessageHandler handler, TModalQuery isModal,
              std::string& problem) override;
  void StopListening() override;

 private:
  void Accept();

  std::unique_ptr<QLocalServer> FServer;
  TMessageHandler FHandler;
  TModalQuery FIsModal;
};

}  // namespace velmora::platform

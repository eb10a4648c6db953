// The single-instance socket: a Unix stream socket in the instance folder. Sending blocks (the later
// instance has no event loop yet); listening runs in the event loop of the first instance through socket
// notifiers. Plain sockets rather than QLocalSocket keep Qt Network, and the Kerberos and proxy libraries it
// brings, out of the program: they cost over a megabyte of memory in every run for one small exchange.
#pragma once

#include <QObject>
#include <memory>

#include "platform/InstanceTransport.h"

class QSocketNotifier;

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

  int FServer = -1;
  std::string FSocketPath;
  std::unique_ptr<QSocketNotifier> FServerNotifier;
  TMessageHandler FHandler;
  TModalQuery FIsModal;
};

}  // namespace velmora::platform

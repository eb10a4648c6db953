#include "platform/qt/QtInstanceTransport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>

namespace velmora::platform {

namespace {

// Bounds what Qt buffers for one peer; the reader takes the bytes in pieces of this size.
constexpr qint64 kReadChunk = 64 * 1024;

QString SocketName(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

int Remaining(const QDeadlineTimer& deadline) {
  return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

// One peer of the listener: its reader, and a timer that drops it when it stays silent.
class TPeer final : public QObject {
 public:
  TPeer(QLocalSocket* socket, TInstanceTransport::TMessageHandler handler,
        TInstanceTransport::TModalQuery isModal)
      : QObject(socket), FSocket(socket), FHandler(std::move(handler)), FIsModal(std::move(isModal)) {
    socket->setReadBufferSize(kReadChunk);
    FIdle.setSingleShot(true);
    connect(&FIdle, &QTimer::timeout, socket, &QLocalSocket::abort);
    FIdle.start(TQtInstanceTransport::kIdleMilliseconds);
    connect(socket, &QLocalSocket::readyRead, this, &TPeer::Read);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Bytes that arrived before this peer was set up raise no further readyRead.
    QTimer::singleShot(0, this, &TPeer::Read);
  }

 private:
  void Read() {
    while (FReader.State() == TInstanceMessageReader::TState::NeedMore && FSocket->bytesAvailable() > 0) {
      const QByteArray bytes = FSocket->read(kReadChunk);
      FReader.Feed(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
    if (FReader.State() == TInstanceMessageReader::TState::NeedMore)
      return;
    FIdle.stop();
    const bool complete = FReader.State() == TInstanceMessageReader::TState::Complete;
    if (!complete)
      qWarning("velmora: refused a message from another instance: %s", FReader.Problem().c_str());
    const TInstanceAnswer answer = complete ? AnswerFor(FIsModal && FIsModal()) : TInstanceAnswer::Refused;
    const char byte = static_cast<char>(answer);
    FSocket->write(&byte, 1);
    FSocket->flush();
    FSocket->disconnectFromServer();
    disconnect(FSocket, &QLocalSocket::readyRead, this, &TPeer::Read);
    // The files are opened from the event loop, after the answer has gone out, so the other process can end
    // at once.
    if (complete && FHandler)
      QTimer::singleShot(0, FSocket->parent(),
                         [handler = FHandler, message = FReader.Message()] { handler(message); });
  }

  QLocalSocket* FSocket;
  TInstanceTransport::TMessageHandler FHandler;
  TInstanceTransport::TModalQuery FIsModal;
  TInstanceMessageReader FReader;
  QTimer FIdle;
};

}  // namespace

TQtInstanceTransport::TQtInstanceTransport(QObject* parent) : QObject(parent) {}

TQtInstanceTransport::~TQtInstanceTransport() {
  StopListening();
}

TInstanceTransport::TSendResult TQtInstanceTransport::Send(const std::string& socketPath,
                                                           std::string_view frame,
                                                           std::chrono::milliseconds timeout) {
  const QDeadlineTimer deadline(timeout.count());
  QLocalSocket socket;
  socket.connectToServer(SocketName(socketPath));
  if (!socket.waitForConnected(Remaining(deadline))) {
    const auto error = socket.error();
    if (error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError)
      return {TSendStatus::NoListener, TInstanceAnswer::Refused, {}};
    return {TSendStatus::Failed, TInstanceAnswer::Refused, socket.errorString().toStdString()};
  }
  socket.write(frame.data(), static_cast<qint64>(frame.size()));
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(Remaining(deadline)))
      return {TSendStatus::Failed, TInstanceAnswer::Refused, socket.errorString().toStdString()};
  while (socket.bytesAvailable() < 1)
    if (!socket.waitForReadyRead(Remaining(deadline)))
      return {TSendStatus::Failed, TInstanceAnswer::Refused,
              socket.state() == QLocalSocket::ConnectedState ? "No answer in time."
                                                             : socket.errorString().toStdString()};
  char byte = 0;
  socket.getChar(&byte);
  const auto answer = static_cast<TInstanceAnswer>(static_cast<uint8_t>(byte));
  if (answer != TInstanceAnswer::Accepted && answer != TInstanceAnswer::AcceptedModal &&
      answer != TInstanceAnswer::Refused)
    return {TSendStatus::Failed, TInstanceAnswer::Refused, "The answer was not understood."};
  return {TSendStatus::Answered, answer, {}};
}

bool TQtInstanceTransport::Listen(const std::string& socketPath, TMessageHandler handler, TModalQuery isModal,
                                  std::string& problem) {
  StopListening();
  // Only the holder of the instance lock gets here, so a socket file at the path belongs to a process that
  // died without cleaning up.
  QLocalServer::removeServer(SocketName(socketPath));
  FServer = std::make_unique<QLocalServer>();
  FServer->setSocketOptions(QLocalServer::UserAccessOption);
  if (!FServer->listen(SocketName(socketPath))) {
    problem = "Cannot listen at \"" + socketPath + "\". " + FServer->errorString().toStdString();
    FServer.reset();
    return false;
  }
  FHandler = std::move(handler);
  FIsModal = std::move(isModal);
  connect(FServer.get(), &QLocalServer::newConnection, this, &TQtInstanceTransport::Accept);
  return true;
}

void TQtInstanceTransport::StopListening() {
  if (FServer)
    FServer->close();  // removes the socket file
  FServer.reset();
}

void TQtInstanceTransport::Accept() {
  while (QLocalSocket* socket = FServer->nextPendingConnection()) {
    socket->setParent(this);
    new TPeer(socket, FHandler, FIsModal);
  }
}

}  // namespace velmora::platform

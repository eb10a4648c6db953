#include "platform/qt/QtInstanceTransport.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

#include "model/Descriptor.h"

namespace velmora::platform {

namespace {

using TClock = std::chrono::steady_clock;

// The reader takes a peer's bytes in pieces of this size.
constexpr size_t kReadChunk = 16 * 1024;
// How long a sender waits before trying again when the listener's backlog is full.
constexpr std::chrono::milliseconds kBacklogRetry{5};
// How long the listener rests after accept() failed for want of resources, so it does not spin.
constexpr int kAcceptRetryMilliseconds = 200;

const char kNoAnswerInTime[] = "No answer in time.";

std::string SystemError(int error) {
  return std::string(std::strerror(error)) + ".";
}

// The address of Path; false when Path does not fit (the caller checks lengths first, this is the guard).
bool AddressOf(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(address.sun_path))
    return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

// Waits until Fd is ready for Events (or has failed, which the next call on it reports); false when the
// deadline passed first.
bool WaitFor(int fd, short events, TClock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now());
    if (left.count() <= 0)
      return false;
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
    if (ready > 0)
      return true;
    if (ready < 0 && errno != EINTR)
      return true;  // the next call on the socket reports the error
  }
}

// One peer of the listener: its reader, and a timer that drops it when it stays silent. Owned by the
// transport as a QObject child; it deletes itself once it has answered or its peer has gone.
class TPeer final : public QObject {
 public:
  TPeer(int fd, QObject* transport, TInstanceTransport::TMessageHandler handler,
        TInstanceTransport::TModalQuery isModal)
      : QObject(transport),
        FSocket(fd),
        FNotifier(fd, QSocketNotifier::Read),
        FHandler(std::move(handler)),
        FIsModal(std::move(isModal)) {
    FIdle.setSingleShot(true);
    connect(&FIdle, &QTimer::timeout, this, &TPeer::Drop);
    FIdle.start(TQtInstanceTransport::kIdleMilliseconds);
    connect(&FNotifier, &QSocketNotifier::activated, this, &TPeer::Read);
  }

 private:
  void Read() {
    std::array<char, kReadChunk> buffer;
    while (FReader.State() == TInstanceMessageReader::TState::NeedMore) {
      const ssize_t got = ::recv(FSocket.Get(), buffer.data(), buffer.size(), 0);
      if (got > 0) {
        FReader.Feed(std::string_view(buffer.data(), static_cast<size_t>(got)));
      } else if (got < 0 && errno == EINTR) {
        continue;
      } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return;  // the rest of the frame comes later
      } else {
        Drop();  // the peer left before its frame was whole, or the socket failed
        return;
      }
    }
    Answer();
  }

  void Answer() {
    FIdle.stop();
    FNotifier.setEnabled(false);
    const bool complete = FReader.State() == TInstanceMessageReader::TState::Complete;
    if (!complete)
      qWarning("velmora: refused a message from another instance: %s", FReader.Problem().c_str());
    const TInstanceAnswer answer = complete ? AnswerFor(FIsModal && FIsModal()) : TInstanceAnswer::Refused;
    const char byte = static_cast<char>(answer);
    // A fresh socket always has room for one byte; a peer that has gone just misses it.
    [[maybe_unused]] const ssize_t sent = ::send(FSocket.Get(), &byte, 1, MSG_NOSIGNAL);
    // The files are opened from the event loop, after the answer has gone out, so the other process can end
    // at once.
    if (complete && FHandler)
      QTimer::singleShot(0, parent(),
                         [handler = FHandler, message = FReader.Message()] { handler(message); });
    deleteLater();
  }

  void Drop() {
    FIdle.stop();
    FNotifier.setEnabled(false);
    deleteLater();
  }

  const model::TDescriptor FSocket;
  QSocketNotifier FNotifier;  // declared after the descriptor it watches, so it goes first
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
  const TClock::time_point deadline = TClock::now() + timeout;
  sockaddr_un address;
  if (!AddressOf(socketPath, address))
    return {TSendStatus::Failed, TInstanceAnswer::Refused, "The socket path is too long."};
  const model::TDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (socket.Get() < 0)
    return {TSendStatus::Failed, TInstanceAnswer::Refused, SystemError(errno)};

  while (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    if (errno == EINTR)
      continue;
    if (errno == ENOENT || errno == ECONNREFUSED)
      return {TSendStatus::NoListener, TInstanceAnswer::Refused, {}};
    if (errno != EAGAIN)
      return {TSendStatus::Failed, TInstanceAnswer::Refused, SystemError(errno)};
    // The listener's backlog is full: it is busy, not gone.
    if (TClock::now() + kBacklogRetry >= deadline)
      return {TSendStatus::Failed, TInstanceAnswer::Refused, kNoAnswerInTime};
    std::this_thread::sleep_for(kBacklogRetry);
  }

  // A listener that refuses the frame answers before it has read all of it and closes; its answer is still
  // read below.
  std::string writeProblem;
  size_t written = 0;
  while (written < frame.size() && writeProblem.empty()) {
    const ssize_t sent = ::send(socket.Get(), frame.data() + written, frame.size() - written, MSG_NOSIGNAL);
    if (sent > 0)
      written += static_cast<size_t>(sent);
    else if (sent < 0 && errno == EINTR)
      continue;
    else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(socket.Get(), POLLOUT, deadline))
        return {TSendStatus::Failed, TInstanceAnswer::Refused, kNoAnswerInTime};
    } else {
      writeProblem = SystemError(errno);
    }
  }

  char byte = 0;
  for (;;) {
    const ssize_t got = ::recv(socket.Get(), &byte, 1, 0);
    if (got == 1)
      break;
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && writeProblem.empty()) {
      if (!WaitFor(socket.Get(), POLLIN, deadline))
        return {TSendStatus::Failed, TInstanceAnswer::Refused, kNoAnswerInTime};
      continue;
    }
    if (!writeProblem.empty())
      return {TSendStatus::Failed, TInstanceAnswer::Refused, writeProblem};
    return {TSendStatus::Failed, TInstanceAnswer::Refused,
            got == 0 ? "The connection was closed without an answer." : SystemError(errno)};
  }
  const auto answer = static_cast<TInstanceAnswer>(static_cast<uint8_t>(byte));
  if (answer != TInstanceAnswer::Accepted && answer != TInstanceAnswer::AcceptedModal &&
      answer != TInstanceAnswer::Refused)
    return {TSendStatus::Failed, TInstanceAnswer::Refused, "The answer was not understood."};
  return {TSendStatus::Answered, answer, {}};
}

bool TQtInstanceTransport::Listen(const std::string& socketPath, TMessageHandler handler, TModalQuery isModal,
                                  std::string& problem) {
  StopListening();
  const auto fail = [&](const std::string& reason) {
    problem = "Cannot listen at \"" + socketPath + "\". " + reason;
    return false;
  };
  sockaddr_un address;
  if (!AddressOf(socketPath, address))
    return fail("The path is too long for a local socket.");
  // Only the holder of the instance lock gets here, so a socket file at the path belongs to a process that
  // died without cleaning up.
  if (::unlink(socketPath.c_str()) != 0 && errno != ENOENT)
    return fail(SystemError(errno));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0)
    return fail(SystemError(errno));
  // The instance folder is private; the socket is made the user's alone as well.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      ::chmod(socketPath.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(socketPath.c_str());
    return fail(SystemError(error));
  }
  FServer = fd;
  FSocketPath = socketPath;
  FHandler = std::move(handler);
  FIsModal = std::move(isModal);
  FServerNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(FServerNotifier.get(), &QSocketNotifier::activated, this, &TQtInstanceTransport::Accept);
  return true;
}

void TQtInstanceTransport::StopListening() {
  if (FServer < 0)
    return;
  FServerNotifier.reset();
  ::close(FServer);
  ::unlink(FSocketPath.c_str());
  FServer = -1;
  FSocketPath.clear();
}

void TQtInstanceTransport::Accept() {
  for (;;) {
    const int fd = ::accept4(FServer, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0) {
      new TPeer(fd, this, FHandler, FIsModal);
      continue;
    }
    if (errno == EINTR || errno == ECONNABORTED)
      continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK)
      return;
    // Out of descriptors or memory: the pending peer stays queued; try again a little later instead of
    // being woken for it at once, over and over.
    qWarning("velmora: cannot accept a message from another instance: %s", std::strerror(errno));
    FServerNotifier->setEnabled(false);
    QTimer::singleShot(kAcceptRetryMilliseconds, this, [this] {
      if (FServerNotifier)
        FServerNotifier->setEnabled(true);
    });
    return;
  }
}

}  // namespace velmora::platform

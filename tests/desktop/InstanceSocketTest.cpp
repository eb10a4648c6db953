// The real single-instance socket: a later instance's frame over a Unix socket to a listener served by the
// event loop. The sender blocks, so it runs on a thread of its own while this thread runs the loop.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/qt/QtInstanceTransport.h"

namespace velmora::platform {
namespace {

using namespace std::chrono_literals;
using TStatus = TInstanceTransport::TSendStatus;

class InstanceSocket : public ::testing::Test {
 protected:
  // Sends Frame from another thread, running this thread's event loop until the answer is in.
  TInstanceTransport::TSendResult SendServed(std::string frame, std::chrono::milliseconds timeout = 5s) {
    TQtInstanceTransport sender;
    auto result = std::async(std::launch::async, [&] { return sender.Send(Path, frame, timeout); });
    while (result.wait_for(1ms) != std::future_status::ready)
      QCoreApplication::processEvents();
    QCoreApplication::processEvents();  // the handler runs after the answer has gone out
    return result.get();
  }

  void Listen(bool modal = false) {
    std::string problem;
    ASSERT_TRUE(Listener.Listen(
        Path, [this](const TInstanceMessage& message) { Received.push_back(message); },
        [modal] { return modal; }, problem))
        << problem;
  }

  int Argc = 1;
  char Name[8] = "tests";
  char* Argv[2] = {Name, nullptr};
  QCoreApplication Application{Argc, Argv};
  testing::TScratchFolder Folder;
  std::string Path = Folder.PathOf("velmora.sock");
  TQtInstanceTransport Listener;
  std::vector<TInstanceMessage> Received;
};

TEST_F(InstanceSocket, AFrameIsAnsweredAndThenHandedToTheListener) {
  Listen();
  struct stat status {};
  ASSERT_EQ(::stat(Path.c_str(), &status), 0);
  EXPECT_TRUE(S_ISSOCK(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0600u);  // the user's alone

  const TInstanceMessage files = TInstanceMessage::ForFiles({"/home/ann/a.vmc", "/home/ann/b c.vmc"});
  const auto sent = SendServed(EncodeInstanceMessage(files));
  EXPECT_EQ(sent.Status, TStatus::Answered) << sent.Problem;
  EXPECT_EQ(sent.Answer, TInstanceAnswer::Accepted);
  ASSERT_EQ(Received.size(), 1u);
  EXPECT_EQ(Received[0], files);

  // A second frame on a new connection is served the same way.
  EXPECT_EQ(SendServed(EncodeInstanceMessage(TInstanceMessage::BringToFront())).Status, TStatus::Answered);
  EXPECT_EQ(Received.size(), 2u);
}

TEST_F(InstanceSocket, AnOpenModalDialogIsAnswered) {
  Listen(true);
  const auto sent = SendServed(EncodeInstanceMessage(TInstanceMessage::BringToFront()));
  EXPECT_EQ(sent.Answer, TInstanceAnswer::AcceptedModal);
}

TEST_F(InstanceSocket, AnAbsurdFrameIsRefusedEvenWhileItsSenderIsStillWriting) {
  Listen();
  // A header announcing 2 GB, then 8 MB that the listener never reads: the sender's writes fail once the
  // listener has answered and closed, and the answer is still read.
  std::string frame("VLMI\xff\xff\xff\x7f", 8);
  frame.append(8 * 1024 * 1024, 'x');
  const auto sent = SendServed(frame);
  EXPECT_EQ(sent.Status, TStatus::Answered) << sent.Problem;
  EXPECT_EQ(sent.Answer, TInstanceAnswer::Refused);
  EXPECT_TRUE(Received.empty());
  // The listener goes on serving.
  EXPECT_EQ(SendServed(EncodeInstanceMessage(TInstanceMessage::BringToFront())).Answer,
            TInstanceAnswer::Accepted);
}

TEST_F(InstanceSocket, APeerThatLeavesMidFrameIsDroppedAndServingGoesOn) {
  Listen();
  const int peer = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, Path.c_str());
  ASSERT_EQ(::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(::write(peer, "VLMI\x10\0", 6), 6);
  ::close(peer);
  for (int i = 0; i < 20; ++i)
    QCoreApplication::processEvents();
  EXPECT_TRUE(Received.empty());
  EXPECT_EQ(SendServed(EncodeInstanceMessage(TInstanceMessage::BringToFront())).Status, TStatus::Answered);
}

TEST_F(InstanceSocket, NoListenerWithoutSocketOrWithOneLeftByADeadProcess) {
  TQtInstanceTransport sender;
  EXPECT_EQ(sender.Send(Path, "VLMI", 1s).Status, TStatus::NoListener);

  // A socket file that nobody listens at any more: found, refused, and replaced by the next listener.
  Listen();
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  Listener.StopListening();
  EXPECT_NE(::access(Path.c_str(), F_OK), 0) << "stopping removes the socket file";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, Path.c_str());
  ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(stale);
  EXPECT_EQ(sender.Send(Path, "VLMI", 1s).Status, TStatus::NoListener);
  Listen();
  EXPECT_EQ(SendServed(EncodeInstanceMessage(TInstanceMessage::BringToFront())).Status, TStatus::Answered);
}

TEST_F(InstanceSocket, AListenerThatNeverAnswersTimesOut) {
  // Listening, but no event loop serves it.
  Listen();
  TQtInstanceTransport sender;
  const auto sent = sender.Send(Path, EncodeInstanceMessage(TInstanceMessage::BringToFront()), 100ms);
  EXPECT_EQ(sent.Status, TStatus::Failed);
  EXPECT_EQ(sent.Problem, "No answer in time.");
}

}  // namespace
}  // namespace velmora::platform

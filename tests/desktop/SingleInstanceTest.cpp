// The start-up decision between instances: who becomes the first, how a later one hands over, and how it
// copes with a first instance that is still starting, has died, or does not answer. The lock is real; the
// socket is the in-memory fake network.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/SingleInstance.h"
#include "platform/fake/FakeInstanceTransport.h"

namespace velmora::platform {
namespace {

using TRole = TInstanceStart::TRole;

// One process's side: its transport and its single-instance object, and what it received.
struct TProcess {
  TProcess(const std::string& folder, TFakeInstanceNetwork& network)
      : Transport(network), Instance(folder, Transport) {
    Instance.SetWait([this](std::chrono::milliseconds) { ++Waits; });
  }
  TInstanceStart Start(const TInstanceMessage& message = TInstanceMessage::BringToFront()) {
    return Instance.Start(
        message, [this](const TInstanceMessage& received) { Received.push_back(received); },
        [this] { return ModalShowing; });
  }

  TFakeInstanceTransport Transport;
  TSingleInstance Instance;
  std::vector<TInstanceMessage> Received;
  bool ModalShowing = false;
  int Waits = 0;
};

class SingleInstance : public ::testing::Test {
 protected:
  testing::TScratchFolder Folder;
  TFakeInstanceNetwork Network;
};

TEST_F(SingleInstance, SecondHandsItsFilesToTheFirstWhichAnswersBeforeOpening) {
  TProcess first(Folder.Folder().string(), Network);
  const TInstanceStart firstStart = first.Start();
  ASSERT_EQ(firstStart.Role, TRole::First);
  EXPECT_TRUE(firstStart.Problem.empty());

  TProcess second(Folder.Folder().string(), Network);
  const auto files = TInstanceMessage::ForFiles({"/home/u/a b.vmc", "/home/u/c.vmc"});
  const TInstanceStart start = second.Start(files);
  EXPECT_EQ(start.Role, TRole::HandedOver);
  EXPECT_EQ(start.Answer, TInstanceAnswer::Accepted);
  EXPECT_FALSE(second.Instance.IsFirst());
  // The second has its answer; the first opens the files only when its event loop gets to them.
  EXPECT_TRUE(first.Received.empty());
  EXPECT_EQ(Network.DeliverPending(), 1u);
  EXPECT_EQ(first.Received, std::vector<TInstanceMessage>{files});

  // Without files: bring to front; with a modal dialog open, the answer says so.
  first.ModalShowing = true;
  TProcess third(Folder.Folder().string(), Network);
  EXPECT_EQ(third.Start().Answer, TInstanceAnswer::AcceptedModal);
  Network.DeliverPending();
  EXPECT_EQ(first.Received.back(), TInstanceMessage::BringToFront());
}

TEST_F(SingleInstance, WaitsForTheFirstToStartListening) {
  TInstanceLock holder(Folder.PathOf("velmora.lock"));  // the first has its lock but no socket yet
  ASSERT_EQ(holder.TryAcquire(), TInstanceLock::TResult::Acquired);
  TProcess first(Folder.Folder().string(), Network);
  Network.BeforeSend = [&](int send) {
    if (send == 30) {  // the first gets to Listen after 29 fruitless sends
      std::string problem;
      first.Transport.Listen(
          first.Instance.SocketPath(), [&](const TInstanceMessage& m) { first.Received.push_back(m); },
          nullptr, problem);
    }
  };
  TProcess second(Folder.Folder().string(), Network);
  EXPECT_EQ(second.Start().Role, TRole::HandedOver);
  EXPECT_EQ(Network.SendCount(), 30);
  EXPECT_EQ(second.Waits, 29);
}

TEST_F(SingleInstance, TakesOverWhenTheHolderEndsWhileItWaits) {
  auto holder = std::make_unique<TInstanceLock>(Folder.PathOf("velmora.lock"));
  ASSERT_EQ(holder->TryAcquire(), TInstanceLock::TResult::Acquired);
  Network.StaleSockets.push_back(Folder.PathOf("velmora.sock"));
  Network.BeforeSend = [&](int send) {
    if (send == 3)
      holder.reset();  // the lock comes free, the socket file stays behind
  };
  TProcess next(Folder.Folder().string(), Network);
  EXPECT_EQ(next.Start().Role, TRole::First);
  EXPECT_TRUE(Network.StaleSockets.empty()) << "the socket left behind was replaced";
  TProcess later(Folder.Folder().string(), Network);
  EXPECT_EQ(later.Start().Role, TRole::HandedOver);
}

TEST_F(SingleInstance, RunsAloneWhenTheHolderNeverListens) {
  TInstanceLock holder(Folder.PathOf("velmora.lock"));
  ASSERT_EQ(holder.TryAcquire(), TInstanceLock::TResult::Acquired);
  TProcess second(Folder.Folder().string(), Network);
  const TInstanceStart start = second.Start();
  EXPECT_EQ(start.Role, TRole::Alone);
  EXPECT_EQ(Network.SendCount(), TSingleInstance::kMaxAttempts);  // about ten seconds of 10 ms waits
  EXPECT_EQ(second.Waits, TSingleInstance::kMaxAttempts - 1);
  EXPECT_FALSE(second.Instance.IsFirst());
}

TEST_F(SingleInstance, ReportsFailuresWithoutSendingTwice) {
  TProcess first(Folder.Folder().string(), Network);
  ASSERT_EQ(first.Start().Role, TRole::First);

  // A connection that breaks after the frame went out is not retried: the files might be opened twice.
  Network.FailingSends = 1;
  TProcess second(Folder.Folder().string(), Network);
  TInstanceStart start = second.Start(TInstanceMessage::ForFiles({"/a.vmc"}));
  EXPECT_EQ(start.Role, TRole::Failed);
  EXPECT_NE(start.Problem.find("did not answer"), std::string::npos) << start.Problem;
  EXPECT_EQ(Network.SendCount(), 1);

  // A list too long to hand over is a failure with a message, not a silent loss.
  start =
      second.Start(TInstanceMessage::ForFiles(std::vector<std::string>(5000, "/" + std::string(1000, 'f'))));
  EXPECT_EQ(start.Role, TRole::Failed);
  EXPECT_NE(start.Problem.find("too long"), std::string::npos) << start.Problem;
  EXPECT_EQ(Network.SendCount(), 1);
  EXPECT_EQ(Network.PendingCount(), 0u);
}

TEST_F(SingleInstance, LockOrSocketProblemsAreReported) {
  TProcess nowhere(Folder.PathOf("missing-folder"), Network);
  const TInstanceStart start = nowhere.Start();
  EXPECT_EQ(start.Role, TRole::Failed);
  EXPECT_NE(start.Problem.find("velmora.lock"), std::string::npos) << start.Problem;

  // The lock is ours but the socket cannot be made: this process runs as the first, with a warning.
  TProcess first(Folder.Folder().string(), Network);
  first.Transport.FailListenWith("address in use");
  const TInstanceStart listening = first.Start();
  EXPECT_EQ(listening.Role, TRole::First);
  EXPECT_EQ(listening.Problem, "address in use");
}

TEST(InstanceLock, IsFreedWhenTheHolderIsKilled) {
  testing::TScratchFolder folder;
  const std::string path = folder.PathOf("velmora.lock");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TInstanceLock lock(path);
    const char result = lock.TryAcquire() == TInstanceLock::TResult::Acquired ? 'y' : 'n';
    (void)!::write(ready[1], &result, 1);
    ::pause();
    ::_exit(0);
  }
  char result = 0;
  ASSERT_EQ(::read(ready[0], &result, 1), 1);
  ASSERT_EQ(result, 'y');
  TInstanceLock mine(path);
  EXPECT_EQ(mine.TryAcquire(), TInstanceLock::TResult::HeldElsewhere);

  ::kill(child, SIGKILL);  // no clean-up runs: the lock file stays
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(mine.TryAcquire(), TInstanceLock::TResult::Acquired);
  EXPECT_EQ(mine.TryAcquire(), TInstanceLock::TResult::Acquired) << "taking a held lock again is harmless";
}

TEST(InstanceLock, RefusesALinkPlantedAtItsName) {
  testing::TScratchFolder folder;
  const std::string target = folder.WriteFile("elsewhere", "keep");
  std::filesystem::create_symlink(target, folder.PathOf("velmora.lock"));
  TInstanceLock lock(folder.PathOf("velmora.lock"));
  EXPECT_EQ(lock.TryAcquire(), TInstanceLock::TResult::Failed);
  EXPECT_NE(lock.Problem().find("velmora.lock"), std::string::npos);
  EXPECT_EQ(testing::TScratchFolder::Read(target), "keep");
}

TEST(InstanceFolder, RuntimeFolderOrAPrivateFolderInTheSharedTemp) {
  testing::TScratchFolder shared;
  std::string problem;
  EXPECT_EQ(PrepareInstanceFolder("/run/user/1000", problem, shared.Folder().string()), "/run/user/1000/");

  const std::string own = shared.PathOf("velmora-" + std::to_string(::getuid()));
  EXPECT_EQ(PrepareInstanceFolder("", problem, shared.Folder().string()), own + "/");
  struct stat status {};
  ASSERT_EQ(::stat(own.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_EQ(PrepareInstanceFolder("", problem, shared.Folder().string()), own + "/")
      << "found again on the next start";

  // Someone else made the name first, open to others, or as a link to their folder: refused.
  ::chmod(own.c_str(), 0755);
  EXPECT_EQ(PrepareInstanceFolder("", problem, shared.Folder().string()), "");
  EXPECT_NE(problem.find("not a private folder"), std::string::npos);
  std::filesystem::remove(own);
  std::filesystem::create_directory(shared.PathOf("theirs"));
  ::chmod(shared.PathOf("theirs").c_str(), 0700);
  std::filesystem::create_directory_symlink(shared.PathOf("theirs"), own);
  problem.clear();
  EXPECT_EQ(PrepareInstanceFolder("", problem, shared.Folder().string()), "");
  EXPECT_FALSE(problem.empty());
}

}  // namespace
}  // namespace velmora::platform

// velmora-cli's scripting commands run as a program against the service on the private bus: what each
// prints, what it changes, and its exit codes for refusals, bad arguments and a program that is not running.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>

#include "AutomationFixture.h"
#include "PrivateBus.h"
#include "ScratchFolder.h"
#include "TreeSnapshot.h"
#include "automation/dbus/VelmoraBus.h"

namespace velmora::automation::dbus {
namespace {

using model::testing::Snapshot;

// A function-local static, so one dbus-daemon is started on first use and shared by every test in
// the process.
testing::TPrivateBus& CliBus() {
  static testing::TPrivateBus bus;
  return bus;
}

struct TCliResult {
  // Starts at -1 so that an empty result returned after a failed start or a timeout never reads as
  // success.
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

class CliScriptingTest : public automation::testing::AutomationFixture {
 protected:
  void SetUp() override {
    // An empty address means the daemon failed, and asserting here skips the test instead of
    // letting every Cli call fail separately.
    ASSERT_FALSE(CliBus().Address().isEmpty()) << "dbus-daemon did not start";
    // Each test gets a fresh connection name. Qt hands back an existing connection when a name is
    // reused, and TearDown disconnects by that name.
    static int serial = 0;
    ConnectionName = QStringLiteral("cli-service") + QString::number(++serial);
    Connection =
        std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(CliBus().Address(), ConnectionName));
    // The service answers for the fixture's Server, so session calls from velmora-cli act on the
    // same Host and items the test inspects.
    Service = std::make_unique<TVelmoraBus>(Server, *Connection);
    QString error;
    ASSERT_TRUE(Service->Start(&error)) << error.toStdString();
  }
  void TearDown() override {
    // The service goes first because it holds a reference to the connection.
    Service.reset();
    Connection.reset();
    QDBusConnection::disconnectFromBus(ConnectionName);
  }

  // Runs velmora-cli on the private bus, serving its calls meanwhile.
  TCliResult Cli(const QStringList& arguments, const QByteArray& input = {}, const QString& busAddress = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points velmora-cli at the private bus, or at the address a test gives to simulate a bus with
    // no service.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       busAddress.isEmpty() ? CliBus().Address() : busAddress);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELMORA_CLI_PATH), arguments);
    if (!process.waitForStarted(30000)) {
      ADD_FAILURE() << "velmora-cli did not start: " << process.errorString().toStdString();
      return {};
    }
    process.write(input);
    // Closing the write channel lets a velmora-cli reading "-" from standard input see the end of
    // its input.
    process.closeWriteChannel();
    // The service answers from this thread's event loop, so the wait serves it; a velmora-cli that hangs
    // fails the test instead of holding up the suite.
    QDeadlineTimer deadline(60000);
    // Polls in 5 ms steps and runs pending events between them, so the service can answer while
    // the process runs.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(5)) {
      QCoreApplication::processEvents();
      if (deadline.hasExpired()) {
        process.kill();
        process.waitForFinished(5000);
        ADD_FAILURE() << "velmora-cli " << arguments.join(' ').toStdString() << " did not finish in 60 s";
        return {};
      }
    }
    // A crash reports -1 instead of whatever exit code Qt holds.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
  }

  QString ConnectionName;
  std::unique_ptr<QDBusConnection> Connection;
  std::unique_ptr<TVelmoraBus> Service;
};

TEST_F(CliScriptingTest, HistoryListsReadsAddsAndCounts) {
  TCliResult added = Cli({QStringLiteral("history"), QStringLiteral("add"), QStringLiteral("hello")});
  ASSERT_EQ(added.ExitCode, 0) << added.Err;
  // New clips go to the front of the ClipHistory, and "add" prints the new clip's ID and a
  // newline.
  const model::TClipItem* first = Host.History.FirstChild();
  EXPECT_EQ(added.Out, std::to_string(first->ID()) + "\n");
  EXPECT_EQ(Snapshot(Host.History), "ClipHistory{hello,copied}");

  // Standard input, bytes and all.
  const std::string binary("x\0y", 3);
  EXPECT_EQ(Cli({QStringLiteral("history"), QStringLiteral("add"), QStringLiteral("-")},
                QByteArray(binary.data(), 3))
                .ExitCode,
            0);
  EXPECT_EQ(Host.History.FirstChild()->AsClip()->Text(), binary);

  // Two adds on top of the one clip make 3.
  EXPECT_EQ(Cli({QStringLiteral("history"), QStringLiteral("size")}).Out, "3\n");
  // Captions leave out control characters such as the NUL.
  EXPECT_EQ(Cli({QStringLiteral("history")}).Out, "0\txy\n1\thello\n2\tcopied\n");
  // Reading one clip prints its text with no trailing newline.
  EXPECT_EQ(Cli({QStringLiteral("history"), QStringLiteral("1")}).Out, "hello");
  EXPECT_EQ(Cli({QStringLiteral("history"), QStringLiteral("0")}).Out, binary);
  const TCliResult json = Cli({QStringLiteral("history"), QStringLiteral("--json"), QStringLiteral("2")});
  EXPECT_NE(json.Out.find("\"id\": " + std::to_string(Copied->ID())), std::string::npos) << json.Out;
  EXPECT_NE(json.Out.find("\"text\": \"copied\""), std::string::npos) << json.Out;

  // Index 7 is past the three clips, so the run exits with 1 and gives the reason on standard
  // error.
  const TCliResult past = Cli({QStringLiteral("history"), QStringLiteral("7")});
  EXPECT_EQ(past.ExitCode, 1);
  EXPECT_NE(past.Err.find("there is no clip 7"), std::string::npos) << past.Err;
  EXPECT_EQ(Server.SessionCount(), 1u);  // every run released its session; the fixture's stays
}

TEST_F(CliScriptingTest, ClipGetAndDelete) {
  // A clip prints its text; a folder prints JSON.
  EXPECT_EQ(Cli({QStringLiteral("clip"), QStringLiteral("get"), QString::number(Inner->ID())}).Out, "inner");
  const TCliResult folder = Cli({QStringLiteral("clip"), QStringLiteral("get"), QString::number(Work->ID())});
  EXPECT_NE(folder.Out.find("\"name\": \"Work\""), std::string::npos) << folder.Out;
  EXPECT_EQ(Cli({QStringLiteral("clip"), QStringLiteral("delete"), QString::number(Loose->ID())}).ExitCode,
            0);
  EXPECT_EQ(Snapshot(*Notes), "Notes{Work{inner}}");
  const TCliResult missing = Cli({QStringLiteral("clip"), QStringLiteral("delete"), QStringLiteral("99999")});
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Err.find("No clip or folder has the ID 99999"), std::string::npos) << missing.Err;
}

TEST_F(CliScriptingTest, CollectionsOpenNewAndClose) {
  velmora::testing::TScratchFolder folder;
  // The file holds a single byte, and opening it still succeeds with the recording host.
  const std::string file = folder.WriteFile("Mail.vmc", "x");
  const TCliResult opened =
      Cli({QStringLiteral("collection"), QStringLiteral("open"), QString::fromStdString(file)});
  ASSERT_EQ(opened.ExitCode, 0) << opened.Err;
  EXPECT_EQ(opened.Out, std::to_string(Host.PageList.ActivePage().Collection->ID()) + "\n");

  const TCliResult exists =
      Cli({QStringLiteral("collection"), QStringLiteral("new"), QString::fromStdString(file)});
  EXPECT_EQ(exists.ExitCode, 1);
  // new refuses the file that open just used, and exits with 1.
  EXPECT_NE(exists.Err.find("The file already exists"), std::string::npos) << exists.Err;
  EXPECT_EQ(Cli({QStringLiteral("collection"), QStringLiteral("new"),
                 QString::fromStdString(folder.PathOf("Fresh.vmc"))})
                .ExitCode,
            0);

  EXPECT_EQ(
      Cli({QStringLiteral("collection"), QStringLiteral("close"), QString::number(Notes->ID())}).ExitCode, 0);
  EXPECT_EQ(Host.Log.back(), "close page Notes");
  // The host would open any name without "missing", so this 1 comes from a refusal made before the
  // host is reached.
  EXPECT_EQ(Cli({QStringLiteral("collection"), QStringLiteral("open"),
                 QString::fromStdString(folder.PathOf("none.vmc"))})
                .ExitCode,
            1);
}

TEST_F(CliScriptingTest, WindowCommandsAndTheirArguments) {
  // show with no argument reaches the host as flags 0, as the log below shows.
  EXPECT_EQ(Cli({QStringLiteral("show")}).ExitCode, 0);
  EXPECT_EQ(Cli({QStringLiteral("hide")}).ExitCode, 0);
  // A hex window ID arrives in decimal, as 60817415.
  EXPECT_EQ(Cli({QStringLiteral("velpaste"), QStringLiteral("0x3a00007")}).ExitCode, 0);
  EXPECT_EQ(Cli({QStringLiteral("veltype"), QStringLiteral("42")}).ExitCode, 0);
  EXPECT_EQ(Host.Log,
            (std::vector<std::string>{"show program 0", "hide program", "velpaste 60817415", "veltype 42"}));
  struct TCase {
    const char* Name;
    QStringList Arguments;
  };
  // Each bad argument list exits with 2; the first word alone does not decide validity.
  const TCase bad[] = {
      {"window not a number", {QStringLiteral("velpaste"), QStringLiteral("notepad")}},
      {"show with an argument", {QStringLiteral("show"), QStringLiteral("now")}},
      {"unknown collection verb",
       {QStringLiteral("collection"), QStringLiteral("burn"), QStringLiteral("x")}},
      {"clip without ID", {QStringLiteral("clip"), QStringLiteral("get")}},
  };
  for (const TCase& test : bad) {
    SCOPED_TRACE(test.Name);
    EXPECT_EQ(Cli(test.Arguments).ExitCode, 2);
  }
}

TEST_F(CliScriptingTest, ProgramNotRunningIsExitThree) {
  // A second private bus where no service is registered, so velmora-cli finds nothing to call.
  testing::TPrivateBus empty;
  const TCliResult result = Cli({QStringLiteral("history"), QStringLiteral("size")}, {}, empty.Address());
  EXPECT_EQ(result.ExitCode, 3);
  EXPECT_NE(result.Err.find("Velmora is not running"), std::string::npos) << result.Err;
}

}  // namespace
}  // namespace velmora::automation::dbus

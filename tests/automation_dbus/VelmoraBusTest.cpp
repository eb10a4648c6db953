// The automation service on a private session bus: sessions made and released, the interface's types and
// error names, item values with bytes, events sent to a client's object, and a client that leaves the bus.
#include "automation/dbus/VelmoraBus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <memory>

#include "AutomationFixture.h"
#include "PrivateBus.h"
#include "TestReceiver.h"
#include "TreeSnapshot.h"
#include "automation/ItemValueCodec.h"
#include "automation/dbus/BusNames.h"
#include "automation/dbus/BusValue.h"

namespace velmora::automation::dbus {
namespace {

using automation::testing::ClipValue;
using automation::testing::FolderValue;
using model::testing::Snapshot;

// A function-local static, so the daemon starts when the first test asks for it and every test
// shares it until the program exits and the destructor stops it.
testing::TPrivateBus& Bus() {
  static testing::TPrivateBus bus;
  return bus;
}

// Each test gets a service connection and a client connection on the shared bus, a started
// TVelmoraBus on the service side, and a session the client has made over the bus.
class VelmoraBusTest : public automation::testing::AutomationFixture {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp means the test body is not run against a bus that never started.
    ASSERT_FALSE(Bus().Address().isEmpty()) << "dbus-daemon did not start";
    // Qt keeps connections by name, so each test uses new names: service1 and client1, then
    // service2 and client2, and so on.
    static int serial = 0;
    const QString suffix = QString::number(++serial);
    ServiceConnection = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(Bus().Address(), QStringLiteral("service") + suffix));
    ClientConnection = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(Bus().Address(), QStringLiteral("client") + suffix));
    Service = std::make_unique<TVelmoraBus>(Server, *ServiceConnection);
    QString error;
    // The service must be started before the client can ask it for a session.
    ASSERT_TRUE(Service->Start(&error)) << error.toStdString();
    // CreateSession answers with an object path. Later session calls are sent to that path.
    SessionPath = Call(kManagerPath, kManagerInterface, "CreateSession")
                      .arguments()
                      .at(0)
                      .value<QDBusObjectPath>()
                      .path();
  }
  // The service goes while its connection is still open. ClientConnection can already be null when
  // a test has closed it.
  void TearDown() override {
    Service.reset();
    if (ClientConnection)
      QDBusConnection::disconnectFromBus(ClientConnection->name());
    QDBusConnection::disconnectFromBus(ServiceConnection->name());
  }

  // Calls the service by its well-known name. BlockWithGui lets this thread's events run while it
  // waits, so the service made on this same thread can answer. The wait times out after 10000 ms.
  QDBusMessage Call(const QString& path, const char* interface, const char* method,
                    const QVariantList& arguments = {}, QDBusConnection* connection = nullptr) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QString::fromLatin1(kServiceName), path, QString::fromLatin1(interface), QString::fromLatin1(method));
    message.setArguments(arguments);
    return (connection ? *connection : *ClientConnection).call(message, QDBus::BlockWithGui, 10000);
  }
  QDBusMessage CallSession(const char* method, const QVariantList& arguments = {}) {
    return Call(SessionPath, kSessionInterface, method, arguments);
  }
  // The session the client made is the second one: the fixture made the first directly.
  TVelmoraIntf& BusSession() { return *Server.Session(2); }

  std::unique_ptr<QDBusConnection> ServiceConnection;
  // Held by pointer so a test can close the client early.
  std::unique_ptr<QDBusConnection> ClientConnection;
  std::unique_ptr<TVelmoraBus> Service;
  QString SessionPath;
};

// Each method of Interface in an introspection text, as "name(in-args)->(out-types)" with the in-arguments'
// names and types; out-arguments by type only (the live text does not name them).
QStringList Methods(const QString& introspection, const QString& interface) {
  // The interface is found by its exact opening tag. If it is absent, the result is an empty list.
  const qsizetype start = introspection.indexOf(QStringLiteral("<interface name=\"%1\">").arg(interface));
  if (start < 0)
    return {};
  // If no closing tag follows, the length comes out negative, and mid then takes the rest of the
  // text.
  const QString part =
      introspection.mid(start, introspection.indexOf(QStringLiteral("</interface>"), start) - start);
  // The lazy match, with dots matching line ends, stops each method at its own closing tag.
  const QRegularExpression method(QStringLiteral("<method name=\"(\\w+)\">(.*?)</method>"),
                                  QRegularExpression::DotMatchesEverythingOption);
  // Only self-closed args with the attributes in the order name, type, direction are matched. For
  // example, name="id" type="u" direction="in" gives "id:u", and type="v" direction="out" gives
  // "v", so the method reads "Foo(id:u)->(v)".
  const QRegularExpression arg(
      QStringLiteral("<arg (?:name=\"(\\w+)\" )?type=\"([^\"]+)\" direction=\"(in|out)\"/>"));
  QStringList methods;
  // Methods keep the order they have in the text, so the comparison also checks their order.
  for (auto found = method.globalMatch(part); found.hasNext();) {
    const QRegularExpressionMatch one = found.next();
    QStringList in, out;
    for (auto a = arg.globalMatch(one.captured(2)); a.hasNext();) {
      const QRegularExpressionMatch next = a.next();
      if (next.captured(3) == QLatin1String("in"))
        in << next.captured(1) + QLatin1Char(':') + next.captured(2);
      else
        out << next.captured(2);
    }
    methods << one.captured(1) + QLatin1Char('(') + in.join(QLatin1Char(',')) + QStringLiteral(")->(") +
                   out.join(QLatin1Char(',')) + QLatin1Char(')');
  }
  return methods;
}

TEST_F(VelmoraBusTest, IntrospectionMatchesTheShippedDescription) {
  // The path of the shipped description comes from the VELMORA_INTROSPECTION_XML build macro.
  QFile shipped(QStringLiteral(VELMORA_INTROSPECTION_XML));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  const QString documented = QString::fromUtf8(shipped.readAll());
  const struct {
    QString Path;
    const char* Interface;
  } objects[] = {{QString::fromLatin1(kManagerPath), kManagerInterface}, {SessionPath, kSessionInterface}};
  for (const auto& object : objects) {
    SCOPED_TRACE(object.Interface);
    const QDBusMessage reply = Call(object.Path, "org.freedesktop.DBus.Introspectable", "Introspect");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    const QString interface = QString::fromLatin1(object.Interface);
    const QStringList live = Methods(reply.arguments().at(0).toString(), interface);
    // An empty live list would match an empty documented list, so both being empty must not pass.
    EXPECT_FALSE(live.isEmpty());
    EXPECT_EQ(live.join(QLatin1Char('\n')).toStdString(),
              Methods(documented, interface).join(QLatin1Char('\n')).toStdString());
  }
  EXPECT_EQ(Methods(documented, QStringLiteral("com.morvex.Velmora.IVelmoraIntf")).size(),
            25);  // 22, Advise, Unadvise, Release
  // The receiver the tests export answers the documented event interface.
  testing::TTestReceiver receiver;
  // The receiver is exported on the client connection. The service side introspects it through the
  // client's unique name, as the service would see it.
  ClientConnection->registerObject(QStringLiteral("/receiver"), &receiver, QDBusConnection::ExportAllSlots);
  QDBusMessage introspect = QDBusMessage::createMethodCall(
      ClientConnection->baseService(), QStringLiteral("/receiver"),
      QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
  const QDBusMessage events = ServiceConnection->call(introspect, QDBus::BlockWithGui, 10000);
  // value(0) rather than at(0), so an error reply with no arguments gives an empty text and a
  // failed comparison instead of a crash.
  EXPECT_EQ(Methods(events.arguments().value(0).toString(), QString::fromLatin1(kEventInterface))
                .join(QLatin1Char('\n'))
                .toStdString(),
            Methods(documented, QString::fromLatin1(kEventInterface)).join(QLatin1Char('\n')).toStdString());
}

TEST_F(VelmoraBusTest, MethodsCarryTheInterfaceTypes) {
  EXPECT_EQ(CallSession("VelmoraVersion").arguments().at(0), QVariant(1));
  // 99999 is used throughout these tests as an ID nothing has. The answer must still be a double:
  // the signature "d", with the value -1.
  const QDBusMessage modified = CallSession("CheckCollectionModified", {QVariant::fromValue(99999u)});
  EXPECT_EQ(modified.signature(), QStringLiteral("d"));
  EXPECT_EQ(modified.arguments().at(0).toDouble(), -1.0);
  // CanContainFolders must answer with a 32-bit signed integer, "i".
  EXPECT_EQ(CallSession("CanContainFolders", {QVariant::fromValue(1u)}).signature(), QStringLiteral("i"));
  const QDBusMessage history = CallSession("GetCollection", {QVariant::fromValue(1u)});
  // GetCollection wraps its answer in a variant, "v". FromBusVariant turns it back into an
  // automation value, which is compared with the codec's own value for the history.
  ASSERT_EQ(history.signature(), QStringLiteral("v"));
  const TAutomationValue value = FromBusVariant(history.arguments().at(0));
  EXPECT_EQ(value, ItemToValue(Host.History, 0));  // the folder marker is still a byte, the ID unsigned
}

TEST_F(VelmoraBusTest, BinaryClipWithNulBytesRoundTrips) {
  // The explicit length of 4 keeps the NUL byte. Built from a C string alone, the text would end
  // after "a".
  const std::string bytes("a\0b\xff", 4);
  const QDBusMessage added =
      CallSession("AddClip", {QVariant::fromValue(Notes->ID()), QVariant::fromValue(0u),
                              QVariant::fromValue(QDBusVariant(ToBusVariant(ClipValue(3, "Bin", bytes))))});
  ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
  const uint id = added.arguments().at(0).toUInt();
  ASSERT_NE(id, 0u);
  // The model must hold all four bytes, not a text cut at the NUL.
  EXPECT_EQ(model::FindItemByID(id)->AsClip()->Text(), bytes);
  const TAutomationValue back =
      FromBusVariant(CallSession("GetClip", {QVariant::fromValue(id)}).arguments().at(0));
  // Index 5 of the returned clip array carries the contents. They must come back as bytes equal to
  // what was sent.
  EXPECT_EQ(back.AsArray().at(5), TAutomationValue::Bytes(bytes));
  // Nothing found is the empty array.
  EXPECT_EQ(FromBusVariant(CallSession("GetClip", {QVariant::fromValue(99999u)}).arguments().at(0)),
            TAutomationValue::Array({}));
}

TEST_F(VelmoraBusTest, ValuesTheInterfaceDoesNotUseAddNothing) {
  struct TCase {
    const char* Name;
    QVariant Value;
  };
  // Each value is a shape AddClip does not take: a bare string instead of an array, an array whose
  // second entry is a 64-bit integer, and a dictionary.
  const TCase cases[] = {
      {"a plain string", QStringLiteral("clip")},
      {"a 64-bit number as the kind",
       QVariantList{0u, qint64(1), 0, QString(), QString(), QString(), QString()}},
      {"a dictionary", QVariant::fromValue(QVariantMap{{QStringLiteral("kind"), 1}})},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    const QDBusMessage reply =
        CallSession("AddClip", {QVariant::fromValue(Notes->ID()), QVariant::fromValue(0u),
                                QVariant::fromValue(QDBusVariant(test.Value))});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // A refused value still gets an ordinary reply. The ID 0 in it means nothing was added.
    EXPECT_EQ(reply.arguments().at(0).toUInt(), 0u);
  }
  // The tree must be unchanged after all three calls.
  EXPECT_EQ(Snapshot(*Notes), "Notes{Work{inner},loose}");
}

TEST_F(VelmoraBusTest, FailuresAreNamedErrorsWithTheMessage) {
  // Collection 1 is the history, as the GetCollection comparison in the types test shows. Moving
  // the Work folder there must be refused with the model's own message.
  const QDBusMessage refused = CallSession(
      "MoveClip", {QVariant::fromValue(Work->ID()), QVariant::fromValue(1u), QVariant::fromValue(0u)});
  EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(refused.errorName(), QStringLiteral("com.morvex.Velmora.Error.Refused"));
  EXPECT_EQ(refused.errorMessage(), QString::fromLatin1(kNoFoldersInHistoryMessage));
  const QDBusMessage missing = CallSession("CloseCollection", {QVariant::fromValue(99999u)});
  EXPECT_EQ(missing.errorName(), QStringLiteral("com.morvex.Velmora.Error.NotFound"));

  // Another client cannot use the session.
  QDBusConnection other = QDBusConnection::connectToBus(Bus().Address(), QStringLiteral("intruder"));
  const QDBusMessage intruding =
      Call(SessionPath, kSessionInterface, "DeleteClip", {QVariant::fromValue(Loose->ID())}, &other);
  EXPECT_EQ(intruding.errorName(), QStringLiteral("com.morvex.Velmora.Error.UnknownSession"));
  EXPECT_EQ(Snapshot(*Notes), "Notes{Work{inner},loose}");
  QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));
}

TEST_F(VelmoraBusTest, EventsReachTheClientsObject) {
  testing::TTestReceiver receiver;
  // A version other than the default 1, so the test can see that the service took the receiver's
  // answer.
  receiver.Version = 4;
  receiver.VelTypeAnswer = QStringLiteral("sig");
  ASSERT_TRUE(ClientConnection->registerObject(QStringLiteral("/receiver"), &receiver,
                                               QDBusConnection::ExportAllSlots));
  // Advise must succeed before ConnectWindow, since connecting a window is what makes the service
  // ask the receiver its version.
  ASSERT_EQ(CallSession("Advise", {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/receiver")))}).type(),
            QDBusMessage::ReplyMessage);
  CallSession("ConnectWindow", {QVariant::fromValue(0x4200001u)});
  EXPECT_EQ(BusSession().ClientVersion(), 4);

  // The session is looked up again by the window number that was just connected.
  const std::shared_ptr<TVelmoraIntf> aware = Server.FindAutomationObject(0x4200001u);
  ASSERT_NE(aware, nullptr);
  EXPECT_EQ(Server.FireVelPaste(*aware, 0x4200001u, *Inner), 1u);
  EXPECT_EQ(FromBusVariant(receiver.LastClip), ItemToValue(*Inner, 4));
  EXPECT_EQ(Server.QueryVelType(*aware, 0x4200001u), "sig");
  // 69206017 is 0x4200001 in decimal, as %1 prints it. The version question comes first, then the
  // paste, then the type query.
  EXPECT_EQ(receiver.Events,
            (QStringList{QStringLiteral("QuerySupportedVersion"), QStringLiteral("VelPaste 69206017"),
                         QStringLiteral("QueryVelType 69206017")}));
}

// A plain synchronous client waits for ConnectWindow's reply without serving its own object. It gets the
// reply before the version question, so it answers that at once instead of losing its receiver after the
// event timeout. The receiver lives in a thread of its own that blocks in the call, as such a client does.
TEST_F(VelmoraBusTest, AClientBlockedInConnectWindowStillAnswersItsVersion) {
  QThread clientThread;
  testing::TTestReceiver receiver;
  receiver.Version = 4;
  // The receiver must be moved to the other thread before it is registered, so its slots run in
  // that thread.
  receiver.moveToThread(&clientThread);
  clientThread.start();
  ASSERT_TRUE(ClientConnection->registerObject(QStringLiteral("/receiver"), &receiver,
                                               QDBusConnection::ExportAllSlots));
  CallSession("Advise", {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/receiver")))});
  QDBusMessage connect =
      QDBusMessage::createMethodCall(QString::fromLatin1(kServiceName), SessionPath,
                                     QString::fromLatin1(kSessionInterface), QStringLiteral("ConnectWindow"));
  connect.setArguments({QVariant::fromValue(0x4200001u)});
  // Written on the client thread and read by the waiting loop here. -1 means the call has not
  // returned yet.
  std::atomic<int> replyType = -1;
  // Runs on the receiver's thread. Plain Block keeps that thread's event loop from turning, so the
  // receiver cannot answer until ConnectWindow returns.
  QMetaObject::invokeMethod(&receiver,
                            [&] { replyType = ClientConnection->call(connect, QDBus::Block, 10000).type(); });
  QDeadlineTimer deadline(3000);  // well below the 5 s after which a silent receiver is dropped
  // The loop turns this thread's events so the service can work. It waits for both the reply and
  // the recorded version, at most 10 ms per round.
  while ((replyType == -1 || BusSession().ClientVersion() != 4) && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Unregistered first, so no call reaches the receiver while it moves.
  ClientConnection->unregisterObject(QStringLiteral("/receiver"));
  QThread* const testThread = QThread::currentThread();
  // Qt lets only the object's current thread move it. The blocking connection waits until the move
  // is done, so the receiver is back on this thread before it is destroyed here.
  QMetaObject::invokeMethod(
      &receiver, [&] { receiver.moveToThread(testThread); }, Qt::BlockingQueuedConnection);
  // The thread must have stopped before the QThread object is destroyed at the end of the test.
  clientThread.quit();
  clientThread.wait();
  EXPECT_EQ(replyType.load(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(BusSession().ClientVersion(), 4);
  // The receiver answered in time, so it is kept as the one event sink.
  EXPECT_EQ(BusSession().SinkCount(), 1u);
}

TEST_F(VelmoraBusTest, ReceiverThatIsNotThereIsDropped) {
  // Nothing is exported at /nobody, so the version question gets no answer. The session drops that
  // receiver and records no version.
  CallSession("Advise", {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/nobody")))});
  CallSession("ConnectWindow", {QVariant::fromValue(7u)});
  EXPECT_EQ(BusSession().SinkCount(), 0u);
  EXPECT_EQ(BusSession().ClientVersion(), 0);
}

TEST_F(VelmoraBusTest, ClientReleasingDuringShutdownLetsTheProgramEnd) {
  testing::TTestReceiver receiver;
  // The receiver releases its session from inside the shutdown event, making a call back to the
  // service while the notification is being delivered.
  receiver.OnShutdown = [&] { CallSession("Release"); };
  ClientConnection->registerObject(QStringLiteral("/receiver"), &receiver, QDBusConnection::ExportAllSlots);
  CallSession("Advise", {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/receiver")))});
  // Afterwards only the session the client made over the bus is left.
  Server.Release(*Session);  // the fixture's own session
  EXPECT_TRUE(Server.NotifyShutdown());
  EXPECT_EQ(receiver.Events, QStringList{QStringLiteral("ShutdownNotification")});
  // Releasing during the notification removes the session's bus object as well.
  EXPECT_EQ(Service->SessionObjectCount(), 0u);
}

TEST_F(VelmoraBusTest, ClientLeavingTheBusReleasesItsSessions) {
  // With ForAutomation set, the test expects the host to log "shut down" once the last session
  // goes.
  Host.ForAutomation = true;
  Server.Release(*Session);
  // Only the bus client's session remains, so its release is the one being tested.
  ASSERT_EQ(Server.SessionCount(), 1u);
  const QString name = ClientConnection->name();
  ClientConnection.reset();  // the connection closes when its last handle goes
  // Also drops the copy Qt keeps under the connection's name, so the connection really closes.
  QDBusConnection::disconnectFromBus(name);
  // The bus tells the service shortly after.
  QDeadlineTimer deadline(5000);
  // The loop polls for up to 5 s, turning events so the service can handle the bus's notice.
  while (Server.SessionCount() > 0 && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  EXPECT_EQ(Server.SessionCount(), 0u);
  EXPECT_EQ(Service->SessionObjectCount(), 0u);
  EXPECT_EQ(Host.Log, std::vector<std::string>{"shut down"});
}

TEST_F(VelmoraBusTest, FoldersDeeperThanTheBusCarriesFailClearly) {
  // A chain of folders below Notes: the deepest the bus carries arrives whole, one more level is an error.
  model::TClipFolder* folder = Notes->Add<model::TClipFolder>(nullptr, "f");
  const uint32_t top = folder->ID();
  for (size_t level = 2; level <= kMaxBusArrayDepth; ++level)
    folder = folder->Add<model::TClipFolder>(nullptr, "f");
  const QDBusMessage fits = CallSession("GetClip", {QVariant::fromValue(top)});
  ASSERT_EQ(fits.type(), QDBusMessage::ReplyMessage) << fits.errorMessage().toStdString();
  EXPECT_EQ(FromBusVariant(fits.arguments().at(0)), ItemToValue(*model::FindItemByID(top), 0));

  // One more folder makes the chain kMaxBusArrayDepth + 1 levels deep.
  folder->Add<model::TClipFolder>(nullptr, "f");
  const QDBusMessage tooDeep = CallSession("GetClip", {QVariant::fromValue(top)});
  EXPECT_EQ(tooDeep.errorName(), QStringLiteral("com.morvex.Velmora.Error.Failed"));
  EXPECT_TRUE(tooDeep.errorMessage().contains(QStringLiteral("more than the session bus can carry")));
  // Sent anyway, such a reply would have made the bus daemon disconnect the program.
  EXPECT_EQ(CallSession("VelmoraVersion").type(), QDBusMessage::ReplyMessage);
}

}  // namespace
}  // namespace velmora::automation::dbus

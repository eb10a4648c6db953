// The automation service on a private session bus, with the service and its client in this process on two
// bus connections: a GetCollection of 20,000 clips (with the client reading the value) and its size on the
// wire, 1,000 AddClip calls in a row, and the floors they stand on: a trivial call of our service, a trivial
// call of the bus daemon, and `busctl call` of that method as a shell script would make it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "GeneratedCollection.h"
#include "PrivateBus.h"
#include "RecordingHost.h"
#include "automation/AutomationServer.h"
#include "automation/ItemValueCodec.h"
#include "automation/dbus/BusNames.h"
#include "automation/dbus/BusValue.h"
#include "automation/dbus/VelmoraBus.h"

namespace {

using namespace velmora;
using namespace velmora::automation;

// The bytes a value takes inside a variant on the wire, from Offset (alignment counts), message header aside.
size_t WireEnd(const TAutomationValue& value, size_t offset) {
  const auto align = [](size_t at, size_t to) { return (at + to - 1) / to * to; };
  const char* signature = "av";
  switch (value.Kind()) {
    case TValueKind::Int32:
      signature = "i";
      break;
    case TValueKind::UInt32:
      signature = "u";
      break;
    case TValueKind::Byte:
      signature = "y";
      break;
    case TValueKind::Bool:
      signature = "b";
      break;
    case TValueKind::String:
      signature = "s";
      break;
    case TValueKind::Bytes:
      signature = "ay";
      break;
    case TValueKind::Date:
      signature = "d";
      break;
    default:
      break;
  }
  offset += 2 + std::string(signature).size();  // the variant's signature: length, characters, NUL
  switch (value.Kind()) {
    case TValueKind::Int32:
    case TValueKind::UInt32:
    case TValueKind::Bool:
      return align(offset, 4) + 4;
    case TValueKind::Byte:
      return offset + 1;
    case TValueKind::Date:
      return align(offset, 8) + 8;
    case TValueKind::String:
      return align(offset, 4) + 4 + value.AsText().size() + 1;
    case TValueKind::Bytes:
      return align(offset, 4) + 4 + value.AsText().size();
    default: {
      offset = align(offset, 4) + 4;
      for (const TAutomationValue& element : value.AsArray())
        offset = WireEnd(element, offset);
      return offset;
    }
  }
}

// The bytes of every clip text in Folder's subtree.
size_t TextBytes(const model::TClipFolder& folder) {
  size_t bytes = 0;
  for (const model::TClipItem* item = folder.FirstChild(); item; item = item->NextSibling()) {
    if (const model::TClip* clip = item->AsClip())
      bytes += clip->Text().size() + clip->BeforeText().size() + clip->AfterText().size();
    else
      bytes += TextBytes(*item->AsFolder());
  }
  return bytes;
}

// The service with a 20,000-clip collection and an empty one, and a client with its session.
struct TBusSetup {
  TBusSetup() {
    Big = &Host.PageList.InsertCollection(4, bench::GenerateCollection({20'000, 40, 0, false, 7}), "Big", "");
    Target = &Host.PageList.InsertCollection(5, std::make_unique<model::TClipFile>(), "Target", "");
    ServiceConnection =
        std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(Bus.Address(), "service"));
    ClientConnection =
        std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(Bus.Address(), "client"));
    Service = std::make_unique<dbus::TVelmoraBus>(Server, *ServiceConnection);
    QString error;
    if (!Service->Start(&error)) {
      std::fprintf(stderr, "cannot start the service: %s\n", qPrintable(error));
      std::exit(1);
    }
    SessionPath = Call(dbus::kManagerPath, dbus::kManagerInterface, "CreateSession", {})
                      .arguments()
                      .value(0)
                      .value<QDBusObjectPath>()
                      .path();
  }

  QDBusMessage Call(const QString& path, const char* interface, const char* method,
                    const QVariantList& arguments, const char* service = dbus::kServiceName) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QString::fromLatin1(service), path, QString::fromLatin1(interface), QString::fromLatin1(method));
    message.setArguments(arguments);
    const QDBusMessage reply = ClientConnection->call(message, QDBus::BlockWithGui, 60000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
      std::fprintf(stderr, "%s failed: %s\n", method, qPrintable(reply.errorMessage()));
      std::exit(1);
    }
    return reply;
  }
  QDBusMessage CallSession(const char* method, const QVariantList& arguments) {
    return Call(SessionPath, dbus::kSessionInterface, method, arguments);
  }

  dbus::testing::TPrivateBus Bus;
  testing::TRecordingHost Host;
  TAutomationServer Server{Host};
  model::TClipFile* Big = nullptr;
  model::TClipFile* Target = nullptr;
  std::unique_ptr<QDBusConnection> ServiceConnection;
  std::unique_ptr<QDBusConnection> ClientConnection;
  std::unique_ptr<dbus::TVelmoraBus> Service;
  QString SessionPath;
};

TBusSetup& Setup() {
  static TBusSetup* setup = new TBusSetup;  // kept to the end: the connections go with the process
  return *setup;
}

void BM_GetCollection20000(benchmark::State& state) {
  TBusSetup& setup = Setup();
  const QVariant id = QVariant::fromValue(static_cast<uint>(setup.Big->ID()));
  size_t clips = 0;
  for (auto _ : state) {
    const TAutomationValue value =
        dbus::FromBusVariant(setup.CallSession("GetCollection", {id}).arguments().at(0));
    clips = value.AsArray().size();
    benchmark::DoNotOptimize(clips);
  }
  const size_t wire = WireEnd(ItemToValue(*setup.Big, 0), 0);
  state.counters["wire_MB"] = static_cast<double>(wire) / 1e6;
  state.counters["text_MB"] = static_cast<double>(TextBytes(*setup.Big)) / 1e6;
}
BENCHMARK(BM_GetCollection20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AddClip1000(benchmark::State& state) {
  TBusSetup& setup = Setup();
  const QVariant parent = QVariant::fromValue(static_cast<uint>(setup.Target->ID()));
  const QVariant first = QVariant::fromValue(0u);
  const QVariant clip = QVariant::fromValue(QDBusVariant(dbus::ToBusVariant(TAutomationValue::Array(
      {TAutomationValue::UInt32(0), TAutomationValue::Int32(1), TAutomationValue::Int32(0),
       TAutomationValue::String(""), TAutomationValue::String(""),
       TAutomationValue::String("A clip added by a script, about sixty bytes long."),
       TAutomationValue::String("")}))));
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(setup.CallSession("AddClip", {parent, first, clip}));
    state.PauseTiming();
    setup.Target->DeleteChildren();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddClip1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ServiceVersion1000(benchmark::State& state) {
  TBusSetup& setup = Setup();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(setup.CallSession("VelmoraVersion", {}));
  }
}
BENCHMARK(BM_ServiceVersion1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BusGetId1000(benchmark::State& state) {
  TBusSetup& setup = Setup();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      benchmark::DoNotOptimize(setup.Call(QStringLiteral("/org/freedesktop/DBus"), "org.freedesktop.DBus",
                                          "GetId", {}, "org.freedesktop.DBus"));
    }
  }
}
BENCHMARK(BM_BusGetId1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One `busctl call` of the bus's GetId, process start included, as a shell script pays it per call.
void BM_BusctlGetId(benchmark::State& state) {
  TBusSetup& setup = Setup();
  const std::string command =
      "busctl --address='" + setup.Bus.Address().toStdString() +
      "' call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus GetId >/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("busctl failed");
      break;
    }
  }
}
BENCHMARK(BM_BusctlGetId)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

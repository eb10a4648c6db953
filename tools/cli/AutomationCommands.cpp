/*
 * Runs the velmora-cli commands that drive the running program over the D-Bus session bus.
 * RunAutomation answers --help itself, checks the arguments of show, hide, velpaste and veltype,
 * then opens a TSession, which checks that the service is present and gets a session path from the
 * manager. Later calls go to that path, which is released when the command returns or throws.
 * History, Collection and Clip parse their own arguments afterwards and exchange clip values as
 * TAutomationValue arrays in bus variants. Every failure is a thrown TCliFailure whose exit code
 * RunAutomation returns after printing its message.
 */
#include "AutomationCommands.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CollectionJson.h"
#include "Commands.h"
#include "DesktopCommands.h"
#include "automation/ItemValueCodec.h"
#include "automation/VelmoraIntf.h"
#include "automation/dbus/BusNames.h"
#include "automation/dbus/BusValue.h"
#include "model/Clip.h"

namespace velmora::cli {

namespace {

using automation::TAutomationArray;
using automation::TAutomationValue;
namespace bus = automation::dbus;

constexpr char kAutomationUsage[] =
    "Usage:\n"
    "  velmora-cli history [--json] [N]     list the ClipHistory's captions, or print clip N (0 is the "
    "newest)\n"
    "  velmora-cli history add TEXT|-       add TEXT (or standard input) as the newest ClipHistory clip\n"
    "  velmora-cli history size             print how many clips the ClipHistory holds\n"
    "  velmora-cli collection open FILE     open a collection (or activate it) and print its ID\n"
    "  velmora-cli collection new FILE      start a new collection named after FILE (written when saved)\n"
    "  velmora-cli collection close FILE|ID close an open collection (unsaved changes: saved or asked)\n"
    "  velmora-cli clip get [--json] ID     print a clip's text (a folder as JSON)\n"
    "  velmora-cli clip delete ID           delete a clip or folder\n"
    "  velmora-cli show|hide                show or hide Velmora\n"
    "  velmora-cli velpaste|veltype WINDOW  start VelPaste or VelType for an X11 window id\n";

// A failure to report: the message, and the exit code.
struct TCliFailure : std::runtime_error {
  TCliFailure(const std::string& message, int exitCode_) : std::runtime_error(message), ExitCode(exitCode_) {}
  int ExitCode;
};

// The message is the problem, a blank line and the usage, with kExitBadInput. Because the function
// is noreturn, callers can end on it without a return value.
[[noreturn]] void BadArguments(const std::string& problem) {
  throw TCliFailure(problem + "\n\n" + kAutomationUsage, kExitBadInput);
}

// One session with the running program, released when the command ends.
class TSession {
 public:
  // A missing bus or an unregistered service is reported with kExitUnavailable before any call is
  // made. An error reply to CreateSession is thrown by Call.
  TSession() : FBus(QDBusConnection::sessionBus()) {
    if (!FBus.isConnected())
      throw TCliFailure("Velmora is not running: there is no session bus (" +
                            FBus.lastError().message().toStdString() + ")",
                        kExitUnavailable);
    if (!FBus.interface()->isServiceRegistered(QString::fromLatin1(bus::kServiceName)).value())
      throw TCliFailure("Velmora is not running (nothing serves com.morvex.Velmora on the session bus)",
                        kExitUnavailable);
    const QDBusMessage reply =
        Call(QString::fromLatin1(bus::kManagerPath), bus::kManagerInterface, "CreateSession", {});
    FPath = reply.arguments().value(0).value<QDBusObjectPath>().path();
  }
  ~TSession() {
    // Only a session that was obtained is released. The reply is ignored because a destructor
    // cannot report it.
    if (!FPath.isEmpty()) {
      QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(bus::kServiceName), FPath,
                                                            QString::fromLatin1(bus::kSessionInterface),
                                                            QStringLiteral("Release"));
      FBus.call(message);
    }
  }
  TSession(const TSession&) = delete;  // releases its session once
  TSession& operator=(const TSession&) = delete;

  // A method of the session; an error reply becomes a failure with the program's message.
  QDBusMessage Call(const char* method, const QVariantList& arguments) {
    return Call(FPath, bus::kSessionInterface, method, arguments);
  }
  uint CallUInt(const char* method, const QVariantList& arguments) {
    // Gives the first reply argument as an unsigned number. QVariant gives 0 when it is absent or
    // not a number, which several callers treat as failure.
    return Call(method, arguments).arguments().value(0).toUInt();
  }
  TAutomationValue CallValue(const char* method, const QVariantList& arguments) {
    return bus::FromBusVariant(Call(method, arguments).arguments().value(0));
  }

 private:
  QDBusMessage Call(const QString& path, const char* interface, const char* method,
                    const QVariantList& arguments) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(QString::fromLatin1(bus::kServiceName), path,
                                       QString::fromLatin1(interface), QString::fromLatin1(method));
    message.setArguments(arguments);
    const QDBusMessage reply = FBus.call(message);
    // Anything but a normal reply, such as an error or an invalid message, becomes a failure with
    // the program's message. An unknown service means the program is no longer on the bus, so that
    // case exits as unavailable.
    if (reply.type() != QDBusMessage::ReplyMessage) {
      const int code = reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
                           ? kExitUnavailable
                           : kExitFailure;
      throw TCliFailure(reply.errorMessage().toStdString(), code);
    }
    return reply;
  }

  QDBusConnection FBus;
  QString FPath;
};

// Wraps the value as uint so Qt D-Bus sends it as an unsigned 32-bit argument, which a plain int
// would not be.
QVariant U(uint32_t value) {
  return QVariant::fromValue(static_cast<uint>(value));
}

// Base 0 accepts decimal, 0x hex and leading-0 octal, so "0x10" gives 16. "12a" stops early,
// "4294967296" exceeds 32 bits and "-1" would wrap, so each is refused, as is anything stoull
// throws on.
uint32_t ParseNumber(const std::string& text, const char* what) {
  try {
    size_t used = 0;
    const unsigned long long value = std::stoull(text, &used, 0);
    if (used == text.size() && value <= 0xffffffffull && !text.empty() && text[0] != '-')
      return static_cast<uint32_t>(value);
  } catch (const std::exception&) {
  }
  BadArguments(std::string(what) + " must be a number, not \"" + text + "\"");
}

// The clip a clip value stands for, to print its text or its JSON.
std::unique_ptr<model::TClipItem> ItemOf(const TAutomationValue& value) {
  return automation::ItemFromValue(value, automation::kAutomationApiVersion);
}

std::string ClipText(const model::TClip& clip) {
  return clip.Kind() == model::kBeforeAfterText ? clip.BeforeText() + clip.AfterText() : clip.Text();
}

nlohmann::ordered_json ClipJson(const TAutomationValue& value) {
  const std::unique_ptr<model::TClipItem> item = ItemOf(value);
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  // The ID is element 0 of the value and leads the object; the clip's or folder's own keys follow.
  json["id"] = value.AsArray().at(0).AsNumber();
  if (const model::TClip* clip = item->AsClip()) {
    json.update(ClipToJson(*clip));
  } else {
    // A folder is serialised by moving its children under a temporary root with the folder's name,
    // so CollectionToJson can write it. The root-only sorted key is then dropped.
    model::TClipFile root;
    root.SetName(item->AsFolder()->Name());
    // Taking the first child each time and putting it after the root's last child keeps the order:
    // A, B, C end up as A, B, C.
    while (model::TClipItem* child = item->AsFolder()->FirstChild())
      child->MoveAfter(root.LastChild(), &root);
    json.update(CollectionToJson(root));
    json.erase("sorted");
  }
  return json;
}

// The ClipHistory's clip values, newest first.
TAutomationArray HistoryClips(TSession& session) {
  // The history is fetched as collection 1. Past the folder header, each element is one clip
  // value.
  const TAutomationValue history = session.CallValue("GetCollection", {U(1)});
  const TAutomationArray& elements = history.AsArray();
  if (elements.size() < automation::kFolderValueHeader)
    throw TCliFailure("Velmora sent no ClipHistory", kExitFailure);
  return TAutomationArray(elements.begin() + automation::kFolderValueHeader, elements.end());
}

int History(TSession& session, const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "size") {
    if (args.size() != 1)
      BadArguments("history size takes no arguments");
    std::cout << HistoryClips(session).size() << '\n';
    return kExitOk;
  }
  if (!args.empty() && args[0] == "add") {
    if (args.size() != 2)
      BadArguments("history add takes one TEXT, or - for standard input");
    std::string text = args[1];
    // With "-", all of standard input is read unchanged.
    if (text == "-")
      text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    // The elements must follow the clip value layout that the program's codec reads. Only the kind
    // and the text carry content.
    const TAutomationValue clip = TAutomationValue::Array(
        {TAutomationValue::UInt32(0), TAutomationValue::Int32(model::kPlainText + 1),
         TAutomationValue::Int32(0), TAutomationValue::String(""), TAutomationValue::String(""),
         TAutomationValue::Text(text), TAutomationValue::String("")});
    // The value travels inside a QDBusVariant as the third argument. The reply is the new clip's
    // ID, and 0 means the clip was not added.
    const uint id =
        session.CallUInt("AddClip", {U(1), U(0), QVariant::fromValue(QDBusVariant(bus::ToBusVariant(clip)))});
    if (id == 0)
      throw TCliFailure("Velmora did not add the clip to the ClipHistory", kExitFailure);
    std::cout << id << '\n';
    return kExitOk;
  }
  bool json = false;
  std::optional<uint32_t> index;
  // --json may come anywhere. The first other argument is N and a second one is refused, so
  // "history 2 --json" prints clip 2 as JSON.
  for (const std::string& arg : args) {
    if (arg == "--json")
      json = true;
    else if (!index)
      index = ParseNumber(arg, "N");
    else
      BadArguments("history takes at most one N");
  }
  const TAutomationArray clips = HistoryClips(session);
  if (index) {
    if (*index >= clips.size())
      throw TCliFailure("The ClipHistory holds " + std::to_string(clips.size()) +
                            " clips; there is no clip " + std::to_string(*index),
                        kExitFailure);
    if (json) {
      std::cout << ClipJson(clips[*index]).dump(2) << '\n';
    } else {
      const std::unique_ptr<model::TClipItem> item = ItemOf(clips[*index]);
      std::cout << ClipText(*item->AsClip());
    }
    return kExitOk;
  }
  if (json) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const TAutomationValue& clip : clips)
      list.push_back(ClipJson(clip));
    std::cout << list.dump(2) << '\n';
    return kExitOk;
  }
  for (size_t i = 0; i < clips.size(); ++i)
    std::cout << i << '\t' << clips[i].AsArray().at(3).AsText() << '\n';
  return kExitOk;
}

std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // When the path cannot be made absolute, it is kept as given; otherwise "./a/../b.vmc" in /tmp
  // becomes "/tmp/b.vmc".
  return error ? path : absolute.lexically_normal().string();
}

int Collection(TSession& session, const std::vector<std::string>& args) {
  if (args.size() != 2)
    BadArguments("collection takes open, new or close and one FILE");
  const std::string& verb = args[0];
  if (verb == "open") {
    const std::string path = Absolute(args[1]);
    // The file must exist here before the program is asked. The new command skips this check
    // because its file is only written on save.
    if (!std::filesystem::exists(path))
      throw TCliFailure("There is no file " + path, kExitFailure);
    const uint id = session.CallUInt("OpenCollection", {QString::fromStdString(path)});
    if (id == 0)
      throw TCliFailure("Velmora could not open " + path, kExitFailure);
    std::cout << id << '\n';
    return kExitOk;
  }
  if (verb == "new") {
    std::cout << session.CallUInt("NewCollection", {QString::fromStdString(Absolute(args[1]))}) << '\n';
    return kExitOk;
  }
  if (verb == "close") {
    uint32_t id = 0;
    // An argument of digits only is an ID, and anything else is a path. An empty argument counts
    // as digits and is then refused by ParseNumber.
    if (args[1].find_first_not_of("0123456789") == std::string::npos) {
      id = ParseNumber(args[1], "ID");
    } else {
      // The interface finds a collection by file only by opening it, which only activates an open one.
      const std::string path = Absolute(args[1]);
      if (!std::filesystem::exists(path))
        throw TCliFailure("There is no file " + path, kExitFailure);
      id = session.CallUInt("OpenCollection", {QString::fromStdString(path)});
      if (id == 0)
        throw TCliFailure("Velmora could not find " + path, kExitFailure);
    }
    session.Call("CloseCollection", {U(id)});
    return kExitOk;
  }
  BadArguments("unknown collection command \"" + verb + "\"");
}

int Clip(TSession& session, const std::vector<std::string>& args) {
  bool json = false;
  std::vector<std::string> rest;
  for (const std::string& arg : args) {
    if (arg == "--json")
      json = true;
    else
      rest.push_back(arg);
  }
  if (rest.size() != 2 || (rest[0] != "get" && rest[0] != "delete"))
    BadArguments("clip takes get or delete and one ID");
  const uint32_t id = ParseNumber(rest[1], "ID");
  // GetClip first checks that the ID exists: an empty array means no clip or folder has it, and
  // delete is not attempted.
  const TAutomationValue value = session.CallValue("GetClip", {U(id)});
  if (value.AsArray().empty())
    throw TCliFailure("No clip or folder has the ID " + std::to_string(id), kExitFailure);
  if (rest[0] == "delete") {
    session.Call("DeleteClip", {U(id)});
    return kExitOk;
  }
  const std::unique_ptr<model::TClipItem> item = ItemOf(value);
  // A folder has no text, so it always prints as JSON.
  if (json || item->IsFolder())
    std::cout << ClipJson(value).dump(2) << '\n';
  else
    std::cout << ClipText(*item->AsClip());
  return kExitOk;
}

}  // namespace

bool IsAutomationCommand(const char* command) {
  for (const char* name : {"history", "collection", "clip", "show", "hide", "velpaste", "veltype"}) {
    if (std::strcmp(command, name) == 0)
      return true;
  }
  return false;
}

int RunAutomation(int argc, char** argv) {
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  // Help is answered before Qt starts or the bus is touched, so it works without the program
  // running.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kAutomationUsage;
    return kExitOk;
  }
  // With an argc of 1, Qt sees only the program name and leaves the tool's arguments alone.
  int qtArgc = 1;
  QCoreApplication app(qtArgc, argv);
  try {
    // These are checked before connecting, so bad lines exit as bad input even with nothing
    // serving the bus. The other commands check their arguments after the session exists.
    if ((command == "show" || command == "hide") && !args.empty())
      BadArguments(command + " takes no arguments");
    if ((command == "velpaste" || command == "veltype") && args.size() != 1)
      BadArguments(command + " takes one WINDOW");
    const uint32_t window =
        command == "velpaste" || command == "veltype" ? ParseNumber(args[0], "WINDOW") : 0;
    TSession session;
    if (command == "history")
      return History(session, args);
    if (command == "collection")
      return Collection(session, args);
    if (command == "clip")
      return Clip(session, args);
    if (command == "show")
      session.Call("ShowVelmora", {QVariant::fromValue(0)});
    else if (command == "hide")
      session.Call("HideVelmora", {});
    else if (command == "velpaste")
      session.Call("StartVelPaste", {U(window)});
    else
      session.Call("StartVelType", {U(window)});
    return kExitOk;
  } catch (const TCliFailure& failure) {
    std::cerr << "velmora-cli: " << failure.what() << '\n';
    return failure.ExitCode;
  } catch (const std::exception& error) {
    std::cerr << "velmora-cli: " << error.what() << '\n';
    return kExitFailure;
  }
}

}  // namespace velmora::cli

// instance, tray and shell: a QCoreApplication (or QApplication for the tray) over the Qt backends, with
// every decision taken by the platform core.
#include "DesktopCommands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"
#include "model/Errors.h"
#include "platform/AutoStartEntry.h"
#include "platform/CommandLine.h"
#include "platform/SingleInstance.h"
#include "platform/SystemFolders.h"
#include "platform/qt/QtDesktopServices.h"
#include "platform/qt/QtInstanceTransport.h"
#include "platform/qt/QtTrayIcon.h"

namespace velmora::cli {

namespace {

constexpr char kDesktopUsage[] =
    "Usage:\n"
    "  velmora-cli instance [--exit-after N] [--modal] [NAME...]\n"
    "      become the running instance and print what later instances hand over (\"front\",\n"
    "      \"automation start\", \"open PATH\"),\n"
    "      or hand NAME... (or \"bring to front\") to the running one and end; quits after N messages\n"
    "  velmora-cli tray probe [--wait-ms N]\n"
    "      show the tray icon; exit 0 once the tray has embedded it, 3 when the desktop has no tray\n"
    "  velmora-cli shell folders                      print the special folders\n"
    "  velmora-cli shell autostart exists|remove       ask for or remove the auto-start entry\n"
    "  velmora-cli shell autostart create PROGRAM [ARGUMENT...]\n"
    "  velmora-cli shell trash FILE...                 move files to the trash\n"
    "  velmora-cli shell open URL                      open a URL or mailto: address\n"
    "  velmora-cli shell resolve NAME...               print the files a command line names\n";

int Usage(std::string_view problem) {
  std::cerr << "velmora-cli: " << problem << "\n\n" << kDesktopUsage;
  return kExitBadInput;
}

bool ParseNumber(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

std::string WorkingFolder() {
  std::error_code error;
  return std::filesystem::current_path(error).string();
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void PrintMessage(const platform::TInstanceMessage& message) {
  if (message.Kind == platform::TInstanceMessageKind::BringToFront)
    std::cout << "front" << std::endl;
  else if (message.Kind == platform::TInstanceMessageKind::AutomationStart)
    std::cout << "automation start" << std::endl;
  for (const std::string& file : message.Files)
    std::cout << "open " << file << std::endl;
}

}  // namespace

int RunInstance(int argc, char** argv) {
  int exitAfter = -1;
  bool modal = false;
  std::vector<std::string> names;
  for (int i = 2; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--exit-after") {
      if (++i >= argc || !ParseNumber(argv[i], exitAfter))
        return Usage("--exit-after needs a count");
    } else if (argument == "--modal") {
      modal = true;
    } else {
      names.emplace_back(argument);  // options of the program itself are skipped by the parser
    }
  }

  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QCoreApplication app(qtArgc, qtArgv);
  std::string problem;
  const std::string folder = platform::PrepareInstanceFolder(Env("XDG_RUNTIME_DIR"), problem);
  if (folder.empty()) {
    std::cerr << "velmora-cli: " << problem << '\n';
    return kExitFailure;
  }
  const auto files = platform::ParseCommandLine(names, WorkingFolder());
  platform::TQtInstanceTransport transport;
  platform::TSingleInstance instance(folder, transport);
  int received = 0;
  const auto start = instance.Start(
      platform::TInstanceMessage::ForFiles(files),
      [&](const platform::TInstanceMessage& message) {
        PrintMessage(message);
        if (exitAfter >= 0 && ++received >= exitAfter)
          QCoreApplication::quit();
      },
      [modal] { return modal; });

  using TRole = platform::TInstanceStart::TRole;
  switch (start.Role) {
    case TRole::HandedOver:
      std::cout << (start.Answer == platform::TInstanceAnswer::AcceptedModal
                        ? "handed over (modal dialog open)"
                        : "handed over")
                << std::endl;
      return kExitOk;
    case TRole::Failed:
      std::cerr << "velmora-cli: " << start.Problem << '\n';
      return kExitFailure;
    case TRole::Alone:
      std::cerr << "velmora-cli: " << start.Problem << '\n';
      return kExitUnavailable;
    case TRole::First:
      break;
  }
  if (!start.Problem.empty()) {
    std::cerr << "velmora-cli: " << start.Problem << '\n';
    return kExitFailure;
  }
  std::cout << "first instance, listening at " << instance.SocketPath() << std::endl;
  for (const std::string& file : files)
    std::cout << "open " << file << std::endl;  // its own command line
  if (exitAfter == 0)
    return kExitOk;
  return app.exec();
}

int RunTray(int argc, char** argv) {
  int waitMs = 5000;
  if (argc < 3 || std::string_view(argv[2]) != "probe")
    return Usage("tray needs the subcommand probe");
  for (int i = 3; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--wait-ms" && i + 1 < argc && ParseNumber(argv[i + 1], waitMs))
      ++i;
    else
      return Usage("unknown tray argument \"" + std::string(argv[i]) + "\"");
  }
  if (Env("DISPLAY").empty()) {
    std::cerr << "velmora-cli: the tray needs an X11 display (DISPLAY is not set)\n";
    return kExitFailure;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);
  QApplication::setQuitOnLastWindowClosed(false);

  platform::TQtTrayIcon tray;
  tray.SetToolTip("Velmora");
  if (!tray.SetActive(true)) {
    std::cout << "tray: missing (no tray available; the main window would be shown instead)" << std::endl;
    return kExitUnavailable;
  }
  // The tray host embeds the icon asynchronously; it has done so once the icon has a place on the screen.
  int status = kExitFailure;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const QRect geometry = tray.Geometry();
    if (geometry.isValid() && !geometry.isEmpty()) {
      std::cout << "tray: present, icon embedded at " << geometry.width() << 'x' << geometry.height() << '+'
                << geometry.x() << '+' << geometry.y() << std::endl;
      status = kExitOk;
      QApplication::quit();
    }
  });
  poll.start(50);
  QTimer::singleShot(waitMs, &app, [] {
    std::cout << "tray: present, but the icon was not embedded in time" << std::endl;
    QApplication::quit();
  });
  app.exec();
  tray.SetActive(false);
  return status;
}

int RunShell(int argc, char** argv) {
  if (argc < 3)
    return Usage("shell needs a subcommand");
  const std::string_view subcommand = argv[2];
  const std::vector<std::string> operands(argv + 3, argv + argc);
  const auto folders = platform::TSystemFolders::Determine(platform::ProcessEnvironment());
  try {
    if (subcommand == "folders") {
      using platform::TUserFolder;
      std::cout << "home=" << folders.Home() << "\nconfig=" << folders.Config() << "\ndata=" << folders.Data()
                << "\ncache=" << folders.Cache() << "\nruntime=" << folders.Runtime()
                << "\nautostart=" << folders.AutoStart() << "\ndesktop=" << folders.User(TUserFolder::Desktop)
                << "\ndocuments=" << folders.User(TUserFolder::Documents) << '\n';
      return kExitOk;
    }
    if (subcommand == "autostart") {
      const platform::TAutoStartEntry entry(folders.AutoStart());
      const std::string action = operands.empty() ? "" : operands[0];
      if (action == "exists") {
        std::cout << (entry.Exists() ? "exists " : "absent ") << entry.Path() << '\n';
        return entry.Exists() ? kExitOk : kExitFailure;
      }
      if (action == "remove") {
        entry.Remove();
        return kExitOk;
      }
      if (action == "create" && operands.size() >= 2) {
        entry.Create(operands[1], std::vector<std::string>(operands.begin() + 2, operands.end()));
        std::cout << "created " << entry.Path() << '\n';
        return kExitOk;
      }
      return Usage("shell autostart takes exists, remove, or create PROGRAM [ARGUMENT...]");
    }
    if (subcommand == "resolve") {
      for (const std::string& file : platform::ParseCommandLine(operands, WorkingFolder()))
        std::cout << file << '\n';
      return kExitOk;
    }
    if (subcommand == "trash" || subcommand == "open") {
      if (operands.empty() || (subcommand == "open" && operands.size() != 1))
        return Usage("shell " + std::string(subcommand) + " needs its operand");
      int qtArgc = 1;
      char* qtArgv[] = {argv[0], nullptr};
      platform::TQtDesktopServices services;
      if (subcommand == "open") {
        // Qt opens URLs only for a GUI application: the handler is started on the user's display.
        QGuiApplication app(qtArgc, qtArgv);
        services.OpenUrl(operands[0]);
        return kExitOk;
      }
      QCoreApplication app(qtArgc, qtArgv);
      int status = kExitOk;
      for (const std::string& file : operands) {
        try {
          services.MoveToTrash(file);
        } catch (const EVelmoraError& error) {
          std::cerr << "velmora-cli: " << error.what() << '\n';
          status = kExitFailure;
        }
      }
      return status;
    }
  } catch (const EVelmoraError& error) {
    std::cerr << "velmora-cli: " << error.what() << '\n';
    return kExitFailure;
  }
  return Usage("unknown shell subcommand \"" + std::string(subcommand) + "\"");
}

}  // namespace velmora::cli

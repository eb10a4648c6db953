// velmora: the desktop program. Makes the services of the run once (clipboard, settings hive, desktop,
// hotkeys, other windows, keys, clock), hands them down in one application context, and runs the main window.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QIcon>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/AutomationPasteClients.h"
#include "automation/AutomationServer.h"
#include "automation/dbus/VelmoraBus.h"
#include "commands/HelpLocation.h"
#include "commands/PasteModes.h"
#include "editor/qt/QvCustomEditorControl.h"
#include "exchange/ClipboardExt.h"
#include "model/Clock.h"
#include "platform/CommandLine.h"
#include "platform/Environment.h"
#include "platform/FileHive.h"
#include "platform/SingleInstance.h"
#include "platform/qt/QtDesktopServices.h"
#include "platform/qt/QtInstanceTransport.h"
#include "platform/qt/QtTrayIcon.h"
#include "platform/x11/QtClipboard.h"
#include "platform/x11/XcbGlobalHotkeys.h"
#include "platform/x11/XcbKeySender.h"
#include "platform/x11/XcbWindowSystem.h"
#include "shell/AppContext.h"
#include "shell/PrefsEnvironment.h"
#include "shell/ProgramDataFolder.h"
#include "shell/StartupPlan.h"
#include "shell/qt/CollectionFileCommandsQt.h"
#include "shell/qt/FormAutomationHost.h"
#include "shell/qt/FormVelmora.h"
#include "shell/qt/StallProbe.h"

using namespace velmora;

namespace {

// SIGTERM, SIGINT and SIGHUP end the session: the handler only writes a byte, the event loop does the rest.
// SIGUSR1 restarts the measurement of the stall probe, when there is one.
int signalPipe[2] = {-1, -1};

void OnSignal(int signal) {
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] ssize_t written = write(signalPipe[1], &byte, 1);
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// A developer setting in milliseconds from the environment, or -1 when it is not a positive number.
long PositiveMilliseconds(const char* name) {
  const std::string value = Env(name);
  char* end = nullptr;
  const long parsed = value.empty() ? -1 : std::strtol(value.c_str(), &end, 10);
  return end != nullptr && *end == '\0' && parsed > 0 ? parsed : -1;
}

// Developer settings for tests of the whole program: VELMORA_AUTOSAVE_DELAY_MS shortens the five minutes
// a change waits before the automatic save, VELMORA_AUTOSAVE_TICK_MS the 10 seconds between its looks.
shell::qt::TAutoSaveTiming AutoSaveTiming() {
  shell::qt::TAutoSaveTiming timing;
  if (const long delay = PositiveMilliseconds("VELMORA_AUTOSAVE_DELAY_MS"); delay > 0)
    timing.Delay = std::chrono::milliseconds(delay);
  if (const long tick = PositiveMilliseconds("VELMORA_AUTOSAVE_TICK_MS"); tick > 0)
    timing.Interval = std::chrono::milliseconds(tick);
  return timing;
}

// How long a start for an automation client waits for the client's session before it ends (a client that
// only asked the manager, or introspected it); VELMORA_AUTOMATION_GRACE_MS shortens it for tests.
std::chrono::milliseconds UnusedAutomationStartGrace() {
  const long grace = PositiveMilliseconds("VELMORA_AUTOMATION_GRACE_MS");
  return std::chrono::milliseconds(grace > 0 ? grace : 30000);
}

std::string WorkingFolder() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string("/") : path.string();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Velmora");
  QApplication::setOrganizationName("Morvex");
  // The desktop's menu entry and icon theme name the program "velmora"; the built-in picture stands in
  // while the icon is not installed.
  QGuiApplication::setDesktopFileName("velmora");
  QApplication::setWindowIcon(QIcon::fromTheme("velmora", QIcon(":/velmora/pictures/velmora.svg")));
  // Closing the window hides it; the program ends through Shut Down or the end of the session.
  QApplication::setQuitOnLastWindowClosed(false);

  const shell::TProgramOptions options =
      shell::ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
  const std::vector<std::string> files = platform::ParseCommandLine(options.Arguments, WorkingFolder());

  // One program per user: a later start hands its files to the running one and ends.
  std::string problem;
  const std::string instanceFolder = platform::PrepareInstanceFolder(Env("XDG_RUNTIME_DIR"), problem);
  if (instanceFolder.empty()) {
    std::fprintf(stderr, "velmora: %s\n", problem.c_str());
    return 1;
  }
  platform::TQtInstanceTransport transport;
  platform::TSingleInstance instance(instanceFolder, transport);
  shell::qt::TFormVelmora* window = nullptr;
  std::vector<platform::TInstanceMessage> early;
  const platform::TInstanceStart start = instance.Start(
      shell::HandOverMessage(options, files),
      [&](const platform::TInstanceMessage& message) {
        if (window != nullptr)
          window->Shell().InstanceMessageReceived(message);
        else
          early.push_back(message);
      },
      [] { return QApplication::activeModalWidget() != nullptr; });
  const shell::TInstanceOutcome outcome = shell::DecideInstanceOutcome(start);
  if (!outcome.Notice.empty())
    std::fprintf(stderr, "velmora: %s\n", outcome.Notice.c_str());
  if (!outcome.Run)
    return outcome.ExitCode;

  // The services of this run, handed down through one context.
  platform::TQtClipboard clipboard;
  exchange::TClipboardExt clipboardObject(clipboard, reinterpret_cast<platform::TClipboardOwner>(&clipboard));
  platform::TFileHive hive(platform::DefaultHivePath());
  hive.Load();
  platform::TQtDesktopServices desktop;
  platform::TXcbGlobalHotkeys hotkeys;
  platform::TXcbWindowSystem windows;
  platform::TXcbKeySender keys;
  model::TSystemClock clock;
  shell::TXdgPrefsEnvironment environment;
  environment.SetFontCheck(
      [](const std::string& family) { return QFontDatabase::hasFamily(QString::fromStdString(family)); });
  shell::TAppContext context({clipboardObject, hive, desktop, hotkeys, clock, environment, windows, keys});
  context.LoadPrefs();
  // Editor controls made anywhere copy and paste through the program's one clipboard object.
  editor::qt::TQvCustomEditorControl::SetDefaultClipboard(&context.EditorClipboard());

  platform::TQtTrayIcon tray;
  shell::qt::TFormVelmora form(
      context, tray,
      shell::FindProgramDataFolder(commands::RunningProgramFolder(), platform::ProcessEnvironment(),
                                   VELMORA_BUILD_DATA_DIR));
  window = &form;
  shell::qt::TCollectionFileCommandsQt fileCommands(form, context, AutoSaveTiming());
  QObject::connect(&form, &shell::qt::TFormVelmora::readyToQuit, &application, &QApplication::quit);

  // Other programs and velmora-cli drive the program through the automation service on the session bus;
  // without a bus the program runs all the same. Started by the bus for a client (--automation), it ends
  // after the last client let go while no window is shown.
  shell::qt::TFormAutomationHost automationHost(form, fileCommands.Commands(), context, options.Automation);
  automation::TAutomationServer automation(automationHost);
  // A window an automation client connected takes pasted clips as events instead of keys.
  automation::TAutomationPasteClients pasteClients(automation);
  form.SetPasteClients(&pasteClients);
  form.Shell().SetAutomationShutdown([&automation] { return automation.NotifyShutdown(); });
  automation::dbus::TVelmoraBus automationBus(automation, QDBusConnection::sessionBus());
  if (QString busProblem; !automationBus.Start(&busProblem))
    std::fprintf(stderr, "velmora: other programs cannot script Velmora: %s\n", qPrintable(busProblem));
  clipboard.SetChangeHandler([&form] { form.ClipboardChanged(); });

  // The hotkeys are registered when the window applies the preferences.
  hotkeys.SetPressHandler([&form](int id) {
    if (id == commands::hotkey::Capture)
      form.CaptureHotkey();
    else
      form.HotkeyPressed(id);
  });

  // For tests and benchmarks: VELMORA_STALL_PROBE names a file that receives how long the event loop was
  // blocked at most (see StallProbe.h).
  std::unique_ptr<shell::qt::TStallProbe> stallProbe;
  if (const std::string path = Env("VELMORA_STALL_PROBE"); !path.empty())
    stallProbe = std::make_unique<shell::qt::TStallProbe>(path);

  // Termination signals and the session manager end the program in order, through the event loop.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &form, [&form, &stallProbe] {
      char byte = 0;
      [[maybe_unused]] ssize_t got = read(signalPipe[0], &byte, 1);
      if (byte == SIGUSR1) {
        if (stallProbe)
          stallProbe->Reset();
        return;
      }
      form.ShutDown();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
      sigaction(signal, &action, nullptr);
    if (stallProbe)
      sigaction(SIGUSR1, &action, nullptr);
  }
  QObject::connect(&application, &QGuiApplication::commitDataRequest, &form,
                   [&form](QSessionManager& manager) {
                     if (!form.Shell().SessionEnding())
                       manager.cancel();
                   });

  form.Start(options.StartHidden(), files, options.Automation);
  for (const platform::TInstanceMessage& message : early)
    form.Shell().InstanceMessageReceived(message);
  if (!hive.LoadProblem().empty())
    form.ShowMessages({hive.LoadProblem()});

  // Counted from the end of the start-up, which may take a while on a loaded machine.
  if (options.Automation)
    QTimer::singleShot(UnusedAutomationStartGrace(), &form, [&automation] { automation.CheckUnusedStart(); });

  const int result = QApplication::exec();
  editor::qt::TQvCustomEditorControl::SetDefaultClipboard(nullptr);
  return result;
}

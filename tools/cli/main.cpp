// velmora-cli: prints, builds and checks Velmora collection files, and reads, copies and watches the
// clipboard, from the command line.
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "AutomationCommands.h"
#include "ClipboardCommands.h"
#include "Commands.h"
#include "DesktopCommands.h"
#include "InputCommands.h"

namespace {

// Printed to standard output for --help and to standard error, after the problem line, when the
// arguments are wrong or no command is given.
constexpr char kUsage[] =
    "Usage: velmora-cli COMMAND ARGUMENTS\n"
    "Prints, builds and checks Velmora collection files (.vmc).\n"
    "\n"
    "  dump FILE.vmc             print the collection as JSON\n"
    "  build OUT.vmc [IN.json]   write a collection from JSON read from IN.json or standard input\n"
    "  check FILE.vmc            exit 0 if the file can be read; otherwise print why and exit 1\n"
    "  clipboard read|copy|watch read, copy or watch the X11 clipboard (clipboard --help for more)\n"
    "  instance [NAME...]        run as the single instance, or hand NAME... to the running one\n"
    "  tray probe                show the tray icon; exit 3 when the desktop has no tray\n"
    "  shell SUBCOMMAND ...      special folders, auto-start entry, trash, open URL, resolve names\n"
    "  hotkey listen SHORTCUT... register global hotkeys and print each press\n"
    "  keys paste|chord|type|held send Ctrl+V, a chord or a typed text to the focused window\n"
    "  window active|describe|watch|activate  the active window, its changes, bringing one to the front\n"
    "  history|collection|clip|show|hide|velpaste|veltype  script the running program (COMMAND --help)\n"
    "  --help                    show this text\n"
    "\n"
    "Exit codes: 0 success, 1 a file could not be read or written, 2 bad JSON or bad arguments,\n"
    "3 no running instance answered (instance), no tray (tray probe) or Velmora is not running "
    "(scripting).\n";

// Returns the bad-input exit code so that each caller can return Usage(...) directly.
int Usage(std::string_view problem) {
  std::cerr << "velmora-cli: " << problem << "\n\n" << kUsage;
  return velmora::cli::kExitBadInput;
}

// Dispatches on argv[1]. The three file commands check their operand count here. Every other
// command gets the full argc and argv and parses its own arguments from argv[2] on.
int Run(int argc, char** argv) {
  using namespace velmora::cli;
  // With no command at all the usage goes to standard error with the bad-input code. An explicit
  // --help goes to standard output and succeeds.
  if (argc < 2) {
    std::cerr << kUsage;
    return kExitBadInput;
  }
  const std::string_view command = argv[1];
  // Counts the arguments after the command. For "velmora-cli build out.vmc in.json", argc is 4 and
  // operands is 2.
  const int operands = argc - 2;
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsage;
    return kExitOk;
  }
  if (command == "dump") {
    if (operands != 1)
      return Usage("dump takes one collection file");
    return RunDump(argv[2]);
  }
  if (command == "build") {
    if (operands < 1 || operands > 2)
      return Usage("build takes an output file and, optionally, a JSON file");
    // With two operands argv[3] names the JSON file. With one, nullopt is passed, and the usage
    // says standard input is then read.
    return RunBuild(argv[2], operands == 2 ? std::optional<std::string>(argv[3]) : std::nullopt);
  }
  if (command == "check") {
    if (operands != 1)
      return Usage("check takes one collection file");
    return RunCheck(argv[2]);
  }
  if (command == "clipboard")
    return RunClipboard(argc, argv);
  if (command == "instance")
    return RunInstance(argc, argv);
  if (command == "tray")
    return RunTray(argc, argv);
  if (command == "shell")
    return RunShell(argc, argv);
  if (command == "hotkey")
    return RunHotkey(argc, argv);
  if (command == "keys")
    return RunKeys(argc, argv);
  if (command == "window")
    return RunWindow(argc, argv);
  // The scripting commands are tested only after every fixed command name, so a fixed name is
  // always dispatched to its own handler first.
  if (IsAutomationCommand(argv[1]))
    return RunAutomation(argc, argv);
  return Usage("unknown command \"" + std::string(command) + "\"");
}

}  // namespace

int main(int argc, char** argv) {
  // Exceptions from any command end here with a message and the general failure code instead of
  // terminating the process.
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    // Nothing the commands expect gets here; still end with a message rather than an abort.
    std::cerr << "velmora-cli: " << error.what() << '\n';
    return velmora::cli::kExitFailure;
  }
}

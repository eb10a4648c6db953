// hotkey, keys and window: a QCoreApplication over the xcb backends; the decisions are the platform core's.
#include "InputCommands.h"

#include <QCoreApplication>
#include <QTimer>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"
#include "model/Errors.h"
#include "platform/ShortCut.h"
#include "platform/SimulatedKeys.h"
#include "platform/x11/XcbGlobalHotkeys.h"
#include "platform/x11/XcbKeySender.h"
#include "platform/x11/XcbWindowSystem.h"

namespace velmora::cli {

namespace {

constexpr char kInputUsage[] =
    "Usage:\n"
    "  velmora-cli hotkey listen SHORTCUT... [--count N] [--serve-ms N]\n"
    "      register each SHORTCUT (\"Ctrl+Alt+V\", or a code such as 49238 or 0xC056) as hotkey 1, 2, ...;\n"
    "      print \"registered ID TEXT\" or \"failed ID TEXT: REASON\" (then exit 1), and \"pressed ID "
    "TEXT\"\n"
    "      per press; end after N presses or N ms\n"
    "  velmora-cli keys paste [--shift-insert] [--window ID]   send Ctrl+V (or Shift+Insert)\n"
    "  velmora-cli keys chord SHORTCUT [--window ID]           send a key chord such as Ctrl+Shift+Home\n"
    "  velmora-cli keys type TEXT [--window ID] [--settle-ms N]\n"
    "      type a UTF-8 text; line breaks as Enter, characters the keymap lacks on lent keys, given back\n"
    "      N ms (default 1000) after the typing\n"
    "  velmora-cli keys held                                   print the modifier keys held now\n"
    "      --window ID brings window ID to the front first; otherwise the keys go to the focused window.\n"
    "      Modifier keys the user holds are released for the keys and pressed again afterwards.\n"
    "  velmora-cli window active                               the active window as JSON; exit 1 if none\n"
    "  velmora-cli window describe ID                          a window as JSON; exit 1 if it does not "
    "exist\n"
    "  velmora-cli window watch [--count N] [--serve-ms N]     a JSON line per change of the active window\n"
    "  velmora-cli window activate ID [--timeout-ms N]         bring a window to the front and confirm it\n"
    "Window ids are numbers, decimal or 0x-prefixed hex.\n";

int Usage(std::string_view problem) {
  std::cerr << "velmora-cli: " << problem << "\n\n" << kInputUsage;
  return kExitBadInput;
}

int Fail(std::string_view problem) {
  std::cerr << "velmora-cli: " << problem << '\n';
  return kExitFailure;
}

// A non-negative number, decimal or with a 0x prefix hexadecimal.
template <typename TNumber>
bool ParseNumber(std::string_view text, TNumber& value) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 0;
}

std::optional<platform::TShortCut> ParseShortCut(std::string_view text) {
  uint32_t code = 0;
  if (ParseNumber(text, code))
    return code <= 0xFFFF ? std::optional<platform::TShortCut>(static_cast<platform::TShortCut>(code))
                          : std::nullopt;
  return platform::TextToShortCut(text);
}

std::string WindowIdText(platform::TWindowId window) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", window);
  return text;
}

nlohmann::json WindowJson(const std::optional<platform::TWindowInfo>& window) {
  if (!window)
    return {{"id", nullptr}};
  // Titles and classes come from other programs: bytes that are not UTF-8 are replaced, never fatal.
  const auto text = [](const std::string& bytes) {
    return nlohmann::json(bytes).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  nlohmann::json json = {{"id", WindowIdText(window->Id)},
                         {"class", nlohmann::json::parse(text(window->Class))},
                         {"title", nlohmann::json::parse(text(window->Title))},
                         {"pid", window->ProcessId}};
  json["types"] = nlohmann::json::array();
  for (const std::string& type : window->Types)
    json["types"].push_back(nlohmann::json::parse(text(type)));
  return json;
}

// Options shared by the listening commands: stop after a count of events or a time.
struct TServeOptions {
  int Count = -1;
  int ServeMs = -1;
};

// Parses --count and --serve-ms from Argv[First...]; the other arguments go to Operands. Empty on success.
std::string ParseServeOptions(int argc, char** argv, int first, TServeOptions& options,
                              std::vector<std::string>& operands) {
  for (int i = first; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--count" || argument == "--serve-ms") {
      int& value = argument == "--count" ? options.Count : options.ServeMs;
      if (++i >= argc || !ParseNumber(std::string_view(argv[i]), value))
        return std::string(argument) + " needs a number";
    } else {
      operands.emplace_back(argument);
    }
  }
  return {};
}

void QuitAfter(const TServeOptions& options, QCoreApplication& app) {
  if (options.ServeMs >= 0)
    QTimer::singleShot(options.ServeMs, &app, [] { QCoreApplication::quit(); });
}

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

}  // namespace

int RunHotkey(int argc, char** argv) {
  if (argc < 3 || std::string_view(argv[2]) != "listen")
    return Usage("hotkey needs the subcommand listen");
  TServeOptions options;
  std::vector<std::string> operands;
  if (std::string problem = ParseServeOptions(argc, argv, 3, options, operands); !problem.empty())
    return Usage(problem);
  if (operands.empty())
    return Usage("hotkey listen needs at least one shortcut");
  std::vector<platform::TShortCut> shortCuts;
  for (const std::string& operand : operands) {
    const auto shortCut = ParseShortCut(operand);
    if (!shortCut)
      return Usage("\"" + operand + "\" is no shortcut");
    shortCuts.push_back(*shortCut);
  }
  if (!HasDisplay())
    return Fail("hotkeys need an X11 display (DISPLAY is not set)");

  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QCoreApplication app(qtArgc, qtArgv);
  platform::TXcbGlobalHotkeys hotkeys;
  if (!hotkeys.Connected())
    return Fail("cannot connect to the X display");
  int presses = 0;
  hotkeys.SetPressHandler([&](int id) {
    std::cout << "pressed " << id << ' ' << platform::ShortCutToText(shortCuts[static_cast<size_t>(id - 1)])
              << std::endl;
    if (options.Count >= 0 && ++presses >= options.Count)
      QCoreApplication::quit();
  });
  for (size_t i = 0; i < shortCuts.size(); ++i) {
    const int id = static_cast<int>(i + 1);
    const platform::THotkeyRegistration result = hotkeys.Register(id, shortCuts[i]);
    if (!result.Registered) {
      std::cout << "failed " << id << ' ' << platform::ShortCutToText(shortCuts[i]) << ": " << result.Problem
                << std::endl;
      return kExitFailure;
    }
    std::cout << "registered " << id << ' ' << platform::ShortCutToText(shortCuts[i]) << std::endl;
  }
  if (options.Count == 0)
    return kExitOk;
  QuitAfter(options, app);
  return app.exec();
}

int RunKeys(int argc, char** argv) {
  if (argc < 3)
    return Usage("keys needs a subcommand");
  const std::string_view subcommand = argv[2];
  std::optional<platform::TWindowId> window;
  int settleMs = 1000;
  bool shiftInsert = false;
  std::vector<std::string> operands;
  for (int i = 3; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--window") {
      platform::TWindowId id = 0;
      if (++i >= argc || !ParseNumber(std::string_view(argv[i]), id))
        return Usage("--window needs a window id");
      window = id;
    } else if (argument == "--settle-ms") {
      if (++i >= argc || !ParseNumber(std::string_view(argv[i]), settleMs))
        return Usage("--settle-ms needs a number");
    } else if (argument == "--shift-insert" && subcommand == "paste") {
      shiftInsert = true;
    } else {
      operands.emplace_back(argument);
    }
  }
  const size_t wantedOperands = subcommand == "type" || subcommand == "chord" ? 1 : 0;
  if (subcommand != "paste" && subcommand != "type" && subcommand != "chord" && subcommand != "held")
    return Usage("unknown keys subcommand \"" + std::string(subcommand) + "\"");
  if (operands.size() != wantedOperands)
    return Usage("keys " + std::string(subcommand) +
                 (wantedOperands ? " takes one operand" : " takes no operand"));
  std::optional<platform::TShortCut> chord;
  if (subcommand == "chord" && (!(chord = ParseShortCut(operands[0])) || platform::ShortCutKey(*chord) == 0))
    return Usage("\"" + operands[0] + "\" is no key chord");
  if (!HasDisplay())
    return Fail("sending keys needs an X11 display (DISPLAY is not set)");

  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QCoreApplication app(qtArgc, qtArgv);
  platform::TXcbKeySender sender{std::chrono::milliseconds(settleMs)};
  if (!sender.Connected())
    return Fail(sender.Problem());
  try {
    if (subcommand == "held") {
      const platform::TModifierSet held = sender.HeldModifiers();
      std::cout << "held " << static_cast<int>(held) << std::endl;
      return kExitOk;
    }
    if (window) {
      platform::TXcbWindowSystem windows;
      if (!windows.Activate(*window, std::chrono::milliseconds(2000)))
        return Fail("window " + WindowIdText(*window) + " could not be brought to the front");
    }
    platform::TSimulatedKeys keys(sender);
    if (subcommand == "paste") {
      shiftInsert ? keys.PasteWithShiftInsert() : keys.PasteWithCtrlV();
      std::cout << (shiftInsert ? "sent Shift+Ins" : "sent Ctrl+V") << std::endl;
    } else if (subcommand == "chord") {
      keys.SendShortCut(*chord);
      std::cout << "sent " << platform::ShortCutToText(*chord) << std::endl;
    } else {
      const size_t skipped = keys.TypeText(operands[0]);
      std::cout << "typed" << (skipped ? ", " + std::to_string(skipped) + " characters skipped" : "")
                << std::endl;
    }
  } catch (const EVelmoraError& error) {
    return Fail(error.what());
  }
  return kExitOk;
}

int RunWindow(int argc, char** argv) {
  if (argc < 3)
    return Usage("window needs a subcommand");
  const std::string_view subcommand = argv[2];
  TServeOptions options;
  int timeoutMs = 2000;
  std::vector<std::string> operands;
  std::vector<std::string> rest;
  if (std::string problem = ParseServeOptions(argc, argv, 3, options, rest); !problem.empty())
    return Usage(problem);
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == "--timeout-ms") {
      if (++i >= rest.size() || !ParseNumber(std::string_view(rest[i]), timeoutMs))
        return Usage("--timeout-ms needs a number");
    } else {
      operands.push_back(rest[i]);
    }
  }
  const bool needsId = subcommand == "activate" || subcommand == "describe";
  if (subcommand != "active" && subcommand != "watch" && !needsId)
    return Usage("unknown window subcommand \"" + std::string(subcommand) + "\"");
  platform::TWindowId id = 0;
  if (operands.size() != (needsId ? 1u : 0u) || (needsId && !ParseNumber(std::string_view(operands[0]), id)))
    return Usage(needsId ? "window " + std::string(subcommand) + " needs one window id"
                         : "window " + std::string(subcommand) + " takes no operand");
  if (!HasDisplay())
    return Fail("windows need an X11 display (DISPLAY is not set)");

  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QCoreApplication app(qtArgc, qtArgv);
  platform::TXcbWindowSystem windows;
  if (!windows.Connected())
    return Fail("cannot connect to the X display");
  if (subcommand == "active") {
    const auto active = windows.ActiveWindow();
    std::cout << WindowJson(active).dump() << std::endl;
    return active ? kExitOk : kExitFailure;
  }
  if (subcommand == "describe") {
    const auto window = windows.Describe(id);
    if (!window)
      return Fail("window " + WindowIdText(id) + " does not exist");
    std::cout << WindowJson(window).dump() << std::endl;
    return kExitOk;
  }
  if (subcommand == "activate") {
    if (!windows.Activate(id, std::chrono::milliseconds(timeoutMs)))
      return Fail("window " + WindowIdText(id) + " could not be brought to the front");
    std::cout << "activated " << WindowIdText(id) << std::endl;
    return kExitOk;
  }
  int changes = 0;
  windows.SetActiveWindowHandler([&](platform::TWindowId active) {
    std::cout << WindowJson(active ? windows.Describe(active) : std::nullopt).dump() << std::endl;
    if (options.Count >= 0 && ++changes >= options.Count)
      QCoreApplication::quit();
  });
  QTimer::singleShot(0, &app, [] { std::cerr << "velmora-cli: watching the active window" << std::endl; });
  if (options.Count == 0)
    return kExitOk;
  QuitAfter(options, app);
  return app.exec();
}

}  // namespace velmora::cli

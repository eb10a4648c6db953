// How the program comes up: its command-line options, and whether it shows its windows or stays in the
// notification area.
#pragma once

#include <string>
#include <vector>

#include "platform/SingleInstance.h"
#include "shell/ShellState.h"

namespace velmora::shell {

inline constexpr char kMinimizedOption[] = "--minimized";
inline constexpr char kAutomationOption[] = "--automation";

struct TProgramOptions {
  bool Minimized = false;  // --minimized: start hidden, as the autostart entry does
  // --automation: started by the session bus for an automation client (the service file's Exec line).
  // The program starts hidden and ends after the last client let go (see TAutomationServer::Release).
  bool Automation = false;
  std::vector<std::string> Arguments;  // everything else, for ParseCommandLine

  bool StartHidden() const { return Minimized || Automation; }
};

// Arguments are the program's arguments without the program name.
TProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments);

// What this process hands to a running instance: its files to open; else, started for an automation
// client, only that it came (nothing is shown); else "bring to front".
platform::TInstanceMessage HandOverMessage(const TProgramOptions& options, std::vector<std::string> files);

// What the process does after the single-instance rule decided its role.
struct TInstanceOutcome {
  bool Run = true;     // go on as the running instance
  int ExitCode = 0;    // when not running
  std::string Notice;  // for standard error: why the process ends, or a problem it runs on with
};
TInstanceOutcome DecideInstanceOutcome(const platform::TInstanceStart& start);

struct TStartupPlan {
  // Run the first activation (load the ClipHistory, join the clipboard, reopen pages) before any window
  // is shown, instead of at the main window's first showing.
  bool ActivateBeforeShowing = false;
  bool ApplyTowerMode = false;  // create the Tower window and apply the window mode
  bool ShowMain = false;
  bool ShowTower = false;
  bool FocusMain = false;
  bool operator==(const TStartupPlan&) const = default;
};

// StartHidden: started minimised (or to serve an automation client). Without a tray host a hidden start
// would leave no way back to the program, so the windows are shown instead; not for an automation client,
// which shows the program when it wants to (a later start by the user brings it to the front too).
TStartupPlan PlanStartup(bool startHidden, const TWindowMode& mode, bool trayAvailable,
                         bool startedForAutomation = false);

}  // namespace velmora::shell

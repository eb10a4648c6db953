// The scripting subcommands of velmora-cli: they drive the running program through its automation
// interface on the session bus (the ClipHistory, collections, single clips, showing and hiding, the paste
// modes). Each makes one session and releases it before it ends.
#pragma once

namespace velmora::cli {

// True for the commands RunAutomation serves: history, collection, clip, show, hide, velpaste, veltype.
bool IsAutomationCommand(const char* command);

// Argv[1] is the command. Exit codes: 0 success, 1 the program refused or failed (its message is printed),
// 2 bad arguments, 3 the program is not running (nothing serves com.morvex.Velmora on the session bus).
int RunAutomation(int argc, char** argv);

}  // namespace velmora::cli

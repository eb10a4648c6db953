// The desktop subcommands of velmora-cli: the single-instance handshake, the tray probe and the shell
// services, each on the real backends.
#pragma once

namespace velmora::cli {

// Exit code of "instance" when no running instance answered although one holds the lock, and of
// "tray probe" when the desktop has no tray.
inline constexpr int kExitUnavailable = 3;

// "instance [--exit-after N] [--modal] [NAME...]"; Argv[1] is "instance".
int RunInstance(int argc, char** argv);
// "tray probe [--wait-ms N]".
int RunTray(int argc, char** argv);
// "shell folders|autostart|trash|open|resolve ...".
int RunShell(int argc, char** argv);

}  // namespace velmora::cli

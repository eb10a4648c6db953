// The input subcommands of velmora-cli: global hotkeys, keys sent to other applications and the windows of
// other applications, each on the X11 backends, for scripts and the end-to-end tests.
#pragma once

namespace velmora::cli {

// "hotkey listen SHORTCUT... [--count N] [--serve-ms N]"; Argv[1] is "hotkey".
int RunHotkey(int argc, char** argv);
// "keys paste|type|chord|held ..."; Argv[1] is "keys".
int RunKeys(int argc, char** argv);
// "window active|watch|activate|describe ..."; Argv[1] is "window".
int RunWindow(int argc, char** argv);

}  // namespace velmora::cli

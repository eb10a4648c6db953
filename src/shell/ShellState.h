// The main window's state in the settings hive that the shell decides on: the page order of the last run
// (`Tabs`) and which windows were in use (`UseMain`, `UseTower`).
#pragma once

#include <string>
#include <vector>

#include "platform/Hive.h"

namespace velmora::shell {

inline constexpr char kStateKeyPath[] = "Software\\Morvex\\Velmora\\State";
inline constexpr char kGettingStartedFileName[] = "Getting Started.vmc";

struct TWindowMode {
  bool UseMain = true;
  bool UseTower = false;
  bool operator==(const TWindowMode&) const = default;
};

// A list kept as one string value: entries one per line (CR LF between them when written; CR LF or LF
// read), empty lines dropped.
std::vector<std::string> SplitStateLines(const std::string& text);
std::string JoinStateLines(const std::vector<std::string>& lines);

// The page identifiers to restore: with AutoReopen, the stored `Tabs` lines (CR LF or LF separated,
// empty lines dropped), or when there are none the first-start order: Clipboard, ClipHistory, the Getting
// Started collection in ProgramDataFolder, All Collections, Recycle Bin. Without AutoReopen: none. A key
// or value that cannot be read counts as missing.
std::vector<std::string> LoadTabList(platform::THive& hive, bool autoReopen,
                                     const std::string& programDataFolder);
// Writes `Tabs` (one identifier per line, CR LF between them) with AutoReopen, else deletes it. Does not
// flush the hive.
void SaveTabList(platform::THive& hive, const std::vector<std::string>& tabs, bool autoReopen);

// `UseMain` and `UseTower` from the State key, read without creating it. A missing key or value gives the
// main window alone; both stored as off gives the main window too.
TWindowMode ReadWindowMode(platform::THive& hive);
void SaveWindowMode(platform::THive& hive, const TWindowMode& mode);

}  // namespace velmora::shell

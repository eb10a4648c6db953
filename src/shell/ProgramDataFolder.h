// Where the data that ships with the program (the Getting Started collection) is: VELMORA_DATA_DIR when set,
// else "share/velmora" above the program's "bin" folder when it holds the collection (an installed program),
// else the data folder of the build tree the program was built in.
#pragma once

#include <string>

#include "platform/Environment.h"

namespace velmora::shell {

// ProgramFolder is the folder of the running binary; BuildDataFolder the build tree's data folder.
std::string FindProgramDataFolder(const std::string& programFolder, const platform::TEnvironment& environment,
                                  const std::string& buildDataFolder);

}  // namespace velmora::shell

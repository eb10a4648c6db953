// Where the help pages are and how a browser is pointed at one. The pages ship beside the program: in a
// "help" folder next to the binary (the build tree) or in "share/velmora/help" above its "bin" folder
// (an installed program); VELMORA_HELP_DIR names another folder, for a packager or a test.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/HelpTopics.h"
#include "platform/Environment.h"

namespace velmora::commands {

// The folders looked in, in order, for a program in ProgramFolder.
std::vector<std::string> HelpFolderCandidates(const std::string& programFolder,
                                              const platform::TEnvironment& environment);
// The first candidate that holds the table of contents; none when no candidate does.
std::optional<std::string> FindHelpFolder(const std::string& programFolder,
                                          const platform::TEnvironment& environment);
// The folder of the running program (from /proc/self/exe); empty when it cannot be read.
std::string RunningProgramFolder();

// The file of Topic in Folder.
std::string HelpPagePath(const std::string& folder, const THelpTopic& topic);
// "file://" and the page's path, percent-encoded, with "#" and the anchor when it has one.
std::string HelpPageUrl(const std::string& folder, const THelpTopic& topic);

}  // namespace velmora::commands

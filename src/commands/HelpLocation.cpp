/*
 * Lists the folders where the help pages may be, picks the first that holds the contents page, and
 * turns a topic into a file path and a file URL.
 */
#include "commands/HelpLocation.h"

#include <filesystem>
#include <system_error>

#include "platform/DesktopServices.h"

namespace velmora::commands {

namespace fs = std::filesystem;

std::vector<std::string> HelpFolderCandidates(const std::string& programFolder,
                                              const platform::TEnvironment& environment) {
  std::vector<std::string> folders;
  // An unset or empty VELMORA_HELP_DIR adds nothing; a set one is tried first.
  if (const std::optional<std::string> named = environment("VELMORA_HELP_DIR"); named && !named->empty())
    folders.push_back(*named);
  // Without a program folder, only the environment's folder can be a candidate.
  if (!programFolder.empty()) {
    const fs::path program(programFolder);
    folders.push_back((program / "help").string());
    // For a program in /usr/bin this gives /usr/share/velmora/help.
    folders.push_back((program.parent_path() / "share" / "velmora" / "help").string());
  }
  return folders;
}

std::optional<std::string> FindHelpFolder(const std::string& programFolder,
                                          const platform::TEnvironment& environment) {
  const std::optional<THelpTopic> contents = FindHelpTopic(kHelpContents);
  for (const std::string& folder : HelpFolderCandidates(programFolder, environment)) {
    std::error_code error;
    if (fs::is_regular_file(HelpPagePath(folder, *contents), error))
      return folder;
  }
  return std::nullopt;
}

std::string RunningProgramFolder() {
  std::error_code error;
  // Reads the link target of /proc/self/exe; on any error an empty string is returned.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

std::string HelpPagePath(const std::string& folder, const THelpTopic& topic) {
  return (fs::path(folder) / topic.Page).string();
}

std::string HelpPageUrl(const std::string& folder, const THelpTopic& topic) {
  std::error_code error;
  fs::path path = fs::absolute(fs::path(HelpPagePath(folder, topic)), error);
  // If the absolute path cannot be made, the path is used as it stands.
  if (error)
    path = HelpPagePath(folder, topic);
  std::string url = "file://" + platform::PercentEncode(path.lexically_normal().string(), "/");
  if (!topic.Anchor.empty())
    url += "#" + std::string(topic.Anchor);
  return url;
}

}  // namespace velmora::commands

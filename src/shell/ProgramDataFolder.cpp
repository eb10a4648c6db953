#include "shell/ProgramDataFolder.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "shell/ShellState.h"

namespace velmora::shell {

namespace fs = std::filesystem;

std::string FindProgramDataFolder(const std::string& programFolder, const platform::TEnvironment& environment,
                                  const std::string& buildDataFolder) {
  // A folder named by the user or a packager wins even when it lacks the file: the choice was theirs.
  if (const std::optional<std::string> named = environment("VELMORA_DATA_DIR"); named && !named->empty())
    return *named;
  if (!programFolder.empty()) {
    const fs::path installed = fs::path(programFolder).parent_path() / "share" / "velmora";
    std::error_code error;
    if (fs::is_regular_file(installed / kGettingStartedFileName, error))
      return installed.string();
  }
  return buildDataFolder;
}

}  // namespace velmora::shell

// Finding the shipped data for a program run from the build tree, installed, or pointed elsewhere.
#include "shell/ProgramDataFolder.h"

#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "shell/ShellState.h"

namespace velmora::shell {
namespace {

TEST(ProgramDataFolder, TheVariableThenTheInstalledShareFolderThenTheBuildTree) {
  testing::TScratchFolder folder;
  const std::string installedBin = folder.PathOf("usr/bin");
  folder.WriteFile(std::string("usr/share/velmora/") + kGettingStartedFileName, "collection");
  const std::string buildData = folder.PathOf("build/data");
  const platform::TEnvironment none = platform::FixedEnvironment({});

  EXPECT_EQ(FindProgramDataFolder(installedBin, none, buildData), folder.PathOf("usr/share/velmora"));
  // A build tree's binary has no share folder above it.
  EXPECT_EQ(FindProgramDataFolder(folder.PathOf("build/src/app"), none, buildData), buildData);
  // An unknown program folder (no /proc) falls back to the build tree too.
  EXPECT_EQ(FindProgramDataFolder("", none, buildData), buildData);
  // The variable wins, even over an installed copy; an empty one counts as unset.
  EXPECT_EQ(FindProgramDataFolder(installedBin,
                                  platform::FixedEnvironment({{"VELMORA_DATA_DIR", "/opt/data"}}), buildData),
            "/opt/data");
  EXPECT_EQ(
      FindProgramDataFolder(installedBin, platform::FixedEnvironment({{"VELMORA_DATA_DIR", ""}}), buildData),
      folder.PathOf("usr/share/velmora"));
}

}  // namespace
}  // namespace velmora::shell

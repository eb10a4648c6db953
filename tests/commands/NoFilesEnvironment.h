// Settings environments for command tests.
#pragma once

#include <string>

#include "shell/PrefsEnvironment.h"

namespace velmora::commands::testing {

// A machine with every font, no auto-start entry and nothing on disk.
class TNoFilesEnvironment final : public shell::TPrefsEnvironment {
 public:
  std::string DocumentsFolder() const override { return "/nonexistent"; }
  std::string AutoStartEntryPath() const override { return "/nonexistent/velmora.desktop"; }
  bool FileExists(const std::string&) const override { return false; }
  int ScreenPixelsPerInch() const override { return 96; }
  bool FontInstalled(const std::string&) const override { return true; }
};

}  // namespace velmora::commands::testing

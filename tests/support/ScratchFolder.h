// A private folder for a test's files, removed with everything in it at the end, and environment
// variables set for the length of a scope.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

namespace velmora::testing {

class TScratchFolder {
 public:
  TScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("cannot create a scratch folder");
    FFolder = pattern;
  }
  ~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;  // the folder is removed once
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  std::string PathOf(const std::string& name) const { return (FFolder / name).string(); }
  const std::filesystem::path& Folder() const { return FFolder; }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path FFolder;
};

// Sets (or with no value, removes) one environment variable and restores it when the scope ends.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const std::optional<std::string>& value) : FName(name) {
    if (const char* old = std::getenv(name))
      FSaved = old;
    Set(value);
  }
  ~TScopedEnv() { Set(FSaved); }
  TScopedEnv(const TScopedEnv&) = delete;  // restores once
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value)
      ::setenv(FName.c_str(), value->c_str(), 1);
    else
      ::unsetenv(FName.c_str());
  }

  std::string FName;
  std::optional<std::string> FSaved;
};

}  // namespace velmora::testing

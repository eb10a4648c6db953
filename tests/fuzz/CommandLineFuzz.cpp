// The program's command line, in a scratch folder that holds a few files, a folder, a symbolic link and a
// desktop link whose text comes from the input. The input is that link's text, two NUL bytes, then the
// arguments separated by NUL bytes (an argument itself cannot hold one). Every file found is an absolute,
// tidy path without NUL bytes, sorted without duplicates.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/CommandLine.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

std::string gFolder;

void WriteFile(const fs::path& path, std::string_view text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool IsTidyAbsolute(const std::string& path) {
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
    return false;
  for (const auto& part : fs::path(path).relative_path())
    if (part == "." || part == "..")
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/velmora-fuzz-cmdline-XXXXXX";
  gFolder = ::mkdtemp(pattern);
  fs::create_directories(fs::path(gFolder) / "sub dir");
  WriteFile(fs::path(gFolder) / "notes.txt", "a");
  WriteFile(fs::path(gFolder) / "Notes B.vmc", "b");
  WriteFile(fs::path(gFolder) / ".hidden", "c");
  WriteFile(fs::path(gFolder) / "sub dir" / "deep.txt", "d");
  fs::create_symlink("notes.txt", fs::path(gFolder) / "alias");
  std::atexit([] { fs::remove_all(gFolder); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  const size_t split = bytes.find(std::string_view("\0\0", 2));
  WriteFile(fs::path(gFolder) / "link.desktop", bytes.substr(0, split));
  std::vector<std::string> arguments;
  if (split != std::string_view::npos) {
    std::string_view rest = bytes.substr(split + 2);
    while (!rest.empty()) {
      const size_t end = rest.find('\0');
      arguments.emplace_back(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
  }
  std::vector<std::string> files = platform::ParseCommandLine(arguments, gFolder);
  for (const std::string& file : files)
    fuzz::Check(IsTidyAbsolute(file), "every file is an absolute, tidy path without NUL bytes");
  std::vector<std::string> sorted = files;
  platform::SortFileList(sorted);
  fuzz::Check(sorted == files, "the files are sorted without duplicates");
  return 0;
}

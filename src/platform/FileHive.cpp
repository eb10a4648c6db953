#include "platform/FileHive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/AtomicFile.h"
#include "model/Errors.h"
#include "platform/HiveText.h"
#include "platform/XdgFolders.h"

namespace velmora::platform {

namespace {

// At most this many damaged line numbers are named in the message.
constexpr size_t kNamedLines = 5;
// Names tried for keeping a damaged file aside before giving up.
constexpr int kAsideNames = 100;

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

// Reads the whole file into Text; an error message when it cannot, or when it is larger than the bound.
// A missing file reads as empty.
std::string ReadBounded(const std::string& path, std::string& text, bool& exists) {
  exists = false;
  // Without O_NONBLOCK a named pipe in the file's place would block the start until someone writes to it.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    if (errno == ENOENT)
      return {};
    exists = true;
    return std::string("Cannot read the settings file ") + Quoted(path) + ". " + std::strerror(errno) + ".";
  }
  exists = true;
  struct stat info {};
  std::string problem;
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = "The settings file " + Quoted(path) + " is not a regular file.";
  } else if (static_cast<uint64_t>(info.st_size) > kMaxHiveFileBytes) {
    problem = "The settings file " + Quoted(path) + " is larger than " +
              std::to_string(kMaxHiveFileBytes / (1024 * 1024)) + " MB and was not read.";
  } else {
    // The size may change while reading; one byte more than the bound tells that it grew too large.
    text.resize(static_cast<size_t>(info.st_size) + 1);
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t count = ::read(descriptor, text.data() + done, text.size() - done);
      if (count < 0 && errno == EINTR)
        continue;
      if (count < 0) {
        problem =
            std::string("Cannot read the settings file ") + Quoted(path) + ". " + std::strerror(errno) + ".";
        break;
      }
      if (count == 0)
        break;
      done += static_cast<size_t>(count);
      if (done == text.size() && text.size() <= kMaxHiveFileBytes)
        text.resize(std::min(text.size() * 2, kMaxHiveFileBytes + 1));
    }
    text.resize(done);
    if (problem.empty() && done > kMaxHiveFileBytes)
      problem = "The settings file " + Quoted(path) + " is larger than " +
                std::to_string(kMaxHiveFileBytes / (1024 * 1024)) + " MB and was not read.";
  }
  ::close(descriptor);
  return problem;
}

bool IsBlankText(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::string DefaultHivePath() {
  return ConfigHome() + "/Morvex/Velmora.reg";
}

void TFileHive::Load() {
  Clear();
  FLoadProblem.clear();
  FKeepAside = false;
  std::string text;
  bool exists = false;
  const std::string problem = ReadBounded(FPath, text, exists);
  const std::string aside = " It is kept as " + Quoted(FPath + ".bad") + " when the settings are next saved.";
  if (!problem.empty()) {
    FLoadProblem = problem + aside;
    FKeepAside = true;
  } else if (exists && !IsBlankText(text)) {
    const THiveParseResult result = ParseHiveText(text, *this);
    if (!result.Recognised) {
      Clear();
      FLoadProblem =
          "The settings file " + Quoted(FPath) + " is not a settings file and was not read." + aside;
      FKeepAside = true;
    } else if (!result.DamagedLines.empty()) {
      const size_t count = result.DamagedLines.size();
      std::string lines;
      for (size_t i = 0; i < std::min(count, kNamedLines); ++i)
        lines += (i == 0 ? "" : ", ") + std::to_string(result.DamagedLines[i]);
      if (count > kNamedLines)
        lines += ", ...";
      FLoadProblem = (count == 1 ? "A damaged line" : std::to_string(count) + " damaged lines") +
                     " of the settings file " + Quoted(FPath) + " could not be read and " +
                     (count == 1 ? "was" : "were") + " skipped (line" + (count == 1 ? " " : "s ") + lines +
                     "); the other settings were loaded." + aside;
      FKeepAside = true;
    }
  }
  SetModified(false);
}

void TFileHive::KeepAside() {
  for (int attempt = 1; attempt <= kAsideNames; ++attempt) {
    const std::string aside = FPath + ".bad" + (attempt == 1 ? "" : "." + std::to_string(attempt));
    // A hard link keeps the old file in place until the new one replaces it.
    if (::link(FPath.c_str(), aside.c_str()) == 0)
      return;
    if (errno == EEXIST)
      continue;
    if (errno == ENOENT)
      return;  // the file is gone; nothing is left to keep
    struct stat info {};
    if (::lstat(aside.c_str(), &info) != 0 && ::rename(FPath.c_str(), aside.c_str()) == 0)
      return;  // a file system without hard links
    break;
  }
  throw EVelmoraError("The settings were not saved: the unreadable settings file " + Quoted(FPath) +
                      " could not be kept aside. " + std::strerror(errno) + ".");
}

void TFileHive::Flush() {
  if (!Modified())
    return;
  if (!MakeFolderOf(FPath))
    throw EVelmoraError("Cannot create the settings folder " +
                        Quoted(FPath.substr(0, FPath.find_last_of('/'))) + ". " + std::strerror(errno) + ".");
  if (FKeepAside) {
    KeepAside();
    FKeepAside = false;
  }
  const std::string text = FormatHiveText(*this);
  // The file is private even when an older one was made readable by others; a replaced file keeps its mode.
  ::chmod(FPath.c_str(), 0600);
  model::WriteFileAtomically(FPath,
                             [&](model::TStreamWriter& writer) { writer.Write(text.data(), text.size()); });
  SetModified(false);
}

}  // namespace velmora::platform

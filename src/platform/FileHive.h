// The settings hive kept in one text file in registry-export syntax (see HiveText.h).
#pragma once

#include <string>

#include "platform/HiveStore.h"

namespace velmora::platform {

// ConfigHome() + "/Morvex/Velmora.reg".
std::string DefaultHivePath();

// Loads the whole file once and writes it whole, atomically and private to the user (0600), on Flush.
// A file that did not load whole is never overwritten: the first write after such a load keeps the old
// file beside the new one as Path + ".bad" (or ".bad.2", ".bad.3"... when that name is taken).
class TFileHive final : public THiveStore {
 public:
  explicit TFileHive(std::string path) : FPath(std::move(path)) {}

  // Reads the file; a missing file is an empty hive. Never raises: what went wrong is in LoadProblem.
  void Load();
  // One message for the user about the last Load: damaged lines skipped, or a file that could not be
  // used at all; empty when the file loaded whole or did not exist.
  const std::string& LoadProblem() const { return FLoadProblem; }

  // Writes the file when something changed; raises EVelmoraError when it cannot be written.
  void Flush() override;

  const std::string& Path() const { return FPath; }

 private:
  void KeepAside();

  std::string FPath;
  std::string FLoadProblem;
  bool FKeepAside = false;  // the file on disk holds data that did not load
};

}  // namespace velmora::platform

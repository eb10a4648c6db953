// Replacing a file only once its new content is completely on disk.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/CollectionStream.h"
#include "model/FileSource.h"

namespace velmora::model {

// What tells one file from another, also after a rename gave it another name: its file system, inode,
// size and last write. A save replaces the file (a new inode); another program's write changes its time
// or size.
struct TFileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  int64_t Size = 0;
  int64_t ModifiedNanoseconds = 0;
  bool operator==(const TFileIdentity&) const = default;
};

// The identity of the file at Path, links followed; nullopt when there is none.
std::optional<TFileIdentity> IdentityOfFile(const std::string& path);

// Writes through a temporary file in the target's folder, then renames it over the target. A new file is
// private to the user (0600); a replaced one keeps its permissions. On any failure the target is left as
// it was and the temporary file is removed; a failed write raises "Stream write error", a file that cannot
// be created "Cannot create file ...".
// BeforeReplace, when given, is called with the identity of the complete new file (on the disk, under its
// temporary name) just before it replaces the target: the file at Path has that identity afterwards
// exactly when the replacement happened. An exception from it abandons the write.
void WriteFileAtomically(const std::string& path, const std::function<void(TStreamWriter&)>& produce,
                         const std::function<void(const TFileIdentity&)>& beforeReplace = nullptr);

// Removes the temporary files that writes of Path (links followed) left behind when the process was killed
// in the middle: regular files of this user named as WriteFileAtomically names them. Only for files no other
// process writes at the same time; returns how many were removed, and fails silently (nothing else to do).
int RemoveLeftoverTemporaryFiles(const std::string& path);

}  // namespace velmora::model

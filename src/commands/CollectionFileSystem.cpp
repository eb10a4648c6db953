/*
 * Implements the collection file system on the real disk. Exists and Stamp both call stat and
 * accept only regular files. Saving and writing a copy go through the collection's own writers,
 * Remove unlinks the file, and MoveToTrash hands the path to the desktop services.
 */
#include "commands/CollectionFileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/AtomicFile.h"
#include "model/Errors.h"

namespace velmora::commands {

bool TDiskCollectionFileSystem::Exists(const std::string& path) const {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A directory or other non-regular file counts as no file, as in Exists. The time is in
// nanoseconds: 5 s and 250 ns give 5000000250.
std::optional<TFileStamp> TDiskCollectionFileSystem::Stamp(const std::string& path) const {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  return TFileStamp{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                    static_cast<int64_t>(info.st_size),
                    static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

void TDiskCollectionFileSystem::Save(model::TClipFile& collection, const std::string& path) {
  collection.SaveToFile(path);
}

void TDiskCollectionFileSystem::WriteCopy(const model::TClipFile& collection, const std::string& path) {
  model::WriteFileAtomically(
      path, [&collection](model::TStreamWriter& writer) { collection.SaveToStream(writer); });
}

void TDiskCollectionFileSystem::Remove(const std::string& path) {
  // The message gives the path and the system's reason for the failure.
  if (::unlink(path.c_str()) != 0)
    throw EVelmoraError("Cannot delete file \"" + path + "\". " + std::strerror(errno) + ".");
}

void TDiskCollectionFileSystem::MoveToTrash(const std::string& path) {
  FDesktop.MoveToTrash(path);
}

}  // namespace velmora::commands

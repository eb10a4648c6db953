// What the collection file commands need of the file system, where each failure matters to the user:
// saving a collection (disk full, a read-only folder), writing a copy, deleting a file, moving one to the
// trash, and the stamp that tells whether another program changed a file since it was read or written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/ClipFile.h"
#include "platform/DesktopServices.h"

namespace velmora::commands {

// Which file is at a path and which version of it.
using TFileStamp = model::TFileIdentity;

class TCollectionFileSystem {
 public:
  TCollectionFileSystem() = default;
  virtual ~TCollectionFileSystem() = default;
  TCollectionFileSystem(const TCollectionFileSystem&) = delete;  // held by reference by the commands
  TCollectionFileSystem& operator=(const TCollectionFileSystem&) = delete;

  // A regular file is at Path.
  virtual bool Exists(const std::string& path) const = 0;
  // The stamp of the file at Path; nullopt when there is none.
  virtual std::optional<TFileStamp> Stamp(const std::string& path) const = 0;
  // Writes Collection to Path atomically and binds it to that file (FileName, Modified cleared). Raises
  // EVelmoraError with the reason; the collection and the old file then stay as they were.
  virtual void Save(model::TClipFile& collection, const std::string& path) = 0;
  // Writes a copy of Collection to Path atomically; the collection stays bound to its own file.
  virtual void WriteCopy(const model::TClipFile& collection, const std::string& path) = 0;
  // Deletes the file for good. Raises EVelmoraError with the reason.
  virtual void Remove(const std::string& path) = 0;
  // Moves the file to the desktop's trash. Raises EVelmoraError; the file then stays where it was.
  virtual void MoveToTrash(const std::string& path) = 0;
};

// The real file system; the trash is the desktop's (freedesktop trash).
class TDiskCollectionFileSystem final : public TCollectionFileSystem {
 public:
  // Desktop must outlive this object.
  explicit TDiskCollectionFileSystem(platform::TDesktopServices& desktop) : FDesktop(desktop) {}

  bool Exists(const std::string& path) const override;
  std::optional<TFileStamp> Stamp(const std::string& path) const override;
  void Save(model::TClipFile& collection, const std::string& path) override;
  void WriteCopy(const model::TClipFile& collection, const std::string& path) override;
  void Remove(const std::string& path) override;
  void MoveToTrash(const std::string& path) override;

 private:
  platform::TDesktopServices& FDesktop;
};

}  // namespace velmora::commands

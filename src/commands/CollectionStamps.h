// Which version of its file each open collection was read from or last written as, so that a save does
// not silently overwrite what another program wrote into the file meanwhile; and which of those foreign
// versions the user was already told about or chose to leave alone.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "commands/CollectionFileSystem.h"
#include "model/ClipFile.h"

namespace velmora::commands {

class TCollectionStamps {
 public:
  // Collection was just read from or written to its file, whose stamp is now Stamp (none: no file).
  void Record(const model::TClipFile& collection, std::optional<TFileStamp> stamp);
  void Forget(const model::TClipFile& collection);

  // The stamp of the version that another program wrote since Collection was read or written: the file's
  // stamp now when it differs from the recorded one. Nullopt when nothing is recorded, the file is gone
  // (a save writes it anew) or it is unchanged.
  std::optional<TFileStamp> ForeignVersion(const model::TClipFile& collection,
                                           const TCollectionFileSystem& files) const;

  // The automatic save asked about (or, with nobody at hand, told of) this foreign version already.
  bool Told(const model::TClipFile& collection, const TFileStamp& foreign) const;
  void SetTold(const model::TClipFile& collection, const TFileStamp& foreign);

 private:
  struct TEntry {
    std::optional<TFileStamp> Known;
    std::optional<TFileStamp> Told;
  };
  std::unordered_map<uint32_t, TEntry> FEntries;  // by the collection's item ID, which is never reused
};

}  // namespace velmora::commands

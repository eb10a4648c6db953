/*
 * Keeps two stamps for each collection ID: the last one read or written, and the foreign one
 * already reported. ForeignVersion compares the recorded stamp with the file's present one, and
 * Told and SetTold let the caller report each foreign version once.
 */
#include "commands/CollectionStamps.h"

namespace velmora::commands {

void TCollectionStamps::Record(const model::TClipFile& collection, std::optional<TFileStamp> stamp) {
  // Recording clears Told, so a later foreign version is reported anew.
  FEntries[collection.ID()] = TEntry{stamp, std::nullopt};
}

void TCollectionStamps::Forget(const model::TClipFile& collection) {
  FEntries.erase(collection.ID());
}

std::optional<TFileStamp> TCollectionStamps::ForeignVersion(const model::TClipFile& collection,
                                                            const TCollectionFileSystem& files) const {
  const auto entry = FEntries.find(collection.ID());
  // There is nothing to compare when there is no record, the record has no stamp, or the
  // collection has no file name.
  if (entry == FEntries.end() || !entry->second.Known || collection.FileName().empty())
    return std::nullopt;
  std::optional<TFileStamp> now = files.Stamp(collection.FileName());
  if (!now || *now == *entry->second.Known)
    return std::nullopt;
  return now;
}

bool TCollectionStamps::Told(const model::TClipFile& collection, const TFileStamp& foreign) const {
  const auto entry = FEntries.find(collection.ID());
  return entry != FEntries.end() && entry->second.Told == foreign;
}

void TCollectionStamps::SetTold(const model::TClipFile& collection, const TFileStamp& foreign) {
  // operator[] creates an entry with no Known stamp when none exists, so ForeignVersion still
  // answers nullopt for it.
  FEntries[collection.ID()].Told = foreign;
}

}  // namespace velmora::commands

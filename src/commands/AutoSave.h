// The automatic save, run every 10 seconds: a modified collection is written once its first unsaved
// change is more than five minutes old (on the monotonic clock). Each tick writes at most one file, tried
// in this order: the ClipHistory (unless it is purged at shutdown), the Recycle Bin (when it is kept), then
// the collection pages with a file from the last page to the first (with CollectionAutoSave).
//
// A file that cannot be written does not hold up the others: the tick goes on to the next candidate, and
// the failed one is tried again at the next tick. The user is told once per run of failures of the same
// file, not at every tick. A collection whose file another program changed is not written: the user is
// asked when at the program, else told once.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "commands/CollectionFileCommands.h"

namespace velmora::commands {

inline constexpr int kAutoSaveIntervalMs = 10000;

class TAutoSave {
 public:
  // Commands must outlive this object. Delay is five minutes but for tests of the whole program.
  explicit TAutoSave(TCollectionFileCommands& commands,
                     std::chrono::nanoseconds delay = model::kAutoSaveDelay)
      : FCommands(commands), FDelay(delay) {}

  // One tick of the timer. Never raises.
  void Tick();

 private:
  // Saved: written. Failed: not written now (an error, or a foreign version left alone), the next
  // candidate's turn. Asked: the user was asked about a foreign version; the tick ends there.
  enum class TOutcome { Saved, Failed, Asked };
  void SaveOne();
  // The ClipHistory or the Recycle Bin (Root), written by Save of the permanent collections, which keeps
  // the capture journal and a file that could not be read at start.
  TOutcome SavePermanent(model::TClipFile& root,
                         std::optional<shell::TSaveFailure> (shell::TPermanentCollections::*save)());
  // Overwrite: the user agreed to replace a version of the file another program wrote.
  TOutcome SaveCollection(model::TClipFile& collection, const std::string& caption, bool overwrite = false);
  // A collection whose file another program changed: asks when the user is there, else tells once.
  TOutcome HandleForeignVersion(model::TClipFile& collection, const std::string& caption,
                                const TFileStamp& foreign);
  void Failed(const model::TClipFile& collection, const std::string& message);
  void Succeeded(const model::TClipFile& collection) {
    FFailing.erase(collection.ID());
    FForeignNoticed.erase(collection.ID());
  }

  TCollectionFileCommands& FCommands;
  std::chrono::nanoseconds FDelay;
  std::unordered_set<uint32_t> FFailing;  // collections whose last automatic save failed, by item ID
  // Collections whose file another program changed, of which the user was told while away.
  std::unordered_set<uint32_t> FForeignNoticed;
  bool FTicking = false;  // a question of one tick is open: the next ticks wait
};

}  // namespace velmora::commands

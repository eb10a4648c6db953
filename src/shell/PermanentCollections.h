// The two collections every run has: the ClipHistory and the Recycle Bin, with their files, the capture
// journal, loading at start (a file that cannot be read is kept aside, never overwritten) and saving at
// shutdown.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ClipFile.h"
#include "shell/AppContext.h"
#include "shell/CaptureJournal.h"

namespace velmora::shell {

inline constexpr char kHistoryCollectionName[] = "ClipHistory";
inline constexpr char kRecycleCollectionName[] = "Recycle Bin";

// What loading one collection file found.
struct TCollectionLoad {
  bool Loaded = false;       // the whole file was read
  std::string SetAsidePath;  // the unreadable file now has this name
  // The file could not be read and could not be renamed either: it must not be saved over.
  bool MustNotOverwrite = false;
  std::string Message;  // for the user, once; empty when all went well or there was no file
};

// Loads the collection at Path into the empty Root. No file: nothing happens. A file that cannot be read
// leaves in Root what was read of it and is renamed aside; What names the collection in the message
// ("ClipHistory", "Recycle Bin").
TCollectionLoad LoadKeepingDamaged(model::TClipFile& root, const std::string& path, const std::string& what,
                                   const model::TClock& clock);

// Why a shutdown cannot go on: the user is told Message and the program keeps running.
struct TSaveFailure {
  std::string Message;
};

class TPermanentCollections {
 public:
  explicit TPermanentCollections(TAppContext& context);

  model::TClipFile& History() { return FHistory; }
  model::TClipFile& RecycleBin() { return FRecycleBin; }
  // The journal the capture writes to; null when the ClipHistory is not kept (HistoryPurge) or before
  // LoadAtStart.
  TCaptureJournal* Journal() { return FJournal.get(); }

  // At first activation: unless HistoryPurge, loads HistoryFile, replays the capture journal onto it and
  // keeps the journal open; with RecyclePurge 1 or 2 loads RecycleFile, and with 1 deletes for good what
  // was recycled more than RecyclePurgeDays ago. Returns the messages to show the user once.
  std::vector<std::string> LoadAtStart();
  // The two halves of LoadAtStart, so that the clipboard can be joined between them.
  std::vector<std::string> LoadHistory();
  std::vector<std::string> LoadRecycleBin();

  // At shutdown: writes the ClipHistory (unless HistoryPurge) and then empties the journal; writes the
  // Recycle Bin when RecyclePurge is 1 or 2. A failure with clips to lose stops the shutdown; one with an
  // empty collection is ignored.
  std::optional<TSaveFailure> SaveHistory();
  // After the Preferences changed HistoryFile or HistoryPurge, once the ClipHistory was written to the new
  // file: the journal of the old file is deleted and an empty one started beside the new file (none with
  // HistoryPurge). Returns a message for the user when the new journal cannot be made or a file had to be
  // kept aside.
  std::optional<std::string> HistoryFileChanged();
  std::optional<TSaveFailure> SaveRecycleBin();

 private:
  std::optional<TSaveFailure> Save(
      model::TClipFile& root, const std::string& path, const char* what,
      const std::function<void(const model::TFileIdentity&)>& beforeReplace = nullptr);
  void Load(model::TClipFile& root, const std::string& path, const char* what,
            std::vector<std::string>& messages);

  TAppContext& FContext;
  model::TClipFile FHistory;
  model::TClipFile FRecycleBin;
  std::unique_ptr<TCaptureJournal> FJournal;
  std::vector<std::string> FDoNotOverwrite;  // unreadable files that could not be kept aside
};

}  // namespace velmora::shell

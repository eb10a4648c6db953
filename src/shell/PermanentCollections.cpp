#include "shell/PermanentCollections.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>

#include "model/AtomicFile.h"
#include "model/FileSource.h"
#include "model/RecycledClip.h"
#include "platform/XdgFolders.h"
#include "shell/DamagedFile.h"

namespace velmora::shell {

namespace {

constexpr char kPreferencesHint[] = "Please select another file on the Files page in the Preferences";

// Something to load has the name: a symbolic link to nothing is no file yet, and saving creates its target.
bool PathExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 || errno != ENOENT;
}

}  // namespace

TCollectionLoad LoadKeepingDamaged(model::TClipFile& root, const std::string& path, const std::string& what,
                                   const model::TClock& clock) {
  TCollectionLoad load;
  if (!PathExists(path))
    return load;
  // A folder, a named pipe or a device in the file's place is not a damaged file: it is not read (a pipe
  // would block), not moved and not saved over.
  if (const std::string kind = model::NonFileKind(path); !kind.empty()) {
    load.MustNotOverwrite = true;
    load.Message = "The " + what + " file \"" + path + "\" is " + kind +
                   ", not a file. Velmora leaves it as it is and does not save the " + what + " there.\n" +
                   kPreferencesHint + ".";
    return load;
  }
  try {
    root.LoadFromFile(path);
    load.Loaded = true;
    return load;
  } catch (const std::exception& error) {
    load.Message = "The " + what + " file \"" + path + "\" could not be read: " + error.what();
  }
  // The reader links an item before reading its fields: a clip cut off inside its text holds nothing.
  if (model::TClipItem* last = root.LastChild(); last && last->IsClip() && last->AsClip()->IsEmpty())
    last->Delete();
  try {
    load.SetAsidePath = SetAsideDamagedFile(path, clock);
    load.Message += "\nIt was kept as \"" + load.SetAsidePath + "\"; the " + what +
                    " starts with what could be read of it.";
  } catch (const std::exception& error) {
    load.MustNotOverwrite = true;
    load.Message +=
        "\n" + std::string(error.what()) + "\nThe file is left as it is and will not be saved over.";
  }
  return load;
}

TPermanentCollections::TPermanentCollections(TAppContext& context) : FContext(context) {
  FHistory.SetName(kHistoryCollectionName);
  FRecycleBin.SetName(kRecycleCollectionName);
}

void TPermanentCollections::Load(model::TClipFile& root, const std::string& path, const char* what,
                                 std::vector<std::string>& messages) {
  const TCollectionLoad load = LoadKeepingDamaged(root, path, what, FContext.Clock());
  if (!load.Message.empty())
    messages.push_back(load.Message);
  if (load.MustNotOverwrite)
    FDoNotOverwrite.push_back(path);
}

std::vector<std::string> TPermanentCollections::LoadAtStart() {
  std::vector<std::string> messages = LoadHistory();
  for (std::string& message : LoadRecycleBin())
    messages.push_back(std::move(message));
  return messages;
}

std::vector<std::string> TPermanentCollections::LoadHistory() {
  std::vector<std::string> messages;
  const TVelmoraPrefs& prefs = FContext.Prefs();
  const std::string journalPath = prefs.HistoryFile + kJournalSuffix;
  // A save killed half-way leaves a temporary file of captured text beside the ClipHistory; only this
  // instance writes the file, so no other writer can own one.
  model::RemoveLeftoverTemporaryFiles(prefs.HistoryFile);
  if (prefs.HistoryPurge) {
    // The user keeps no ClipHistory between runs; a journal left from before holds captured text.
    ::unlink(journalPath.c_str());
    return messages;
  }
  Load(FHistory, prefs.HistoryFile, kHistoryCollectionName, messages);
  FJournal = std::make_unique<TCaptureJournal>(prefs.HistoryFile);
  const TJournalReplay replay = FJournal->Open(FHistory, prefs.ClipHistoryItemLimit, FContext.Clock());
  if (!replay.Problem.empty())
    messages.push_back(
        replay.Problem +
        "\nClips captured in this run are kept only in memory until the ClipHistory is saved.");
  if (!replay.SetAsidePath.empty())
    messages.push_back("The capture journal \"" + journalPath + "\" could not be read; it was kept as \"" +
                       replay.SetAsidePath + "\".");
  return messages;
}

std::vector<std::string> TPermanentCollections::LoadRecycleBin() {
  std::vector<std::string> messages;
  const TVelmoraPrefs& prefs = FContext.Prefs();
  model::RemoveLeftoverTemporaryFiles(prefs.RecycleFile);
  if (prefs.RecyclePurge != 1 && prefs.RecyclePurge != 2)
    return messages;  // purged when closing: nothing is kept between runs
  Load(FRecycleBin, prefs.RecycleFile, kRecycleCollectionName, messages);
  if (prefs.RecyclePurge == 1)
    model::PurgeRecycleBin(FRecycleBin, FContext.Clock().Today() - prefs.RecyclePurgeDays);
  FRecycleBin.SetNeedsRefresh(true);
  return messages;
}

std::optional<TSaveFailure> TPermanentCollections::Save(
    model::TClipFile& root, const std::string& path, const char* what,
    const std::function<void(const model::TFileIdentity&)>& beforeReplace) {
  std::string reason;
  if (std::find(FDoNotOverwrite.begin(), FDoNotOverwrite.end(), path) != FDoNotOverwrite.end()) {
    reason = "The file could not be read at start and is kept as it was.";
  } else {
    try {
      // The default place, the user's documents folder, may not exist yet on a new account.
      platform::MakeFolderOf(path);
      root.SaveToFile(path, beforeReplace);
      return std::nullopt;
    } catch (const std::exception& error) {
      reason = error.what();
    }
  }
  if (!root.HasClips())
    return std::nullopt;  // nothing would be lost
  return TSaveFailure{"Unable to save " + std::string(what) + " into file " + path + "\n" + kPreferencesHint +
                      "\n\n" + reason};
}

std::optional<TSaveFailure> TPermanentCollections::SaveHistory() {
  const TVelmoraPrefs& prefs = FContext.Prefs();
  if (prefs.HistoryPurge)
    return std::nullopt;
  // The journal learns which file holds its records before that file takes the ClipHistory's name, so a
  // crash before the journal is emptied does not bring those records back a second time.
  const bool ownJournal = FJournal && FJournal->Path() == prefs.HistoryFile + kJournalSuffix;
  std::optional<TSaveFailure> failure =
      Save(FHistory, prefs.HistoryFile, "ClipHistory", [&](const model::TFileIdentity& file) {
        if (!ownJournal)
          return;
        try {
          FJournal->RecordSaved(file);
        } catch (const std::exception&) {
          // The file is written all the same; a crash before the journal is emptied may repeat its clips.
        }
      });
  if (!failure && FJournal && FHistory.FileName() == prefs.HistoryFile) {
    try {
      FJournal->Clear();
    } catch (const std::exception&) {
      // The next start replays what the file already holds; the journal skips a repeat of the newest clip.
    }
  }
  return failure;
}

std::optional<std::string> TPermanentCollections::HistoryFileChanged() {
  const TVelmoraPrefs& prefs = FContext.Prefs();
  const std::string newPath = prefs.HistoryFile + kJournalSuffix;
  if (FJournal && !prefs.HistoryPurge && FJournal->Path() == newPath)
    return std::nullopt;
  if (FJournal) {
    const std::string oldPath = FJournal->Path();
    FJournal.reset();
    ::unlink(oldPath.c_str());  // its records are in the file the ClipHistory was just written to
  }
  if (prefs.HistoryPurge)
    return std::nullopt;
  auto journal = std::make_unique<TCaptureJournal>(prefs.HistoryFile);
  try {
    const std::string setAside = journal->OpenEmpty(FContext.Clock());
    FJournal = std::move(journal);
    if (!setAside.empty())
      return "An older capture journal \"" + newPath + "\" was kept as \"" + setAside + "\".";
  } catch (const std::exception& error) {
    return std::string(error.what()) +
           "\nClips captured from now on are kept only in memory until the ClipHistory is saved.";
  }
  return std::nullopt;
}

std::optional<TSaveFailure> TPermanentCollections::SaveRecycleBin() {
  const TVelmoraPrefs& prefs = FContext.Prefs();
  model::RemoveLeftoverTemporaryFiles(prefs.RecycleFile);
  if (prefs.RecyclePurge != 1 && prefs.RecyclePurge != 2)
    return std::nullopt;
  return Save(FRecycleBin, prefs.RecycleFile, "recycle bin");
}

}  // namespace velmora::shell

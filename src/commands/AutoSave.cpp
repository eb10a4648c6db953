#include "commands/AutoSave.h"

#include <exception>

#include "model/Errors.h"

namespace velmora::commands {

void TAutoSave::Tick() {
  if (FTicking)
    return;
  FTicking = true;
  try {
    SaveOne();
  } catch (const std::exception& error) {
    // Nothing of a tick may reach the event loop; what went wrong is said once more at the next failure.
    FCommands.Host().ShowNotice(error.what());
  }
  FTicking = false;
}

void TAutoSave::SaveOne() {
  const shell::TVelmoraPrefs& prefs = FCommands.Context().Prefs();
  shell::TPermanentCollections& permanent = FCommands.Shell().Collections();
  if (!prefs.HistoryPurge && permanent.History().NeedsAutoSave(FDelay) &&
      SavePermanent(permanent.History(), &shell::TPermanentCollections::SaveHistory) == TOutcome::Saved)
    return;
  if (prefs.RecyclePurge > 0 && permanent.RecycleBin().NeedsAutoSave(FDelay) &&
      SavePermanent(permanent.RecycleBin(), &shell::TPermanentCollections::SaveRecycleBin) == TOutcome::Saved)
    return;
  if (!prefs.CollectionAutoSave)
    return;
  const shell::TPageList& pages = FCommands.Shell().Pages();
  for (size_t index = pages.Count(); index-- > 0;) {
    const shell::TPage& page = pages.Page(index);
    if (page.Kind != shell::TPageKind::Collection || page.Collection->FileName().empty() ||
        !page.Collection->NeedsAutoSave(FDelay))
      continue;
    // A question may be asked, during which pages can come and go: the tick ends after this page.
    const std::string caption = page.Caption;
    if (SaveCollection(*page.Collection, caption) != TOutcome::Failed)
      return;
  }
}

TAutoSave::TOutcome TAutoSave::SavePermanent(
    model::TClipFile& root, std::optional<shell::TSaveFailure> (shell::TPermanentCollections::*save)()) {
  const std::optional<shell::TSaveFailure> failure = (FCommands.Shell().Collections().*save)();
  if (!root.Modified()) {
    Succeeded(root);
    return TOutcome::Saved;
  }
  // An empty collection that cannot be written loses nothing: it is tried again without a word.
  if (failure)
    Failed(root, failure->Message);
  return TOutcome::Failed;
}

TAutoSave::TOutcome TAutoSave::SaveCollection(model::TClipFile& collection, const std::string& caption,
                                              bool overwrite) {
  if (const std::optional<TFileStamp> foreign = FCommands.ForeignVersion(collection); foreign && !overwrite)
    return HandleForeignVersion(collection, caption, *foreign);
  try {
    FCommands.SaveToOwnFile(collection);
  } catch (const std::exception& error) {
    Failed(collection, "Velmora could not save the Velmora Collection \"" + caption + "\" into the file \"" +
                           collection.FileName() + "\". It stays modified and is tried again.\n\n" +
                           error.what());
    return TOutcome::Failed;
  }
  Succeeded(collection);
  return TOutcome::Saved;
}

TAutoSave::TOutcome TAutoSave::HandleForeignVersion(model::TClipFile& collection, const std::string& caption,
                                                    const TFileStamp& foreign) {
  TCollectionStamps& stamps = FCommands.Stamps();
  if (stamps.Told(collection, foreign))
    return TOutcome::Failed;  // left alone: the next candidate may be saved
  TFileCommandHost& host = FCommands.Host();
  if (!host.UserPresent()) {
    // Asked about later, when the user is back; told now, once.
    if (FForeignNoticed.insert(collection.ID()).second) {
      host.ShowNotice("Another program changed the file \"" + collection.FileName() +
                      "\". Velmora does not save the Velmora Collection \"" + caption +
                      "\" over it automatically and will ask you what to do.");
    }
    return TOutcome::Failed;
  }
  try {
    switch (FCommands.AskAboutForeignVersion(collection, caption, false)) {
      case TForeignVersionChoice::Overwrite:
        SaveCollection(collection, caption, true);
        return TOutcome::Asked;
      case TForeignVersionChoice::SavedAs:
        Succeeded(collection);
        return TOutcome::Asked;
      case TForeignVersionChoice::LeaveFile:
        break;
    }
  } catch (const EAbort&) {
    // The Save As dialog was cancelled: the file stays as it is.
  } catch (const std::exception& error) {
    host.ShowNotice(error.what());
  }
  // Not asked again about this version of the file; closing the page still asks.
  stamps.SetTold(collection, foreign);
  return TOutcome::Asked;
}

void TAutoSave::Failed(const model::TClipFile& collection, const std::string& message) {
  if (FFailing.insert(collection.ID()).second)
    FCommands.Host().ShowNotice(message);
}

}  // namespace velmora::commands

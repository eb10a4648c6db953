/*
 * Carries out the File commands on collection pages: new, open, reopen, save as, rename, close and
 * delete. Each command runs inside Run, which ends silently on EAbort and turns any other
 * exception into an error message; the commands that need a collection page go through
 * RunOnCollectionPage. CheckTarget refuses the ClipHistory and Recycle Bin files and files open on
 * other pages, and it is also the opener's guard. Each save into a collection's own file records
 * the file's stamp in FStamps, which RemovePage forgets. Closing asks QueryCloseCollection before
 * RemovePage, so a cancelled question leaves the page open.
 */
#include "commands/CollectionFileCommands.h"

#include "commands/CommandDispatcher.h"

#include <exception>
#include <memory>
#include <string_view>
#include <utility>

#include "commands/FileCommandMessages.h"
#include "components/MessengerLayout.h"
#include "model/Errors.h"
#include "shell/PageList.h"

namespace velmora::commands {

void TCollectionFileCommands::RegisterWith(TCommandDispatcher& dispatcher) {
  dispatcher.Register(TActionId::FileNew, [this] { New(); });
  dispatcher.Register(TActionId::FileOpen, [this] { Open(); });
  dispatcher.Register(TActionId::FileSave, [this] { SaveAs(); });
  dispatcher.Register(TActionId::FileRename, [this] { Rename(); });
  dispatcher.Register(TActionId::FileClose, [this] { Close(); });
  dispatcher.Register(TActionId::FileDelete, [this] { Delete(); });
}

void TCollectionFileCommands::Unregister(TCommandDispatcher& dispatcher) {
  // An empty handler for each file action replaces the handlers that capture this, so the
  // dispatcher stops calling into the object.
  for (const TActionId id : kCollectionFileActions)
    dispatcher.Register(id, {});
}

namespace {

constexpr char kUntitled[] = "Untitled";
constexpr char kOpenProblemsHeading[] = "These Velmora Collections could not be opened:";

// Each line goes under the heading on a line of its own; with no lines the heading stands alone.
std::string Joined(const char* heading, const std::vector<std::string>& lines) {
  std::string text = heading;
  for (const std::string& line : lines)
    text += "\n" + line;
  return text;
}

}  // namespace

std::string UniqueCaption(const shell::TPageList& pages, const std::string& base) {
  // Captions are compared exactly, as they stand.
  const auto inUse = [&pages](const std::string& caption) {
    for (size_t index = 0; index < pages.Count(); ++index)
      if (pages.Page(index).Caption == caption)
        return true;
    return false;
  };
  if (!inUse(base))
    return base;
  // Among Count() + 1 numbers from 2 one is free.
  for (size_t number = 2;; ++number) {
    std::string candidate = base + " (" + std::to_string(number) + ")";
    if (!inUse(candidate))
      return candidate;
  }
}

std::string WithCollectionExtension(const std::string& path) {
  constexpr std::string_view kExtension = ".vmc";
  const size_t slash = path.rfind('/');
  // The name is the text after the last slash; a path ending in a slash has an empty name and is
  // returned unchanged.
  const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  if (name.empty())
    return path;
  // The name must be longer than the extension: "notes.VMC" is kept as it is, "notes" becomes
  // "notes.vmc", and a name that is only ".vmc" becomes ".vmc.vmc".
  if (name.size() > kExtension.size()) {
    bool ends = true;
    for (size_t i = 0; i < kExtension.size(); ++i) {
      const char c = name[name.size() - kExtension.size() + i];
      // Only the ASCII capitals A to Z are lowered for the comparison.
      ends = ends && (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == kExtension[i];
    }
    if (ends)
      return path;
  }
  return path + std::string(kExtension);
}

TCollectionFileCommands::TCollectionFileCommands(shell::TAppContext& context, shell::TVelmoraShell& shell,
                                                 TCollectionFileSystem& files, TFileCommandHost& host)
    : FContext(context), FShell(shell), FFiles(files), FHost(host) {
  // Each file the shell opens is added to the reopen list.
  FShell.SetOnFileOpened([this](const std::string& name) { FReopen.List().Add(name); });
  // No collection is given: on opening only the reserved files are refused.
  FShell.Opener().SetOpenGuard([this](const std::string& name) { CheckTarget(name, nullptr); });
  // The stamp is taken right after loading, so a later change on disk can be told from this
  // version.
  FShell.Opener().SetOnLoaded([this](model::TClipFile& collection) {
    FStamps.Record(collection, FFiles.Stamp(collection.FileName()));
  });
}

template <typename TCommand>
void TCollectionFileCommands::Run(TCommand&& command) {
  try {
    command();
  } catch (const EAbort&) {
    // The user cancelled a question or a dialog: the command ends without a word.
  } catch (const std::exception& error) {
    // Any other failure becomes an error message, and the command ends there.
    ShowError(error.what());
  }
}

template <typename TCommand>
void TCollectionFileCommands::RunOnCollectionPage(TCommand&& command) {
  Run([this, &command] {
    const shell::TPage& page = FShell.Pages().ActivePage();
    if (page.Kind != shell::TPageKind::Collection)
      return;
    // The caption is copied: the page list may change while the command asks something.
    const std::string caption = page.Caption;
    // A collection page is taken to hold a collection.
    command(*page.Collection, caption);
  });
}

void TCollectionFileCommands::ShowError(const std::string& text) {
  FHost.ShowMessage(MsgError(text));
}

void TCollectionFileCommands::CheckTarget(const std::string& path, const model::TClipFile* collection) const {
  shell::TPermanentCollections& permanent = FShell.Collections();
  const shell::TVelmoraPrefs& prefs = FContext.Prefs();
  // The files the program itself writes at shutdown: a page on them would be overwritten by the next save
  // of the ClipHistory or the Recycle Bin, or overwrite them.
  const std::pair<std::string, const char*> reserved[] = {
      {prefs.HistoryFile, "ClipHistory"},
      {permanent.History().FileName(), "ClipHistory"},
      {prefs.RecycleFile, "Recycle Bin"},
      {permanent.RecycleBin().FileName(), "Recycle Bin"},
  };
  // Both the preference name and the name the permanent collection carries are checked, and an
  // empty name is skipped.
  for (const auto& [file, what] : reserved) {
    if (!file.empty() && shell::SameFile(file, path))
      throw EVelmoraError("\"" + path + "\" is the file of the " + what +
                          ". Velmora keeps it itself, so it cannot be used as an Velmora Collection.");
  }
  if (collection == nullptr)
    return;  // opening a file already open switches to its page
  const shell::TPageList& pages = FShell.Pages();
  for (size_t index = 0; index < pages.Count(); ++index) {
    const shell::TPage& page = pages.Page(index);
    // The collection itself is skipped, so saving into its own file passes; pages without a
    // collection or without a file name are skipped too.
    if (page.Collection && page.Collection.get() != collection && !page.Collection->FileName().empty() &&
        shell::SameFile(page.Collection->FileName(), path))
      throw EVelmoraError("\"" + path + "\" is open on the page \"" + page.Caption +
                          "\". Close that page first, or choose another name.");
  }
}

std::optional<size_t> TCollectionFileCommands::PageOf(const model::TClipFile& collection) const {
  const shell::TPageList& pages = FShell.Pages();
  for (size_t index = 0; index < pages.Count(); ++index)
    if (pages.Page(index).Collection.get() == &collection)
      return index;
  return std::nullopt;
}

model::TClipFile* TCollectionFileCommands::ActiveSaveableCollection() const {
  const shell::TPage& page = FShell.Pages().ActivePage();
  // The Recycle Bin and the other page kinds give null, which makes CanSaveAs false.
  switch (page.Kind) {
    case shell::TPageKind::Collection:
      return page.Collection.get();
    case shell::TPageKind::History:
      return &FShell.Collections().History();
    case shell::TPageKind::AllCollections:
      return FHost.AllCollectionsView();
    default:
      return nullptr;
  }
}

bool TCollectionFileCommands::CanSaveAs() const {
  return ActiveSaveableCollection() != nullptr;
}

bool TCollectionFileCommands::CanRenameCloseDelete() const {
  return FShell.Pages().ActivePage().Kind == shell::TPageKind::Collection;
}

void TCollectionFileCommands::New() {
  Run([this] {
    FHost.Restore();
    shell::TPageList& pages = FShell.Pages();
    std::string caption = UniqueCaption(pages, kUntitled);
    auto collection = std::make_unique<model::TClipFile>();
    collection->SetName(caption);
    // The new page goes right after the active page and becomes active.
    const size_t index = pages.ActiveIndex() + 1;
    pages.InsertCollection(index, std::move(collection), std::move(caption), "");
    pages.Activate(index);
  });
}

void TCollectionFileCommands::Open() {
  Run([this] {
    FHost.Restore();
    const std::vector<std::string> chosen = FHost.AskOpenFiles();
    if (chosen.empty())
      return;
    const shell::TOpenReport report =
        FShell.Opener().OpenCollections(chosen, FShell.Pages().ActiveIndex() + 1);
    if (!report.Problems.empty())
      ShowError(Joined(kOpenProblemsHeading, report.Problems));
  });
}

void TCollectionFileCommands::Reopen(int index) {
  Run([this, index] {
    FHost.Restore();
    const std::string name = FReopen.List().Item(index);
    // An empty name from the reopen list ends the command without a word.
    if (name.empty())
      return;
    // The question repeats while the user answers Retry; any other answer removes the name from
    // the reopen list.
    for (;;) {
      if (FFiles.Exists(name)) {
        FShell.Opener().OpenCollection(name, FShell.Pages().ActiveIndex() + 1, true);
        return;
      }
      if (FHost.ShowMessage(MsgReopen(name)) != components::mrRetry) {
        FReopen.List().Remove(name);
        return;
      }
    }
  });
}

void TCollectionFileCommands::MaintainOpen(const std::vector<std::string>& fileNames) {
  Run([this, &fileNames] {
    FHost.Restore();
    std::vector<std::string> problems;
    for (const std::string& name : fileNames) {
      // A file that no longer exists is skipped without a word. Other failures are gathered, so
      // that the remaining files still open.
      if (!FFiles.Exists(name))
        continue;
      try {
        FShell.Opener().OpenCollection(name, FShell.Pages().ActiveIndex() + 1, true);
      } catch (const std::exception& error) {
        problems.push_back(shell::OpenProblem(name, error.what()));
      }
    }
    if (!problems.empty())
      ShowError(Joined(kOpenProblemsHeading, problems));
  });
}

void TCollectionFileCommands::SaveAs() {
  Run([this] {
    if (model::TClipFile* collection = ActiveSaveableCollection())
      SaveCollectionAs(*collection);
  });
}

void TCollectionFileCommands::SaveCollectionAs(model::TClipFile& collection) {
  const std::optional<size_t> page = PageOf(collection);
  // Only a collection page is bound to the file it is saved as; the ClipHistory and the All Collections
  // view are written as copies, and the ClipHistory goes on being saved into its own file.
  const std::optional<std::string> chosen =
      FHost.AskSaveName(TSaveDialogKind::Save, page ? collection.FileName() : std::string());
  if (!chosen)
    throw EAbort();
  // For a copy no collection is passed, so only the reserved files are refused.
  CheckTarget(*chosen, page ? &collection : nullptr);
  // Worked out before saving, while FileName still holds the file the collection came from. The
  // tip is shown once per object, and only when a collection page is saved over its own file while
  // autosave is on.
  const bool showTip = !FSaveTipShown && FContext.Prefs().CollectionAutoSave && page &&
                       !collection.FileName().empty() && shell::SameFile(*chosen, collection.FileName());
  if (page) {
    FFiles.Save(collection, *chosen);
    FStamps.Record(collection, FFiles.Stamp(*chosen));
    SetPageCaption(collection, *chosen);
  } else {
    FFiles.WriteCopy(collection, *chosen);
  }
  // Copies are added to the reopen list as well.
  FReopen.List().Add(*chosen);
  if (showTip) {
    FHost.ShowMessage(MsgTip());
    FSaveTipShown = true;
  }
}

void TCollectionFileCommands::Rename() {
  RunOnCollectionPage([this](model::TClipFile& collection, const std::string&) {
    const std::optional<std::string> chosen =
        FHost.AskSaveName(TSaveDialogKind::Rename, collection.FileName());
    if (!chosen)
      return;
    CheckTarget(*chosen, &collection);
    const std::string old = collection.FileName();
    // A collection never saved has no old file, and choosing the same file is no move.
    const bool moves = !old.empty() && !shell::SameFile(old, *chosen);
    // A version another program wrote into the old file is not deleted with it.
    const bool keepOld = moves && ForeignVersion(collection).has_value();
    // The new file is complete before the old one goes: a failed write leaves the old file as it was.
    FFiles.Save(collection, *chosen);
    FStamps.Record(collection, FFiles.Stamp(*chosen));
    SetPageCaption(collection, *chosen);
    if (moves) {
      // The old name leaves the reopen list even when its file is kept.
      FReopen.List().Remove(old);
      if (keepOld) {
        ShowError("The Velmora Collection is now saved in \"" + *chosen + "\". Its old file \"" + old +
                  "\" was changed by another program and is kept.");
      } else {
        try {
          FFiles.Remove(old);
        } catch (const std::exception& error) {
          ShowError("The Velmora Collection is now saved in \"" + *chosen +
                    "\", but its old file could not be "
                    "deleted.\n\n" +
                    error.what());
        }
      }
    }
    // The chosen name joins the reopen list even when the file did not move.
    FReopen.List().Add(*chosen);
  });
}

void TCollectionFileCommands::Close() {
  RunOnCollectionPage([this](model::TClipFile& collection, const std::string& caption) {
    // A cancel throws EAbort out of here, so RemovePage is skipped and the page stays.
    QueryCloseCollection(collection, caption);
    RemovePage(collection);
  });
}

void TCollectionFileCommands::Delete() {
  RunOnCollectionPage([this](model::TClipFile& collection, const std::string& caption) {
    const std::string fileName = collection.FileName();
    // Any answer but Yes leaves both the page and the file alone.
    if (FHost.ShowMessage(MsgDelete(fileName)) != components::mrYes)
      return;
    // A collection never saved has no file, and its page is simply removed.
    if (!fileName.empty()) {
      try {
        FFiles.MoveToTrash(fileName);
      } catch (const std::exception& error) {
        ShowError("The Velmora Collection \"" + caption +
                  "\" stays open: its file could not be moved to the trash.\n\n" + error.what());
        // The page stays open, and the name stays in the reopen list.
        return;
      }
      FReopen.List().Remove(fileName);
    }
    RemovePage(collection);  // unsaved changes go with the file
  });
}

void TCollectionFileCommands::RemovePage(const model::TClipFile& collection) {
  // Found again by its collection: while a question was open, other pages may have come or gone.
  if (const std::optional<size_t> index = PageOf(collection)) {
    FStamps.Forget(collection);
    FShell.Pages().RemoveCollection(*index);
  }
}

void TCollectionFileCommands::SetPageCaption(const model::TClipFile& collection, const std::string& path) {
  if (const std::optional<size_t> index = PageOf(collection))
    FShell.Pages().SetCaption(*index, shell::CollectionCaption(path), path);
}

void TCollectionFileCommands::QueryCloseCollection(model::TClipFile& collection, const std::string& caption) {
  // An unmodified collection closes without a question.
  if (!collection.Modified())
    return;
  // With autosave on, a collection that has a file is saved without asking.
  if (FContext.Prefs().CollectionAutoSave && !collection.FileName().empty()) {
    SaveWithRetry(collection, caption);
    return;
  }
  FHost.Restore();
  switch (FHost.ShowMessage(MsgCanClose(caption))) {
    case components::mrYes:
      // Without a file name, Yes opens the Save As dialog; cancelling it throws EAbort and keeps
      // the page.
      if (!collection.FileName().empty())
        SaveWithRetry(collection, caption);
      else
        SaveCollectionAs(collection);
      return;
    case components::mrNo:
      return;  // the changes go with the page
    default:
      // A cancel, or the dialog closed in any other way, throws EAbort and keeps the page.
      throw EAbort();
  }
}

void TCollectionFileCommands::SaveWithRetry(model::TClipFile& collection, const std::string& caption) {
  // Once the user has agreed to overwrite, a retry after a failed write does not ask about the
  // foreign version again.
  bool overwriteAgreed = false;
  for (;;) {
    if (!overwriteAgreed && ForeignVersion(collection)) {
      // Save As or Leave ends here without writing the own file, and the close then goes on.
      if (AskAboutForeignVersion(collection, caption, true) != TForeignVersionChoice::Overwrite)
        return;
      overwriteAgreed = true;
    }
    try {
      SaveToOwnFile(collection);
      return;
    } catch (const std::exception& error) {
      FHost.Restore();
      // Retry writes again, Ok saves under another name and No closes without saving; any other
      // answer cancels the close.
      switch (FHost.ShowMessage(MsgErrClose(caption, collection.FileName(), error.what()))) {
        case components::mrRetry:
          continue;
        case components::mrOk:
          SaveCollectionAs(collection);
          return;
        case components::mrNo:
          return;
        default:
          throw EAbort();
      }
    }
  }
}

void TCollectionFileCommands::SaveToOwnFile(model::TClipFile& collection) {
  FFiles.Save(collection, collection.FileName());
  // The stamp is taken after the write, so it describes the file this program just wrote.
  FStamps.Record(collection, FFiles.Stamp(collection.FileName()));
}

TForeignVersionChoice TCollectionFileCommands::AskAboutForeignVersion(model::TClipFile& collection,
                                                                      const std::string& caption,
                                                                      bool closing) {
  FHost.Restore();
  switch (FHost.ShowMessage(MsgChangedOnDisk(caption, collection.FileName(), closing))) {
    case components::mrYes:
      return TForeignVersionChoice::Overwrite;
    case components::mrOk:
      SaveCollectionAs(collection);
      return TForeignVersionChoice::SavedAs;
    case components::mrNo:
      return TForeignVersionChoice::LeaveFile;
    default:
      // A cancel stops only a close; otherwise it counts as leaving the file alone.
      if (closing)
        throw EAbort();
      return TForeignVersionChoice::LeaveFile;
  }
}

}  // namespace velmora::commands

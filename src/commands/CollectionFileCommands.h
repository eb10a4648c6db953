// The commands on whole collections: New, Open, Reopen (one entry, or several from the Maintain List
// dialog), Save As, Rename / Move, Close and Delete, and the questions before a collection page goes
// away (QueryCloseCollection, SaveWithRetry). Each command runs to its end: a cancel stops it silently, an
// error is shown in the program's error box. The automatic save (TAutoSave) shares the file stamps and the
// question about a file another program changed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "commands/ActionId.h"
#include "commands/CollectionFileSystem.h"
#include "commands/CollectionStamps.h"
#include "commands/FileCommandHost.h"
#include "commands/ReopenList.h"
#include "model/ClipFile.h"
#include "shell/AppContext.h"
#include "shell/VelmoraShell.h"

namespace velmora::commands {

// The caption for a new page: Base when no page has exactly that caption, else Base followed by " (2)",
// " (3)", ... with the smallest number not in use.
std::string UniqueCaption(const shell::TPageList& pages, const std::string& base);

// A name typed into a save dialog while its collection filter is chosen, with ".vmc" added unless it ends
// so already (in any letter case): "My.Notes" gives "My.Notes.vmc".
std::string WithCollectionExtension(const std::string& path);

// What the user chose about a file that another program changed.
enum class TForeignVersionChoice { Overwrite, SavedAs, LeaveFile };

class TCommandDispatcher;

// The actions the collection file commands carry out.
inline constexpr std::array<TActionId, 6> kCollectionFileActions = {
    TActionId::FileNew,    TActionId::FileOpen,  TActionId::FileSave,
    TActionId::FileRename, TActionId::FileClose, TActionId::FileDelete};

class TCollectionFileCommands {
 public:
  // Everything must outlive the commands. Takes over the shell's opener hooks: the reopen list learns
  // every file opened, the ClipHistory and Recycle Bin files are refused as collection pages, and the
  // stamp of each file read is kept.
  TCollectionFileCommands(shell::TAppContext& context, shell::TVelmoraShell& shell,
                          TCollectionFileSystem& files, TFileCommandHost& host);

  // The commands. None of them raises: a cancel stops silently, errors are shown.
  // Makes these commands the handlers of their actions; Unregister takes them back (before this object
  // goes while the dispatcher stays).
  void RegisterWith(TCommandDispatcher& dispatcher);
  static void Unregister(TCommandDispatcher& dispatcher);

  void New();
  void Open();
  // The reopen list's entry at Index.
  void Reopen(int index);
  // The entries chosen in the Maintain List dialog: each existing file opens after the active page;
  // missing files are skipped.
  void MaintainOpen(const std::vector<std::string>& fileNames);
  void SaveAs();
  void Rename();
  void Close();
  void Delete();

  // Whether a command applies to the active page: Save As to collection pages, the ClipHistory and All
  // Collections; Rename, Close and Delete to collection pages.
  bool CanSaveAs() const;
  bool CanRenameCloseDelete() const;

  // Before a collection page goes away: saves it, or asks. Raises EAbort when the user cancels.
  void QueryCloseCollection(model::TClipFile& collection, const std::string& caption);
  // Saves Collection to its file, offering Retry, Save As, Don't Save and Cancel when that fails. Raises
  // EAbort when the user cancels.
  void SaveWithRetry(model::TClipFile& collection, const std::string& caption);
  // Save As for Collection (a collection page's, the ClipHistory or the All Collections view). Raises
  // EAbort when the user cancels the dialog, EVelmoraError when the file cannot be written.
  void SaveCollectionAs(model::TClipFile& collection);

  // Saves a collection page's collection to its own file and keeps the new stamp; raises EVelmoraError.
  void SaveToOwnFile(model::TClipFile& collection);
  // The version of Collection's file that another program wrote since Velmora read or wrote it, if any.
  std::optional<TFileStamp> ForeignVersion(const model::TClipFile& collection) const {
    return FStamps.ForeignVersion(collection, FFiles);
  }
  // Asks what to do about that version: overwrite it (the caller saves), save under another name (done
  // here), or leave the file alone. While Closing, Cancel Close raises EAbort; Save As raises as
  // SaveCollectionAs does.
  TForeignVersionChoice AskAboutForeignVersion(model::TClipFile& collection, const std::string& caption,
                                               bool closing);

  TReopenList& ReopenList() { return FReopen; }
  TCollectionStamps& Stamps() { return FStamps; }
  TCollectionFileSystem& Files() { return FFiles; }
  TFileCommandHost& Host() { return FHost; }
  shell::TVelmoraShell& Shell() { return FShell; }
  shell::TAppContext& Context() { return FContext; }
  bool SaveTipShown() const { return FSaveTipShown; }

 private:
  // Runs a command: a cancel ends it silently, an error is shown in the error box.
  template <typename TCommand>
  void Run(TCommand&& command);
  // Run for a command on the active collection page: Command(collection, caption); nothing on other pages.
  template <typename TCommand>
  void RunOnCollectionPage(TCommand&& command);
  // Raises EVelmoraError when Path must not become or be overwritten by the collection page of
  // Collection (null: a new page): the ClipHistory's or the Recycle Bin's file, or the file of another
  // open page.
  void CheckTarget(const std::string& path, const model::TClipFile* collection) const;
  std::optional<size_t> PageOf(const model::TClipFile& collection) const;
  // The active page's collection for Save As; nullptr when the page has none.
  model::TClipFile* ActiveSaveableCollection() const;
  // Closes the page of Collection (freeing it), or nothing when it has none any longer.
  void RemovePage(const model::TClipFile& collection);
  // Gives the page of Collection the caption and hint of the file at Path.
  void SetPageCaption(const model::TClipFile& collection, const std::string& path);
  void ShowError(const std::string& text);

  shell::TAppContext& FContext;
  shell::TVelmoraShell& FShell;
  TCollectionFileSystem& FFiles;
  TFileCommandHost& FHost;
  TReopenList FReopen;
  TCollectionStamps FStamps;
  bool FSaveTipShown = false;
};

}  // namespace velmora::commands

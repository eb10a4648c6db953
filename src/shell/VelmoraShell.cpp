/*
 * Drives the shell through start, file opening and shutdown. FirstActivation runs once: it loads
 * the ClipHistory and Recycle Bin, gives the capture its journal, joins the clipboard, reopens the
 * last run's tabs and opens queued files. Files that arrive from another instance before that are
 * kept in FPendingFiles. Later files, whether dropped or handed over, go in after the active page,
 * and each step's problems are shown as one batch of messages. On close, CloseRequested chooses to
 * hide, quit or keep running. SaveBeforeExit queries each collection page, saves the ClipHistory
 * and Recycle Bin, and then StoreSettings writes the state.
 */
#include "shell/VelmoraShell.h"

#include <algorithm>
#include <string_view>

#include <sys/stat.h>

#include <exception>
#include <utility>

#include "model/Errors.h"
#include "platform/CommandLine.h"

namespace velmora::shell {

namespace {

constexpr char kReopenProblemsHeading[] = "These Velmora Collections of the last run could not be reopened:";
constexpr char kOpenProblemsHeading[] = "These Velmora Collections could not be opened:";

// Builds one message per heading, with each problem on its own line; for example, two problems
// give "heading\nA\nB". An empty list adds nothing.
void AddProblems(std::vector<std::string>& messages, const char* heading,
                 const std::vector<std::string>& problems) {
  if (problems.empty())
    return;
  std::string text = heading;
  for (const std::string& problem : problems)
    text += "\n" + problem;
  messages.push_back(std::move(text));
}

// False for a missing path and for anything that is not a regular file, such as a directory.
bool IsExistingFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// The capture starts without a journal; FirstActivation supplies it.
TVelmoraShell::TVelmoraShell(TAppContext& context, TShellWindow& window, std::string programDataFolder)
    : FContext(context),
      FWindow(window),
      FProgramDataFolder(std::move(programDataFolder)),
      FCollections(context),
      FCapture(context.Clipboard(), context.Prefs(), FCollections.History(), nullptr),
      FOpener(FPages, [this](const std::string& name) {
        // The callback is checked at call time, so FOnFileOpened may be set after construction.
        if (FOnFileOpened)
          FOnFileOpened(name);
      }) {}

// Guarded by FActivated, so a second call does nothing.
void TVelmoraShell::FirstActivation(std::vector<std::string> commandLineFiles) {
  if (FActivated)
    return;
  FActivated = true;
  // The ClipHistory is complete (file and journal) before the first capture can arrive.
  std::vector<std::string> messages = FCollections.LoadHistory();
  FCapture.SetJournal(FCollections.Journal());
  // The capture's journal is in place before the clipboard is joined, so the first capture can
  // already be journalled.
  FWindow.JoinClipboard();
  for (std::string& message : FCollections.LoadRecycleBin())
    messages.push_back(std::move(message));

  if (const std::optional<size_t> history = FPages.FindKind(TPageKind::History))
    FPages.Activate(*history);
  const TVelmoraPrefs& prefs = FContext.Prefs();
  // When AutoReopen is off, this gives an empty list and nothing is reopened.
  FTabList = LoadTabList(FContext.Hive(), prefs.CollectionAutoReopen, FProgramDataFolder);
  if (prefs.CollectionAutoReopen)
    AddProblems(messages, kReopenProblemsHeading, FOpener.ReopenTabs(FTabList).Problems);

  // Files handed over by other instances before activation are opened along with the command-line
  // files.
  commandLineFiles.insert(commandLineFiles.end(), FPendingFiles.begin(), FPendingFiles.end());
  FPendingFiles.clear();
  OpenFilesAfterActivePage(std::move(commandLineFiles), messages);
  if (!messages.empty())
    FWindow.ShowMessages(messages);
}

// Sorts the files with SortFileList, then opens them from the slot after the active page; for
// example, with page 2 active they start at index 3.
void TVelmoraShell::OpenFilesAfterActivePage(std::vector<std::string> files,
                                             std::vector<std::string>& messages) {
  if (files.empty())
    return;
  platform::SortFileList(files);
  AddProblems(messages, kOpenProblemsHeading,
              FOpener.OpenCollections(files, FPages.ActiveIndex() + 1).Problems);
}

// Accepts only a non-empty drop in which every name ends in ".vmc", compared without ASCII case.
// "Notes.VMC" passes, ".vmc" alone fails, and one other file rejects the whole drop.
bool AcceptsDroppedFiles(const std::vector<std::string>& files) {
  const auto isCollection = [](const std::string& file) {
    constexpr std::string_view kExtension = ".vmc";
    if (file.size() <= kExtension.size())
      return false;
    for (size_t i = 0; i < kExtension.size(); ++i) {
      const char c = file[file.size() - kExtension.size() + i];
      if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != kExtension[i])
        return false;
    }
    return true;
  };
  return !files.empty() && std::all_of(files.begin(), files.end(), isCollection);
}

void TVelmoraShell::OpenDroppedFiles(std::vector<std::string> files) {
  std::vector<std::string> messages;
  OpenFilesAfterActivePage(std::move(files), messages);
  if (!messages.empty())
    FWindow.ShowMessages(messages);
}

// AutomationStart is ignored. OpenFiles is queued before activation, or opened and the window
// restored after it. Any other kind only restores the window.
void TVelmoraShell::InstanceMessageReceived(const platform::TInstanceMessage& message) {
  if (message.Kind == platform::TInstanceMessageKind::AutomationStart)
    return;  // the client reaches this program on the bus; nothing is shown for it
  if (message.Kind == platform::TInstanceMessageKind::OpenFiles) {
    if (!FActivated) {
      FPendingFiles.insert(FPendingFiles.end(), message.Files.begin(), message.Files.end());
      return;  // the first activation opens them and shows the window as the start-up decided
    }
    std::vector<std::string> messages;
    OpenFilesAfterActivePage(message.Files, messages);
    // The window is brought forward before any problem messages are shown.
    FWindow.Restore();
    if (!messages.empty())
      FWindow.ShowMessages(messages);
    return;
  }
  FWindow.Restore();
}

std::optional<std::string> TVelmoraShell::HistoryFileChanged() {
  // The capture has no journal while the ClipHistory changes file, and afterwards gets whatever
  // journal the collections now hold.
  FCapture.SetJournal(nullptr);
  std::optional<std::string> message = FCollections.HistoryFileChanged();
  FCapture.SetJournal(FCollections.Journal());
  return message;
}

TExitSave TVelmoraShell::SaveBeforeExit() {
  std::vector<std::string> tabs;
  try {
    // Non-collection pages are kept by component name. Collection pages are made active and
    // queried in turn, and kept only if their file exists afterwards, so a never-saved collection
    // drops out of the tab list.
    for (size_t index = 0; index < FPages.Count(); ++index) {
      const TPage& page = FPages.Page(index);
      if (page.Kind != TPageKind::Collection) {
        tabs.emplace_back(page.ComponentName());
        continue;
      }
      FPages.Activate(index);
      FWindow.QueryCloseCollection(*page.Collection, page.Caption);
      if (!page.Collection->FileName().empty() && IsExistingFile(page.Collection->FileName()))
        tabs.push_back(page.Collection->FileName());
    }
  } catch (const EAbort&) {
    return {TExitSave::TKind::Cancelled, {}};
  } catch (const std::exception& error) {
    return {TExitSave::TKind::Failed, error.what()};
  }
  FTabList = std::move(tabs);

  // A ClipHistory failure returns before the Recycle Bin is saved or any setting is stored.
  if (std::optional<TSaveFailure> failure = FCollections.SaveHistory())
    return {TExitSave::TKind::Failed, failure->Message};
  if (std::optional<TSaveFailure> failure = FCollections.SaveRecycleBin())
    return {TExitSave::TKind::Failed, failure->Message};
  // Leaves the clipboard only on a real shutdown.
  if (FShutdownRequested)
    FWindow.LeaveClipboard();
  StoreSettings();
  return {};
}

void TVelmoraShell::StoreSettings() {
  platform::THive& hive = FContext.Hive();
  // Each part on its own: a failure of one must not keep the others from being stored.
  const auto attempt = [](const std::function<void()>& store) {
    try {
      store();
    } catch (const std::exception&) {
    }
  };
  attempt([&] { SaveTabList(hive, FTabList, FContext.Prefs().CollectionAutoReopen); });
  attempt([&] { SaveWindowMode(hive, FWindow.CurrentWindowMode()); });
  attempt([&] { FWindow.SaveWindowState(); });
  attempt([&] { FContext.Prefs().Save(hive); });
  // Flushed last, after every part has written.
  attempt([&] { hive.Flush(); });
}

// Without a shutdown request, closing only hides. An automation callback that returns false
// cancels the request and hides, unless the session is ending. A cancelled or failed save clears
// the request and keeps running, and only a failure shows its message.
TCloseOutcome TVelmoraShell::CloseRequested() {
  if (!FShutdownRequested)
    return TCloseOutcome::Hide;
  if (FAutomationShutdown && !FAutomationShutdown() && !FSessionEnding) {
    FShutdownRequested = false;
    return TCloseOutcome::Hide;
  }
  const TExitSave saved = SaveBeforeExit();
  if (saved.Kind == TExitSave::TKind::Done)
    return TCloseOutcome::Quit;
  FShutdownRequested = false;
  if (saved.Kind == TExitSave::TKind::Failed)
    FWindow.ShowMessages({saved.Message});
  return TCloseOutcome::KeepRunning;
}

bool TVelmoraShell::SessionEnding() {
  // The clients hear of it, but one that keeps its session cannot hold up the end of the user's session.
  RequestShutdown();
  // Set only for this call, so CloseRequested ignores the automation veto.
  FSessionEnding = true;
  const bool quit = CloseRequested() == TCloseOutcome::Quit;
  FSessionEnding = false;
  return quit;
}

}  // namespace velmora::shell

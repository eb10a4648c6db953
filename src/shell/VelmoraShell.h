// The decisions of the main window from its first activation to the end of the program: loading the
// permanent collections, joining the clipboard, restoring the pages of the last run, opening the files a
// command line or a later instance names, and the ordered shutdown with its aborts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/InstanceMessage.h"
#include "shell/AppContext.h"
#include "shell/ClipHistoryCapture.h"
#include "shell/CollectionOpener.h"
#include "shell/PageList.h"
#include "shell/PermanentCollections.h"
#include "shell/ShellWindow.h"

namespace velmora::shell {

// The outcome of SaveBeforeExit.
struct TExitSave {
  enum class TKind : uint8_t {
    Done,       // everything is stored; the program may end
    Cancelled,  // the user cancelled a save question; the program keeps running, nothing to tell
    Failed,     // Message says what could not be saved; the program keeps running
  };
  TKind Kind = TKind::Done;
  std::string Message;
};

// What a close request on the main window leads to.
enum class TCloseOutcome : uint8_t {
  Hide,         // no shutdown was asked for: the window hides and capture goes on
  Quit,         // everything is stored: the program ends
  KeepRunning,  // the shutdown stopped (cancelled or failed); the window stays as it is
};

// A drop onto the main window is taken only when every file is a collection (".vmc" in any letter case).
bool AcceptsDroppedFiles(const std::vector<std::string>& files);

class TVelmoraShell {
 public:
  // ProgramDataFolder holds the shipped Getting Started collection. Context and Window must outlive the
  // shell.
  TVelmoraShell(TAppContext& context, TShellWindow& window, std::string programDataFolder);

  TPageList& Pages() { return FPages; }
  const TPageList& Pages() const { return FPages; }
  TPermanentCollections& Collections() { return FCollections; }
  TClipHistoryCapture& Capture() { return FCapture; }
  TCollectionOpener& Opener() { return FOpener; }
  // Told each collection file name before it is opened (the reopen list).
  void SetOnFileOpened(std::function<void(const std::string&)> handler) {
    FOnFileOpened = std::move(handler);
  }

  // The first activation, run once: loads the ClipHistory with its journal, joins the clipboard at once
  // (so copies made while the rest starts are captured), loads the Recycle Bin, makes the ClipHistory page
  // active, reopens the pages of the last run and opens CommandLineFiles after the active page. Problems
  // of all these steps reach the user together at the end.
  void FirstActivation(std::vector<std::string> commandLineFiles);
  bool Activated() const { return FActivated; }

  // A message from a later instance, which had its answer already: files open on pages after the active
  // one (before the first activation they wait for it) and the program comes to the front.
  void InstanceMessageReceived(const platform::TInstanceMessage& message);

  // Files dropped onto the main window: they open on pages after the active one, problems reported together.
  void OpenDroppedFiles(std::vector<std::string> files);

  // After the Preferences changed where (or whether) the ClipHistory is kept and wrote it there: the
  // capture journal follows. Returns a message for the user, if any.
  std::optional<std::string> HistoryFileChanged();

  // Shut Down, the end of the session or a termination signal: the next close ends the program.
  void RequestShutdown() { FShutdownRequested = true; }
  // Asked before a shutdown stores anything: tells the automation clients, and answers whether none still
  // holds a session. While one does, the shutdown stops and the program only hides, to keep serving it.
  void SetAutomationShutdown(std::function<bool()> notify) { FAutomationShutdown = std::move(notify); }
  bool ShutdownRequested() const { return FShutdownRequested; }
  TCloseOutcome CloseRequested();
  // The session manager asks whether the session may end: true when everything was stored.
  bool SessionEnding();

  // Asks about each collection page, stores the page order, writes the ClipHistory and the Recycle Bin,
  // leaves the clipboard when shutting down, and stores the settings and the window state.
  TExitSave SaveBeforeExit();

  // The page identifiers collected by the last SaveBeforeExit, or loaded at the first activation.
  const std::vector<std::string>& TabList() const { return FTabList; }

 private:
  void OpenFilesAfterActivePage(std::vector<std::string> files, std::vector<std::string>& messages);
  void StoreSettings();

  TAppContext& FContext;
  TShellWindow& FWindow;
  std::string FProgramDataFolder;
  TPageList FPages;
  TPermanentCollections FCollections;
  TClipHistoryCapture FCapture;
  TCollectionOpener FOpener;
  std::function<void(const std::string&)> FOnFileOpened;
  std::function<bool()> FAutomationShutdown;
  std::vector<std::string> FTabList;
  std::vector<std::string> FPendingFiles;  // handed over before the first activation
  bool FActivated = false;
  bool FShutdownRequested = false;
  bool FSessionEnding = false;  // the desktop session ends: automation clients cannot stop it
};

}  // namespace velmora::shell

// The shell from first activation to shutdown, on the fakes: what a crash or a restart leaves, handing
// files over from a later instance, and the shutdown's aborts.
#include "shell/VelmoraShell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "model/Errors.h"
#include "platform/SingleInstance.h"
#include "platform/fake/FakeInstanceTransport.h"
#include "shell/StartupPlan.h"

namespace velmora::shell {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Texts;

// Records what the shell asks of the window, with a snapshot of the state when the clipboard is joined.
class TRecordingWindow final : public TShellWindow {
 public:
  // Records the call first and then runs OnJoin, so a test can look at the shell's pages and
  // ClipHistory at the very moment capture starts and even capture from inside the hook.
  void JoinClipboard() override {
    Calls.push_back("join");
    if (OnJoin)
      OnJoin();
  }
  void LeaveClipboard() override { Calls.push_back("leave"); }
  void Restore() override { Calls.push_back("restore"); }
  // Appends instead of replacing, so Messages collects every message shown across all calls and a
  // test can check that start problems arrive once, in one batch.
  void ShowMessages(const std::vector<std::string>& messages) override {
    Messages.insert(Messages.end(), messages.begin(), messages.end());
  }
  // Logs "query " plus the page caption, then lets OnQueryClose act on the collection; a hook that
  // throws EAbort stands for the user cancelling the save question.
  void QueryCloseCollection(model::TClipFile& collection, const std::string& caption) override {
    Calls.push_back("query " + caption);
    if (OnQueryClose)
      OnQueryClose(collection);
  }
  // A fixed mode of {true, false}; the shutdown test expects exactly this pair back from the hive
  // through ReadWindowMode.
  TWindowMode CurrentWindowMode() const override { return {true, false}; }
  void SaveWindowState() override { Calls.push_back("window state"); }

  // Ordered log of window requests; tests compare whole sequences such as join, query Work, leave,
  // window state.
  std::vector<std::string> Calls;
  std::vector<std::string> Messages;
  std::function<void()> OnJoin;
  std::function<void(model::TClipFile&)> OnQueryClose;
};

// Each test gets a fresh fixture context and hive, plus one recording window shared by every shell
// the test starts, so Calls and Messages span a restart.
class VelmoraShellTest : public ::testing::Test {
 protected:
  // Points the ClipHistory and Recycle Bin files into the scratch folder, so each test starts with
  // no stored history and later shells on the same context find what earlier ones saved.
  VelmoraShellTest() {
    Shell.Context.Prefs().HistoryFile = Shell.Folder.PathOf("Velmora ClipHistory.vmc");
    Shell.Context.Prefs().RecycleFile = Shell.Folder.PathOf("Velmora Recycle Bin.vmc");
  }
  // Owned through a unique_ptr so a test can drop the shell without shutting it down, which stands
  // for a crash, and then start a second shell on the same context to see what survives.
  std::unique_ptr<TVelmoraShell> Start(std::vector<std::string> files = {}) {
    auto shell = std::make_unique<TVelmoraShell>(Shell.Context, Window, Shell.Folder.Folder().string());
    shell->FirstActivation(std::move(files));
    return shell;
  }
  // A copy on the fake clipboard followed by a direct change notice to the capture, which is how
  // every test makes a capture without an event loop.
  void CopyAndCapture(TVelmoraShell& shell, const std::string& text) {
    Shell.Copy(text);
    shell.Capture().ClipboardChanged();
  }
  std::vector<std::string> Captions(const TVelmoraShell& shell) {
    std::vector<std::string> captions;
    for (size_t index = 0; index < shell.Pages().Count(); ++index)
      captions.push_back(shell.Pages().Page(index).Caption);
    return captions;
  }
  // Writes a one-clip collection ("x") into the scratch folder; the file name without ".vmc"
  // becomes the page caption, so "Notes.vmc" shows as "Notes".
  std::string Collection(const std::string& name) {
    const std::string path = Shell.Folder.PathOf(name);
    testing::WriteCollectionFile(path, {"x"});
    return path;
  }

  testing::TShellFixture Shell;
  TRecordingWindow Window;
};

// OnJoin runs inside FirstActivation, so what it records shows the ClipHistory already loaded
// ("saved") while only the four fixed pages exist, and Notes is reopened after capture has
// started.
TEST_F(VelmoraShellTest, JoinsTheClipboardOnceTheClipHistoryIsLoadedAndBeforeThePagesReopen) {
  testing::WriteCollectionFile(Shell.Context.Prefs().HistoryFile, {"saved"});
  const std::string notes = Collection("Notes.vmc");
  // The stored tab list names fixed pages by their keys and collection pages by path; Notes ends
  // up as the active page.
  SaveTabList(Shell.Hive, {"TabClipboard", "TabHistory", notes, "TabAll", "TabRecycle"}, true);
  // Built by hand instead of with Start so that the OnJoin lambda can refer to the shell before
  // FirstActivation runs.
  TVelmoraShell shell(Shell.Context, Window, "/nowhere");
  size_t pagesAtJoin = 0;
  std::vector<std::string> historyAtJoin;
  Window.OnJoin = [&] {
    pagesAtJoin = shell.Pages().Count();
    historyAtJoin = Texts(shell.Collections().History());
    CopyAndCapture(shell, "copied while starting");
  };
  shell.FirstActivation({});
  EXPECT_THAT(historyAtJoin, ElementsAre("saved"));
  EXPECT_EQ(pagesAtJoin, 4u);
  // The capture made during startup is put in front of the saved entry, newest first.
  EXPECT_THAT(Texts(shell.Collections().History()), ElementsAre("copied while starting", "saved"));
  EXPECT_THAT(Captions(shell),
              ElementsAre("Clipboard", "ClipHistory", "Notes", "All Collections", "Recycle Bin"));
  EXPECT_EQ(shell.Pages().ActivePage().Caption, "Notes");
  EXPECT_TRUE(Window.Messages.empty());
}

// Start passes the scratch folder, which holds "Getting Started.vmc", so a first start with no
// saved tabs opens it and makes it active.
TEST_F(VelmoraShellTest, FirstStartShowsGettingStartedActiveAndRunsOnce) {
  Collection("Getting Started.vmc");
  auto shell = Start();
  EXPECT_THAT(Captions(*shell),
              ElementsAre("Clipboard", "ClipHistory", "Getting Started", "All Collections", "Recycle Bin"));
  EXPECT_EQ(shell->Pages().ActivePage().Caption, "Getting Started");
  // A second FirstActivation with a new file changes nothing: the page count stays at 5 and the
  // window saw one "join".
  shell->FirstActivation({Collection("Later.vmc")});
  EXPECT_EQ(shell->Pages().Count(), 5u) << "the first activation runs once";
  EXPECT_THAT(Window.Calls, ElementsAre("join"));
}

// With reopening off, the Getting Started file is not opened and the ClipHistory page is the one
// made active.
TEST_F(VelmoraShellTest, WithoutReopeningTheHistoryPageIsActiveInDesignOrder) {
  Shell.Context.Prefs().CollectionAutoReopen = false;
  Collection("Getting Started.vmc");
  auto shell = Start();
  EXPECT_THAT(Captions(*shell), ElementsAre("Clipboard", "ClipHistory", "All Collections", "Recycle Bin"));
  EXPECT_EQ(shell->Pages().ActivePage().Caption, "ClipHistory");
}

// The Recycle Bin page is moved to the front and one clip captured; a clean shutdown must store
// both the tab order and the ClipHistory for the next start.
TEST_F(VelmoraShellTest, ARestartRestoresThePageOrderAndTheClipHistory) {
  const std::string work = Collection("Work.vmc");
  {
    auto shell = Start({work});
    shell->Pages().Move(shell->Pages().FindFixed(kTabRecycle).value(), 0);
    CopyAndCapture(*shell, "A");
    shell->RequestShutdown();
    ASSERT_EQ(shell->CloseRequested(), TCloseOutcome::Quit);
    // The order matters: the open collection is asked about first, then capture stops, then the
    // window state is stored.
    EXPECT_THAT(Window.Calls, ElementsAre("join", "query Work", "leave", "window state"));
  }
  auto restarted = Start();
  EXPECT_THAT(Captions(*restarted),
              ElementsAre("Recycle Bin", "Clipboard", "ClipHistory", "Work", "All Collections"));
  EXPECT_THAT(Texts(restarted->Collections().History()), ElementsAre("A"));
}

// Three captures and then the shell is destroyed without a shutdown; the ClipHistory file was
// never written, yet the restart has all three, newest first, so each capture is kept as it
// happens.
TEST_F(VelmoraShellTest, CapturesSurviveAKillWithoutShutdown) {
  {
    auto shell = Start();
    for (const char* text : {"one", "two", "three"})
      CopyAndCapture(*shell, text);
  }  // ends without SaveBeforeExit, as kill -9 would
  EXPECT_FALSE(std::filesystem::exists(Shell.Context.Prefs().HistoryFile));
  auto restarted = Start();
  EXPECT_THAT(Texts(restarted->Collections().History()), ElementsAre("three", "two", "one"));
}

// Files from another instance are opened in name order right after the active ClipHistory page,
// the first of them becomes active, and the missing "gone.vmc" gets no page.
TEST_F(VelmoraShellTest, FilesFromALaterInstanceOpenAfterTheActivePage) {
  Shell.Context.Prefs().CollectionAutoReopen = false;
  auto shell = Start();
  shell->InstanceMessageReceived(platform::TInstanceMessage::ForFiles(
      {Collection("b.vmc"), Collection("A.vmc"), Shell.Folder.PathOf("gone.vmc")}));
  EXPECT_THAT(Captions(*shell),
              ElementsAre("Clipboard", "ClipHistory", "A", "b", "All Collections", "Recycle Bin"));
  EXPECT_EQ(shell->Pages().ActivePage().Caption, "A");
  shell->InstanceMessageReceived(platform::TInstanceMessage::BringToFront());
  // The file message also restores the window, so two restores follow the single join.
  EXPECT_THAT(Window.Calls, ElementsAre("join", "restore", "restore"));
  // A later start for an automation client shows nothing: this program serves the client.
  shell->InstanceMessageReceived(platform::TInstanceMessage::AutomationStart());
  EXPECT_THAT(Window.Calls, ElementsAre("join", "restore", "restore"));
}

// Two single-instance objects share one fake network: the first becomes the First instance and
// forwards every message to the shell, the second hands over a file.
TEST_F(VelmoraShellTest, ALaterInstanceHasItsAnswerBeforeTheFilesOpen) {
  Shell.Context.Prefs().CollectionAutoReopen = false;
  auto shell = Start();
  platform::TFakeInstanceNetwork network;
  platform::TFakeInstanceTransport firstTransport(network);
  platform::TSingleInstance first(Shell.Folder.Folder().string(), firstTransport);
  ASSERT_EQ(
      first
          .Start(
              platform::TInstanceMessage::BringToFront(),
              [&](const platform::TInstanceMessage& message) { shell->InstanceMessageReceived(message); },
              [] { return false; })
          .Role,
      platform::TInstanceStart::TRole::First);

  platform::TFakeInstanceTransport secondTransport(network);
  platform::TSingleInstance second(Shell.Folder.Folder().string(), secondTransport);
  // The second instance's wait is replaced with a no-op so its start does not sleep while it waits
  // for an answer.
  second.SetWait([](std::chrono::milliseconds) {});
  const platform::TInstanceStart handed =
      second.Start(platform::TInstanceMessage::ForFiles({Collection("Handed.vmc")}), {}, {});
  // The handed-over start tells the later process not to run.
  EXPECT_FALSE(DecideInstanceOutcome(handed).Run);
  // The answer arrives while the message is still queued on the fake network, so the shell has not
  // opened anything yet.
  EXPECT_EQ(shell->Pages().Count(), 4u) << "answered before anything is opened";
  // Only delivering the queued message makes the shell open the handed file.
  network.DeliverPending();
  EXPECT_EQ(shell->Pages().ActivePage().Caption, "Handed");
}

// A file message before FirstActivation is held: no page appears until the first activation, which
// then opens the file and makes it active.
TEST_F(VelmoraShellTest, FilesHandedOverBeforeTheFirstActivationWaitForIt) {
  Shell.Context.Prefs().CollectionAutoReopen = false;
  TVelmoraShell shell(Shell.Context, Window, "/nowhere");
  shell.InstanceMessageReceived(platform::TInstanceMessage::ForFiles({Collection("Early.vmc")}));
  EXPECT_EQ(shell.Pages().Count(), 4u);
  shell.FirstActivation({});
  EXPECT_EQ(shell.Pages().ActivePage().Caption, "Early");
}

// A garbage ClipHistory file and a garbage collection give exactly two messages, the ClipHistory
// one first and then one list naming the collections that failed.
TEST_F(VelmoraShellTest, ProblemsOfTheStartAreShownTogetherOnce) {
  velmora::testing::TScratchFolder::Write(Shell.Context.Prefs().HistoryFile, "garbage");
  const std::string broken = Shell.Folder.WriteFile("Broken.vmc", "garbage");
  auto shell = Start({broken});
  ASSERT_EQ(Window.Messages.size(), 2u);
  EXPECT_THAT(Window.Messages[0], HasSubstr("could not be read"));
  EXPECT_THAT(Window.Messages[1],
              HasSubstr("These Velmora Collections could not be opened:\n\"" + broken + "\""));
}

// Without RequestShutdown, closing the window only hides it and writes no ClipHistory file.
TEST_F(VelmoraShellTest, CloseWithoutShutdownOnlyHides) {
  auto shell = Start();
  EXPECT_EQ(shell->CloseRequested(), TCloseOutcome::Hide);
  EXPECT_FALSE(std::filesystem::exists(Shell.Context.Prefs().HistoryFile));
}

// The automation callback returns whether clients are gone; while it returns false, Shut Down
// turns into hiding, clears the shutdown request and stores nothing.
TEST_F(VelmoraShellTest, AutomationClientKeepingItsSessionTurnsShutdownIntoHiding) {
  auto shell = Start();
  CopyAndCapture(*shell, "A");
  int notices = 0;
  bool clientsLeft = false;
  shell->SetAutomationShutdown([&] {
    ++notices;
    return clientsLeft;
  });
  shell->RequestShutdown();
  EXPECT_EQ(shell->CloseRequested(), TCloseOutcome::Hide);
  EXPECT_FALSE(shell->ShutdownRequested());
  EXPECT_FALSE(std::filesystem::exists(Shell.Context.Prefs().HistoryFile)) << "nothing is stored";
  // The end of the desktop session is not held up by a client.
  EXPECT_TRUE(shell->SessionEnding());
  // By this point the callback has been asked twice, so it is asked even when the session end goes
  // ahead.
  EXPECT_EQ(notices, 2);
  // Once the clients let go, Shut Down ends the program.
  clientsLeft = true;
  shell->RequestShutdown();
  EXPECT_EQ(shell->CloseRequested(), TCloseOutcome::Quit);
}

// EAbort thrown from the save question makes SessionEnding return false: no shutdown is pending,
// nothing is stored, no message is shown and capture keeps running.
TEST_F(VelmoraShellTest, CancellingASaveQuestionKeepsTheProgramRunningAndSavesNothing) {
  const std::string work = Collection("Work.vmc");
  auto shell = Start({work});
  CopyAndCapture(*shell, "A");
  Window.OnQueryClose = [](model::TClipFile&) { throw EAbort(); };
  EXPECT_FALSE(shell->SessionEnding());
  EXPECT_FALSE(shell->ShutdownRequested());
  EXPECT_FALSE(std::filesystem::exists(Shell.Context.Prefs().HistoryFile));
  EXPECT_TRUE(Window.Messages.empty()) << "a cancel is silent";
  EXPECT_EQ(std::count(Window.Calls.begin(), Window.Calls.end(), "leave"), 0);
}

TEST_F(VelmoraShellTest, AClipHistoryThatCannotBeSavedKeepsTheProgramRunningAndSaysWhy) {
  auto shell = Start();
  CopyAndCapture(*shell, "precious");
  // A plain file named "not a folder" means the ClipHistory path below it cannot be created, so
  // the save at shutdown fails.
  velmora::testing::TScratchFolder::Write(Shell.Folder.PathOf("not a folder"), "x");
  Shell.Context.Prefs().HistoryFile = Shell.Folder.PathOf("not a folder/Velmora ClipHistory.vmc");
  shell->RequestShutdown();
  // A failed ClipHistory save keeps the program running and leaves the shutdown request cleared,
  // so the user can fix the path and try again.
  EXPECT_EQ(shell->CloseRequested(), TCloseOutcome::KeepRunning);
  EXPECT_FALSE(shell->ShutdownRequested());
  ASSERT_EQ(Window.Messages.size(), 1u);
  EXPECT_THAT(Window.Messages[0],
              HasSubstr("Unable to save ClipHistory into file " + Shell.Context.Prefs().HistoryFile));
  EXPECT_THAT(Window.Messages[0], HasSubstr("Cannot create file"));
  EXPECT_EQ(std::count(Window.Calls.begin(), Window.Calls.end(), "leave"), 0) << "still capturing";

  // The user picks another file in the Preferences and shuts down again.
  Shell.Context.Prefs().HistoryFile = Shell.Folder.PathOf("elsewhere.vmc");
  shell->RequestShutdown();
  EXPECT_EQ(shell->CloseRequested(), TCloseOutcome::Quit);
  // Reading the new file back shows the captured clip reached it.
  model::TClipFile saved;
  saved.LoadFromFile(Shell.Folder.PathOf("elsewhere.vmc"));
  EXPECT_THAT(Texts(saved), ElementsAre("precious"));
}

// After the ClipHistory file moves, the journal must move with it: the old journal is removed,
// captures go to a journal beside the new file, and a crash followed by a restart still loads both
// clips.
TEST_F(VelmoraShellTest, TheJournalFollowsTheClipHistoryFileToItsNewPlace) {
  TVelmoraPrefs& prefs = Shell.Context.Prefs();
  // Worked out before the path changes, because it is the old file's journal that must be removed.
  const std::string oldJournal = prefs.HistoryFile + kJournalSuffix;
  auto shell = Start();
  CopyAndCapture(*shell, "before the move");
  // The Preferences dialog writes the ClipHistory to the new file, then tells the shell.
  prefs.HistoryFile = Shell.Folder.PathOf("moved.vmc");
  shell->Collections().History().SaveToFile(prefs.HistoryFile);
  // An empty result means the change went through without a problem to report.
  EXPECT_EQ(shell->HistoryFileChanged(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(oldJournal));
  CopyAndCapture(*shell, "after the move");
  shell.reset();  // a crash

  auto restarted = Start();
  EXPECT_THAT(Texts(restarted->Collections().History()), ElementsAre("after the move", "before the move"));

  // With purging turned on, HistoryFileChanged removes the journal and the shell keeps none, so
  // the following capture goes nowhere on disk.
  prefs.HistoryPurge = true;
  restarted->HistoryFileChanged();
  EXPECT_FALSE(std::filesystem::exists(prefs.HistoryFile + kJournalSuffix));
  EXPECT_EQ(restarted->Collections().Journal(), nullptr);
  CopyAndCapture(*restarted, "not journalled");
}

// Reopening is turned off after the start, and the shutdown then writes no Tabs value at all, yet
// it still flushes the hive and stores the window mode.
TEST_F(VelmoraShellTest, ShutdownStoresTabsOnlyWhenReopeningIsOn) {
  auto shell = Start();
  Shell.Context.Prefs().CollectionAutoReopen = false;
  shell->RequestShutdown();
  ASSERT_EQ(shell->CloseRequested(), TCloseOutcome::Quit);
  std::string tabs;
  EXPECT_EQ(Shell.Hive.OpenKey(kStateKeyPath)->ReadString("Tabs", tabs), platform::THiveStatus::Missing);
  EXPECT_GT(Shell.Hive.FlushCount(), 0);
  EXPECT_EQ(ReadWindowMode(Shell.Hive), (TWindowMode{true, false}));
}

}  // namespace
}  // namespace velmora::shell

namespace velmora::shell {
namespace {

// Every file must end in ".vmc" in any letter case; one other file, a bare ".vmc" name, or an
// empty list makes the whole drop refused.
TEST(DroppedFilesTest, OnlyCollectionsAreTaken) {
  EXPECT_TRUE(AcceptsDroppedFiles({"/home/ann/Notes.vmc", "/home/ann/Old.VMC"}));
  EXPECT_FALSE(AcceptsDroppedFiles({"/home/ann/Notes.vmc", "/home/ann/notes.txt"}));
  EXPECT_FALSE(AcceptsDroppedFiles({".vmc"}));  // a name that is only the extension
  EXPECT_FALSE(AcceptsDroppedFiles({}));
}

// Dropped files act like handed-over ones: after the active ClipHistory page, in name order, and a
// damaged file gives one message while the others still open.
TEST_F(VelmoraShellTest, DroppedCollectionsOpenAfterTheActivePage) {
  Shell.Context.Prefs().CollectionAutoReopen = false;
  auto shell = Start();
  ASSERT_EQ(shell->Pages().ActivePage().Kind, TPageKind::History);
  shell->OpenDroppedFiles(
      {Collection("B.vmc"), Collection("A.vmc"), Shell.Folder.WriteFile("Bad.vmc", "no")});
  EXPECT_EQ(Captions(*shell), (std::vector<std::string>{"Clipboard", "ClipHistory", "A", "B",
                                                        "All Collections", "Recycle Bin"}));
  ASSERT_EQ(Window.Messages.size(), 1u);  // the damaged file, told once; the others open
}

}  // namespace
}  // namespace velmora::shell

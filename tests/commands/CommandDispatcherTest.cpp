// The dispatcher: refusals, errors at the boundary, and the window commands run through it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "MergeWindowFake.h"
#include "NoFilesEnvironment.h"
#include "TowerRecorder.h"
#include "commands/ActionTable.h"
#include "commands/ClipCommandSet.h"
#include "commands/CollectionFileCommands.h"
#include "commands/CommandDispatcher.h"
#include "commands/DisplayedHotkeys.h"
#include "commands/HelpCommands.h"
#include "commands/MergeCommands.h"
#include "commands/SearchCommands.h"
#include "commands/SequencePaste.h"
#include "commands/TextTransformCommands.h"
#include "commands/UnbuiltActions.h"
#include "commands/WindowCommands.h"
#include "exchange/ClipboardExt.h"
#include "model/Errors.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeDesktopServices.h"
#include "shell/PrefsEnvironment.h"

namespace velmora::commands {
namespace {

using A = TActionId;

// Records what the commands ask of the window.
class TRecordingWindow final : public TCommandWindow {
 public:
  std::vector<std::string> Calls;
  // This is what ModalShowing reports; tests set it to check the commands that skip taking the
  // foreground or holding the window above while a modal box is open.
  bool Modal = false;

  void ShowMainWindow(bool show) override { Calls.push_back(show ? "show" : "hide"); }
  void BringMainWindowToFront() override { Calls.push_back("front"); }
  bool ModalShowing() const override { return Modal; }
  void FocusEditor() override { Calls.push_back("focus editor"); }
  void FocusClipTree() override { Calls.push_back("focus tree"); }
  void ApplyWordWrap(bool wrap) override { Calls.push_back(wrap ? "wrap" : "no wrap"); }
  void SetKeptAbove(bool above) override { Calls.push_back(above ? "above" : "normal"); }
  void RejoinClipboard() override { Calls.push_back("rejoin"); }
  void ShutDown() override { Calls.push_back("shut down"); }
  TClipPage* ActiveClipPage() override { return nullptr; }
  void ShowClipCount() override { Calls.push_back("count"); }
  editor::TQvViewableEditor* ActiveEditor() override { return nullptr; }
  // The file dialogs answer as a cancelled dialog would: no files to open and an empty name to
  // save under.
  std::vector<std::string> AskOpenTextFiles(const std::string&) override { return {}; }
  std::string AskSaveTextFile() override { return {}; }
};

// A window whose pages hold no editor: the text commands find nothing to change.
class TNoEditorWindow final : public TTransformWindow {
 public:
  editor::TQvViewableEditor* GetActiveEditor() override { return nullptr; }
  // Gives no line limit, so a transform that asks for one gets nothing to work with.
  std::optional<TLineLimit> AskLineLimit(const TLineLimit&) override { return std::nullopt; }
};

// Members are built in declaration order, not in the order of the initializer list: FPrefs needs
// FEnvironment, FCommands needs FPrefs, FWindow and FTower, and FTower must follow FWindow because
// it holds FWindow.Calls. FDispatcher is only used in the constructor body, once every command set
// exists.
class DispatcherTest : public ::testing::Test {
 protected:
  DispatcherTest()
      : FPrefs(FEnvironment),
        FCommands(FPrefs, FWindow, FTower),
        FClipboard(FPlatformClipboard, 1),
        FCapture(FClipboard, FPrefs, FHistory, nullptr),
        FMergeCommands(FMergeWindow, FCapture),
        FTransformCommands(FTransformWindow) {
    // Defaults are loaded before any test reads the preferences; each test then changes single
    // fields on top of them.
    FPrefs.LoadDefaults();
    // Each state query copies FState, which holds whatever page kind a test set, and lets the
    // window commands fill in their own part. States() and Execute therefore see the test's fields
    // and FCommands' state as they are at the moment of the call.
    FDispatcher.SetStateSource([this] {
      TCommandState state = FState;
      FCommands.FillState(state);
      return state;
    });
    // Error messages are collected here instead of being shown, so tests can compare them in
    // order.
    FDispatcher.SetOnError([this](const std::string& message) { FErrors.push_back(message); });
    FCommands.RegisterWith(FDispatcher);
    FMergeCommands.RegisterWith(FDispatcher);
    // Both menu requests land in the window log, next to the window calls.
    FClipCommands.RegisterWith(
        FDispatcher, [this](bool move) { FWindow.Calls.push_back(move ? "move menu" : "duplicate menu"); });
    FTransformCommands.RegisterWith(FDispatcher);
  }

  testing::TNoFilesEnvironment FEnvironment;
  shell::TVelmoraPrefs FPrefs;
  TRecordingWindow FWindow;
  testing::TTowerRecorder FTower{FWindow.Calls};
  TWindowCommands FCommands;
  platform::TFakeClipboard FPlatformClipboard;
  exchange::TClipboardExt FClipboard;
  model::TClipFile FHistory;
  shell::TClipHistoryCapture FCapture;
  testing::TFakeMergeWindow FMergeWindow;
  TMergeCommands FMergeCommands;
  shell::TPageList FPages;
  model::TClipFile FRecycleBin;
  TClipCommandSet FClipCommands{{FPages, FHistory, FRecycleBin, FClipboard, FWindow}};
  TNoEditorWindow FTransformWindow;
  TTextTransformCommands FTransformCommands;
  TCommandDispatcher FDispatcher;
  TCommandState FState;
  std::vector<std::string> FErrors;
};

// An id with no handler gives NotBuilt and reads as disabled and unchecked even where its rule
// would say otherwise. A registered id still obeys its rule: FileClose is disabled on the History
// page and runs on a Collection page.
TEST_F(DispatcherTest, RefusesCommandsWithoutHandlerOrDisabledByTheirRule) {
  EXPECT_EQ(FDispatcher.Execute(A::FileNew), TRunResult::NotBuilt);
  EXPECT_FALSE(FDispatcher.States().IsEnabled(A::FileNew));  // enabled by its rule, but not built
  FPrefs.LiveSpell = true;
  EXPECT_FALSE(FDispatcher.States().IsChecked(A::LiveSpell));  // checked by its rule, but checks nothing yet

  // A disabled Execute must not call the handler, so the count ends at 1 and not 2.
  int runs = 0;
  FDispatcher.Register(A::FileClose, [&runs] { ++runs; });
  FState.Page = shell::TPageKind::History;
  EXPECT_EQ(FDispatcher.Execute(A::FileClose), TRunResult::Disabled);
  FState.Page = shell::TPageKind::Collection;
  EXPECT_EQ(FDispatcher.Execute(A::FileClose), TRunResult::Ran);
  EXPECT_EQ(runs, 1);
}

// Each exception kind maps to a result. EVelmoraError gives Failed and passes its text to the
// error hook; EAbort gives Aborted with no message; a standard exception gives Failed with its
// what() text. That is why FErrors holds exactly two entries for three failing commands.
TEST_F(DispatcherTest, ErrorsStopAtTheBoundaryAndCancelsAreSilent) {
  std::vector<A> ran;
  // The ran hook is called for each command, whatever the result.
  FDispatcher.SetOnRan([&ran](A id) { ran.push_back(id); });
  FDispatcher.Register(A::FileNew, [] { throw EVelmoraError("The disk is full."); });
  FDispatcher.Register(A::FileOpen, [] { throw EAbort(); });
  // Not one of the program's own errors: it must not reach the event loop either.
  FDispatcher.Register(A::AlwaysVisible, [] { throw std::length_error("vector::reserve"); });
  EXPECT_EQ(FDispatcher.Execute(A::FileNew), TRunResult::Failed);
  EXPECT_EQ(FDispatcher.Execute(A::FileOpen), TRunResult::Aborted);
  EXPECT_EQ(FDispatcher.Execute(A::AlwaysVisible), TRunResult::Failed);
  EXPECT_EQ(FErrors, (std::vector<std::string>{"The disk is full.", "vector::reserve"}));
  // Whatever the end, those who keep files in step are told the command ran.
  EXPECT_EQ(ran, (std::vector<A>{A::FileNew, A::FileOpen, A::AlwaysVisible}));
}

// Once everything the program registers elsewhere is registered here, each id must be registered
// exactly when UnbuiltReason has no value. The != check fails both for a built id without a
// handler and for an unbuilt id that has one.
TEST_F(DispatcherTest, TheProgramsHandlersAreExactlyTheBuiltCommands) {
  // The collection file commands register themselves in the program; here their ids stand for them.
  for (const A id : kCollectionFileActions)
    FDispatcher.Register(id, [] {});
  // So do the search commands, which need the window's pages.
  for (const A id : kSearchActions)
    FDispatcher.Register(id, [] {});
  // And SequencePaste, which the paste modes serve.
  for (const A id : kSequenceActions)
    FDispatcher.Register(id, [] {});
  // And the help commands, with the window's dialogs.
  struct TNoDialogs final : THelpWindow {
    void ShowTechSupport() override {}
    void ShowAboutBox() override {}
  } dialogs;
  // The help commands are registered for real, with dialogs that do nothing.
  platform::TFakeDesktopServices desktop("/nonexistent");
  THelpCommands help(desktop, dialogs, std::nullopt);
  help.RegisterWith(FDispatcher);
  // And the paste modes, which need the desktop's windows and keyboard.
  for (const A id : {A::VelPaste, A::TrayVelPaste, A::TrayVelType})
    FDispatcher.Register(id, [] {});
  // This walks every id from 0 to kActionCount - 1 by casting the index; SCOPED_TRACE names the
  // action that fails.
  for (size_t index = 0; index < kActionCount; ++index) {
    const A id = static_cast<A>(index);
    SCOPED_TRACE(ActionInfo(id).Name);
    EXPECT_NE(FDispatcher.IsRegistered(id), UnbuiltReason(id).has_value());
  }
}

// Each run flips the preference and tells the window. Starting from true, the first run gives "no
// wrap" and the second gives "wrap", and the checked state follows the preference each time.
TEST_F(DispatcherTest, WordWrapFlipsThePreferenceAndTheFramesFollow) {
  FPrefs.WordWrap = true;
  EXPECT_TRUE(FDispatcher.States().IsChecked(A::WordWrap));
  EXPECT_EQ(FDispatcher.Execute(A::WordWrap), TRunResult::Ran);
  EXPECT_FALSE(FPrefs.WordWrap);
  EXPECT_FALSE(FDispatcher.States().IsChecked(A::WordWrap));
  EXPECT_EQ(FDispatcher.Execute(A::WordWrap), TRunResult::Ran);
  EXPECT_EQ(FWindow.Calls, (std::vector<std::string>{"no wrap", "wrap"}));
}

TEST_F(DispatcherTest, WindowCommands) {
  const struct {
    const char* Name;
    A Id;
    bool Modal;
    std::vector<std::string> Calls;
  } cases[] = {
      {"Restore shows and brings to front", A::TrayRestore, false, {"show", "front", "restore app"}},
      {"Restore under a modal box does not take the foreground",
       A::TrayRestore,
       true,
       {"show", "restore app"}},
      {"Tray Editor shows and focuses the editor",
       A::TrayMain,
       false,
       {"show", "front", "restore app", "focus editor"}},
      {"Focus Editor", A::FocusEditor, false, {"focus editor"}},
      {"Focus Clip Tree", A::FocusTree, false, {"focus tree"}},
      {"Reconnect", A::ReconnectClipboard, false, {"rejoin"}},
      {"Shut Down", A::TrayExit, false, {"shut down"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Name);
    // The log is cleared so that each case compares only its own calls, in full.
    FWindow.Calls.clear();
    FWindow.Modal = each.Modal;
    EXPECT_EQ(FDispatcher.Execute(each.Id), TRunResult::Ran);
    EXPECT_EQ(FWindow.Calls, each.Calls);
  }
}

// Main is refused while the main window is the only one. After SetVisibility(true, true) it runs:
// the log shows a tower created, "lend", the main window hidden and the tower shown and brought to
// front. FocusEditor then shows the main window again before focusing the editor.
TEST_F(DispatcherTest, VelmoraEditorHidesOnlyWhileAnotherWindowIsInUse) {
  // The main window alone: hiding it would leave nothing.
  EXPECT_EQ(FDispatcher.Execute(A::Main), TRunResult::Disabled);
  FCommands.SetVisibility(true, true);
  EXPECT_EQ(FDispatcher.Execute(A::Main), TRunResult::Ran);
  EXPECT_FALSE(FCommands.EditorVisible());
  EXPECT_EQ(FWindow.Calls, (std::vector<std::string>{"create tower", "lend", "hide", "tower show",
                                                     "tower front", "restore app"}));
  // Focus Editor with the main window out of use brings it back first.
  FWindow.Calls.clear();
  EXPECT_EQ(FDispatcher.Execute(A::FocusEditor), TRunResult::Ran);
  EXPECT_TRUE(FCommands.EditorVisible());
  EXPECT_EQ(FWindow.Calls, (std::vector<std::string>{"show", "tower show", "tower front", "front",
                                                     "restore app", "focus editor"}));
}

// While AlwaysVisible is on, losing the focus raises the window once and regaining it lowers it
// again. If a modal box is open when the focus is lost, the window is neither raised nor lowered.
// Switching the option off while the window is raised lowers it at once.
TEST_F(DispatcherTest, AlwaysVisibleKeepsTheWindowAboveOnlyWhileAnotherProgramHasTheFocus) {
  FCommands.ApplicationDeactivated();
  EXPECT_TRUE(FWindow.Calls.empty());  // off: nothing happens

  EXPECT_EQ(FDispatcher.Execute(A::AlwaysVisible), TRunResult::Ran);
  EXPECT_TRUE(FDispatcher.States().IsChecked(A::AlwaysVisible));
  FCommands.ApplicationDeactivated();
  // A second deactivation adds nothing: the log holds a single "above".
  FCommands.ApplicationDeactivated();  // told twice, changed once
  FCommands.ApplicationActivated();
  EXPECT_EQ(FWindow.Calls, (std::vector<std::string>{"above", "normal"}));

  // A modal box open when the program loses the focus: the window is not held above.
  FWindow.Calls.clear();
  FWindow.Modal = true;
  FCommands.ApplicationDeactivated();
  FCommands.ApplicationActivated();
  // Activation sends no "normal" here because the window was never raised.
  EXPECT_TRUE(FWindow.Calls.empty());

  // Switched off while held above: normal again at once.
  FWindow.Modal = false;
  FCommands.ApplicationDeactivated();
  EXPECT_EQ(FDispatcher.Execute(A::AlwaysVisible), TRunResult::Ran);
  EXPECT_EQ(FWindow.Calls, (std::vector<std::string>{"above", "normal"}));
}

// The four slots, with every hotkey on, are velPaste, velPaste, velType and restore. With VelPaste
// off, the first slot shows velType and the second becomes 0. With everything off, all four slots
// are 0, restore included.
TEST_F(DispatcherTest, DisplayedHotkeysFollowThePreferences) {
  using platform::kShortCutAlt;
  using platform::kShortCutCtrl;
  // Each shortcut is the modifier flags OR-ed with the key's character.
  const platform::TShortCut velPaste = kShortCutCtrl | kShortCutAlt | 'V';
  const platform::TShortCut velType = kShortCutCtrl | kShortCutAlt | 'Q';
  const platform::TShortCut restore = kShortCutCtrl | kShortCutAlt | 'A';
  FPrefs.VelmoraHotkeyEnabled = true;
  using T = std::array<platform::TShortCut, 4>;
  EXPECT_EQ(DisplayedHotkeys(FPrefs), (T{velPaste, velPaste, velType, restore}));
  // VelPaste off, VelType on: VelPaste Now shows the VelType hotkey.
  FPrefs.VelPasteEnabled = false;
  EXPECT_EQ(DisplayedHotkeys(FPrefs), (T{velType, 0, velType, restore}));
  FPrefs.VelTypeEnabled = false;
  FPrefs.VelmoraHotkeyEnabled = false;
  EXPECT_EQ(DisplayedHotkeys(FPrefs), (T{0, 0, 0, 0}));
}

}  // namespace
}  // namespace velmora::commands

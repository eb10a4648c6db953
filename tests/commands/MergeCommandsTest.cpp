// Merge Clips and Auto Append through the dispatcher: where the delimiter comes from, Cancel, the rule
// that keeps an unselected current clip, the Auto Append switch and its check marks, and Auto Append with
// each kind of delimiter in the ClipHistory capture.
#include "commands/MergeCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MergeWindowFake.h"
#include "NoFilesEnvironment.h"
#include "TreeSnapshot.h"
#include "exchange/ClipboardExt.h"
#include "platform/ClipboardFormats.h"
#include "platform/fake/FakeClipboard.h"
#include "shell/VelmoraPrefs.h"

namespace velmora::commands {
namespace {

using A = TActionId;
using model::testing::Snapshot;

// Members are built in declaration order. Prefs needs Environment, Clipboard wraps
// PlatformClipboard, Capture needs Clipboard, Prefs and History, and Commands needs Window and
// Capture, so the declarations must keep each one before its users.
class MergeCommandsTest : public ::testing::Test {
 protected:
  MergeCommandsTest()
      : Prefs(Environment),
        Clipboard(PlatformClipboard, 1),
        Capture(Clipboard, Prefs, History, nullptr),
        Commands(Window, Capture) {
    Prefs.LoadDefaults();
    History.SetName("History");
    // The state is built anew from Window.Target at every Execute. CurrentClipSelected is true
    // only when the shown clip is among the selected rows; the merge rule uses it to disable
    // ClipMerge. FillState then adds the commands' own state, such as the Auto Append check mark.
    Dispatcher.SetStateSource([this] {
      TCommandState state;
      state.Page = shell::TPageKind::History;
      state.HasCurrentClip = Window.Target.Current != nullptr;
      state.SelectedRows = Window.Target.Selected.size();
      for (const model::TClipItem* item : Window.Target.Selected)
        state.CurrentClipSelected = state.CurrentClipSelected || item == Window.Target.Current;
      Commands.FillState(state);
      return state;
    });
    Commands.RegisterWith(Dispatcher);
  }

  // The ClipHistory holds these texts, top first; the rows Selected are selected, Current is shown.
  void Show(const std::vector<std::string>& texts, const std::vector<size_t>& selected, size_t current) {
    History.DeleteChildren();
    std::vector<model::TClip*> clips;
    for (const std::string& text : texts)
      clips.push_back(History.Add<model::TClip>(History.LastChild(), model::kPlainText, text));
    // The target is replaced as a whole before the selection is filled; current must be a valid
    // index into texts.
    Window.Target = {shell::TPageKind::History, &History, {}, clips[current]};
    for (size_t row : selected)
      Window.Target.Selected.push_back(clips[row]);
  }

  void Copy(const std::string& text) {
    // This stands for a copy made in another program. ClipboardChanged then lets the capture read
    // it, and the capture appends it when Auto Append is on.
    PlatformClipboard.PutFromOtherApplication({{std::string(platform::kTextFormat), text}});
    Capture.ClipboardChanged();
  }

  testing::TNoFilesEnvironment Environment;
  shell::TVelmoraPrefs Prefs;
  platform::TFakeClipboard PlatformClipboard;
  exchange::TClipboardExt Clipboard;
  model::TClipFile History;
  shell::TClipHistoryCapture Capture;
  testing::TFakeMergeWindow Window;
  TMergeCommands Commands;
  TCommandDispatcher Dispatcher;
};

TEST_F(MergeCommandsTest, TheActionAsksForTheDelimiterAndCancelChangesNothing) {
  Show({"a", "b", "c"}, {0, 1, 2}, 0);
  // The answers are used in order: the first dialog is cancelled and the second returns ", ". The
  // cancelled run still counts as Ran but leaves the file unmodified.
  Window.Answers = {std::nullopt, std::string(", ")};
  EXPECT_EQ(Dispatcher.Execute(A::ClipMerge), TRunResult::Ran);
  EXPECT_EQ(Snapshot(History), "History{a,b,c}");
  EXPECT_FALSE(History.Modified());

  EXPECT_EQ(Dispatcher.Execute(A::ClipMerge), TRunResult::Ran);
  EXPECT_EQ(Snapshot(History), "History{a, b, c}");
  EXPECT_TRUE(History.Modified());
  EXPECT_EQ(Window.Calls,
            (std::vector<std::string>{"ask merge", "ask merge", "remove b", "remove c", "done a, b, c"}));
}

TEST_F(MergeCommandsTest, TheDropDownsNamedDelimitersMergeWithoutADialog) {
  for (const TNamedDelimiter& named : NamedDelimiters()) {
    SCOPED_TRACE(named.MergeItemName);
    Show({"a", "b"}, {0, 1}, 1);
    Window.Calls.clear();
    const TDelimiterChoice choice = named.Choice;
    // The body given to Execute replaces the dialog, so the named delimiter is used directly. b is
    // current, so the merged text ends in b and a is the first item removed.
    EXPECT_EQ(Dispatcher.Execute(A::ClipMerge, [this, choice] { Commands.Merge(choice); }), TRunResult::Ran);
    ASSERT_EQ(History.ChildCount(), 1u);
    EXPECT_EQ(History.FirstChild()->AsClip()->Text(), "a" + std::string(named.Text) + "b");
    EXPECT_EQ(Window.Calls.front(), "remove a");
  }
}

TEST_F(MergeCommandsTest, AnUnselectedCurrentClipIsNeverOverwritten) {
  Show({"a", "b", "c"}, {0, 1}, 2);
  // The rule refuses; the drop-down's direct call is refused by the merge itself.
  EXPECT_EQ(Dispatcher.Execute(A::ClipMerge), TRunResult::Disabled);
  Commands.Merge(TDelimiterChoice::Comma);
  EXPECT_EQ(Snapshot(History), "History{a,b,c}");
  EXPECT_FALSE(History.Modified());
  EXPECT_TRUE(Window.Calls.empty());
}

TEST_F(MergeCommandsTest, AutoAppendSwitchAndItsCheckMarks) {
  struct TStep {
    const char* Name;
    std::function<void()> Do;
    bool On;
    std::string Delimiter;
    size_t Checked;
    std::vector<std::string> Calls;
  };
  // The steps share one fixture and run in order, each starting from the state the last one left.
  // The delimiter outlives a switch-off ("\r\n--" stays while off). The checked item follows the
  // delimiter: Disable when off, the comma item (2) for a typed comma, Undelimited (0) for an
  // empty one, Another for a delimiter no item names.
  const TStep steps[] = {
      {"off at start", [] {}, false, "", kAutoAppendDisableItem, {}},
      {"the button while off asks; Cancel keeps it off",
       [this] {
         Window.Answers = {std::nullopt};
         Dispatcher.Execute(A::AutoAppend);
       },
       false,
       "",
       kAutoAppendDisableItem,
       {"ask auto append"}},
      {"OK switches on with the typed delimiter",
       [this] {
         Window.Answers = {std::string("\r\n--")};
         Dispatcher.Execute(A::AutoAppend);
       },
       true,
       "\r\n--",
       kAutoAppendAnotherItem,
       {"ask auto append"}},
      {"the button while on switches off without a dialog",
       [this] { Dispatcher.Execute(A::AutoAppend); },
       false,
       "\r\n--",
       kAutoAppendDisableItem,
       {}},
      {"a named item switches on", [this] { Commands.SwitchAutoAppendOn("\t"); }, true, "\t", 3, {}},
      {"a typed comma checks the comma item", [this] { Commands.SwitchAutoAppendOn(","); }, true, ",", 2, {}},
      {"an empty delimiter checks Undelimited", [this] { Commands.SwitchAutoAppendOn(""); }, true, "", 0, {}},
      {"Another Delimiter while on switches off",
       [this] { Dispatcher.Execute(A::AutoAppend); },
       false,
       "",
       kAutoAppendDisableItem,
       {}},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    // Calls is cleared first, so each step compares only the dialogs it opened.
    Window.Calls.clear();
    step.Do();
    EXPECT_EQ(Commands.AutoAppend(), step.On);
    EXPECT_EQ(Commands.AutoAppendDelimiter(), step.Delimiter);
    EXPECT_EQ(Commands.CheckedAutoAppendItem(), step.Checked);
    EXPECT_EQ(Dispatcher.States().IsChecked(A::AutoAppend), step.On);
    EXPECT_EQ(Window.Calls, step.Calls);
  }
}

TEST_F(MergeCommandsTest, AutoAppendWithEachKindOfDelimiter) {
  std::vector<std::string> delimiters;
  for (const TNamedDelimiter& named : NamedDelimiters())
    delimiters.emplace_back(named.Text);
  delimiters.push_back("\r\n--");  // typed in the dialog
  for (const std::string& delimiter : delimiters) {
    SCOPED_TRACE(VisibleDelimiter(delimiter));
    History.DeleteChildren();
    // Auto Append is switched off first, so "old" becomes a clip of its own; x, y and z then join
    // it, each after the delimiter.
    Commands.SwitchAutoAppendOff();
    Copy("old");
    Commands.SwitchAutoAppendOn(delimiter);
    Copy("x");
    Copy("y");
    Copy("z");
    ASSERT_EQ(History.ChildCount(), 1u);
    EXPECT_EQ(History.FirstChild()->AsClip()->Text(),
              "old" + delimiter + "x" + delimiter + "y" + delimiter + "z");
  }
  // With the ClipHistory empty the first copy is a new clip, and later copies join it.
  History.DeleteChildren();
  Commands.SwitchAutoAppendOn(",");
  Copy("first");
  Copy("second");
  ASSERT_EQ(History.ChildCount(), 1u);
  EXPECT_EQ(History.FirstChild()->AsClip()->Text(), "first,second");
}

TEST(Delimiters, RadioChoicesAndHowTheRecentListShowsThem) {
  // Every choice but Other ignores the typed text; Other returns that text as it is, even when it
  // is empty.
  EXPECT_EQ(DelimiterOf(TDelimiterChoice::LineBreak, "ignored"), "\r\n");
  EXPECT_EQ(DelimiterOf(TDelimiterChoice::Nothing, "ignored"), "");
  EXPECT_EQ(DelimiterOf(TDelimiterChoice::Other, "\r\n--"), "\r\n--");
  EXPECT_EQ(DelimiterOf(TDelimiterChoice::Other, ""), "");
  // The recent list replaces line breaks, tabs and blanks with visible marks and keeps every other
  // character as typed.
  EXPECT_EQ(VisibleDelimiter("\r\n--"), "\xC2\xB6--");
  EXPECT_EQ(VisibleDelimiter("\t; "), "\xE2\x86\x92;\xC2\xB7");
  EXPECT_NE(DelimiterDialogTexts(TDelimiterDialogKind::ClipMerge).RegistryKey,
            DelimiterDialogTexts(TDelimiterDialogKind::AutoAppend).RegistryKey);
}

}  // namespace
}  // namespace velmora::commands

// VelPaste and VelType from the hotkey to the target window, against a desktop of fake windows, a fake
// keyboard and an in-memory clipboard.
#include "commands/PasteModes.h"

#include <gtest/gtest.h>

#include "NoFilesEnvironment.h"
#include "commands/SequenceSource.h"
#include "commands/VelPasteClients.h"
#include "exchange/ClipboardExt.h"
#include "model/Clip.h"
#include "platform/ClipboardFormats.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeGlobalHotkeys.h"
#include "platform/fake/FakeKeySender.h"
#include "platform/fake/FakeWindowSystem.h"
#include "shell/VelmoraPrefs.h"

namespace velmora::commands {
namespace {

using platform::TFakeKeyPress;
using platform::TWindowId;
using platform::TWindowInfo;
namespace modifier = platform::modifier;

// Process id handed to TPasteModes. The dialog test further down adds a window 0x12 with this id
// that is not in OwnWindows, yet a hotkey pressed there is still treated as pressed inside the
// program.
constexpr uint32_t kOwnProcess = 100;
// The main window, added hidden by the fixture. ShowProgram makes it the active window.
const TWindowInfo kMain{0x10, "velmora", "Velmora", {}, kOwnProcess};
const TWindowInfo kEditor{0x100, "Gedit", "notes.txt - gedit", {}, 200};
// The class "XTerm" is what gives this window Shift+Insert instead of Ctrl+V in the keystroke
// test.
const TWindowInfo kTerminal{0x300, "XTerm", "xterm", {}, 300};

// The program's windows as the paste modes see them: a record of what they were asked to do.
class TRecordingWindow final : public TPasteWindow {
 public:
  // Keeps the fake desktop so that ShowProgram can move the focus, not only set a flag.
  explicit TRecordingWindow(platform::TFakeWindowSystem& windows) : FWindows(windows) {}

  // Showing also activates kMain through the fake desktop, so the active-window handler fires as a
  // real raise would. ShowCount lets tests tell a raise from a mode that leaves the program's
  // windows alone.
  void ShowProgram() override {
    Shown = true;
    ++ShowCount;
    FWindows.UserActivates(kMain.Id);
  }
  bool MainWindowShown() const override { return Shown; }
  // Only the flag changes here. The fake desktop's active window is left as it is, because
  // bringing the target back is the delivery's job.
  void HideAfterPaste() override {
    Shown = false;
    ++HideCount;
  }
  bool AlwaysVisible() const override { return Always; }
  void SetCaption(const std::string& caption) override { Caption = caption; }
  void SetTrayState(TPasteIcon icon, const std::string& toolTip) override {
    Icon = icon;
    ToolTip = toolTip;
  }
  void ShowChooseClipMessage(const std::string& text) override { ChooseMessages.push_back(text); }
  void ShowTip(const std::string& text, int helpContext) override {
    Tips.push_back(text);
    TipHelpContext = helpContext;
  }
  void ShowProblem(const std::string& text) override { Problems.push_back(text); }
  model::TClip* ActiveClip() override { return Clip; }
  TClipPage* ActiveClipPage() override { return nullptr; }
  shell::TPageKind ActivePageKind() const override { return Page; }
  void ShowAllCollectionsPage() override { Page = shell::TPageKind::AllCollections; }
  // Records the page kind at the moment of the call together with the text, so the VelType test
  // can check which page got the panel.
  void EnterVelTypeOnActivePage(const std::string& text) override { VelTypePanel = {Page, text}; }
  void LeaveVelTypeOnPages() override { VelTypePanel.reset(); }
  // The main window and 0x11 only.
  std::set<TWindowId> OwnWindows() const override { return {kMain.Id, 0x11}; }

  bool Shown = false;
  bool Always = false;
  int ShowCount = 0;
  int HideCount = 0;
  // Starts as the plain program caption. Tests compare back to it to see that a mode was left.
  std::string Caption = "Velmora";
  TPasteIcon Icon = TPasteIcon::Program;
  std::string ToolTip;
  std::vector<std::string> ChooseMessages;
  std::vector<std::string> Tips;
  int TipHelpContext = 0;
  std::vector<std::string> Problems;
  // Null until a test sets it, so VelPasteNow and VelTypeClip(nullptr) find no chosen clip.
  model::TClip* Clip = nullptr;
  // Starts on History, a page on which VelType has to open its panel on All Collections instead.
  shell::TPageKind Page = shell::TPageKind::History;
  std::optional<std::pair<shell::TPageKind, std::string>> VelTypePanel;

 private:
  platform::TFakeWindowSystem& FWindows;
};

class PasteModes : public ::testing::Test {
 protected:
  // The handler is set before the editor is activated, so Modes already follows the editor when a
  // test begins. FollowedWindow checks this at once.
  PasteModes() {
    // Defaults give VelPaste Ctrl+Alt+V and VelType Ctrl+Alt+Q, the keys the tip and hotkey tests
    // expect.
    Prefs.LoadDefaults();
    Windows.AddWindow(kMain, false);
    Windows.AddWindow(kEditor);
    Windows.AddWindow(kTerminal);
    Windows.SetActiveWindowHandler([this](TWindowId id) { Modes.ActiveWindowChanged(id); });
    Windows.UserActivates(kEditor.Id);
  }

  // The user presses a hotkey in the active window, still holding its Ctrl and Alt.
  void PressHotkey(int id) {
    Keyboard.HoldModifier(modifier::LeftCtrl);
    Keyboard.HoldModifier(modifier::LeftAlt);
    Modes.HotkeyPressed(id);
  }
  // Keeps the recorder and the fake desktop agreeing that the main window is visible.
  void ShowMainWindow() {
    Window.Shown = true;
    Windows.SetVisible(kMain.Id, true);
  }
  std::string ClipboardText() const {
    const std::string* text = Clipboard.Peek(platform::kTextFormat);
    // "(none)" stands in for a null text format, so a failed expectation prints it instead of
    // dereferencing null.
    return text != nullptr ? *text : "(none)";
  }

  // Members are built in declaration order, and each later one takes references to earlier ones:
  // Prefs to Environment, Keys to Keyboard, Delivery and Modes to most of the others. Reordering
  // them would hand over unconstructed objects.
  testing::TNoFilesEnvironment Environment;
  shell::TVelmoraPrefs Prefs{Environment};
  platform::TFakeWindowSystem Windows;
  platform::TFakeKeySender Keyboard;
  platform::TSimulatedKeys Keys{Keyboard};
  platform::TFakeClipboard Clipboard;
  exchange::TClipboardExt ClipboardObject{Clipboard, 1};
  platform::TFakeGlobalHotkeys Hotkeys;
  TRecordingWindow Window{Windows};
  TPasteDelivery Delivery{Windows, Keys, ClipboardObject, Prefs, nullptr};
  TPasteModes Modes{Window, Windows, Hotkeys, Delivery, Prefs, kOwnProcess};
  model::TClip Clip{model::kPlainText, "hello"};
};

TEST_F(PasteModes, HotkeyInAnotherApplicationPastesTheChosenClipThroughTheClipboard) {
  PressHotkey(hotkey::VelPaste);
  EXPECT_TRUE(Modes.VelPasteMode());
  EXPECT_TRUE(Window.Shown);
  EXPECT_EQ(Window.Caption, "Velmora - VelPaste into notes.txt - gedit");
  EXPECT_EQ(Window.Icon, TPasteIcon::VelPaste);
  // The target is the window that was active when the hotkey was pressed.
  EXPECT_EQ(Modes.Target().Id, kEditor.Id);

  // In VelPaste mode a double click pastes instead of following the double-click preferences.
  Modes.DoubleClickClip(&Clip);
  // The clip is on the clipboard with the ignore marker (so the ClipHistory skips it), the editor is in
  // front again and got Ctrl+V alone, without the Alt the user still holds.
  EXPECT_EQ(ClipboardText(), "hello");
  EXPECT_TRUE(Clipboard.Has(platform::kIgnoreFormat));
  EXPECT_EQ(Windows.ActiveWindow()->Id, kEditor.Id);
  // Only Ctrl+v reaches the editor, although Ctrl and Alt were held. The next check shows both are
  // held again after the paste.
  EXPECT_EQ(Keyboard.Chords(), std::vector<std::string>{"Ctrl+v"});
  EXPECT_EQ(Keyboard.HeldModifiers(), modifier::LeftCtrl | modifier::LeftAlt);
  EXPECT_FALSE(Modes.VelPasteMode());
  EXPECT_EQ(Window.Caption, "Velmora");
  EXPECT_EQ(Window.Icon, TPasteIcon::Program);
  // Hidden again because the program was hidden when the hotkey was pressed.
  EXPECT_FALSE(Window.Shown);
  EXPECT_TRUE(Window.Problems.empty());
}

TEST_F(PasteModes, TheProgramStaysVisibleWhenItWasShownBeforeOrAlwaysVisibleIsOn) {
  struct TCase {
    const char* Name;
    bool ShownBefore;
    bool AlwaysVisible;
    bool ShownAfter;
  };
  const TCase cases[] = {{"hidden before", false, false, false},
                         {"shown before", true, false, true},
                         {"Always Visible", false, true, true}};
  for (const TCase& each : cases) {
    SCOPED_TRACE(each.Name);
    Window.Shown = each.ShownBefore;
    Window.Always = each.AlwaysVisible;
    // Each case presses the hotkey with the editor in front, whatever the previous case left
    // active.
    Windows.UserActivates(kEditor.Id);
    Modes.HotkeyPressed(hotkey::VelPaste);
    Modes.VelPasteClip(&Clip);
    EXPECT_EQ(Window.Shown, each.ShownAfter);
  }
}

TEST_F(PasteModes, ASecondHotkeyPressWhileAModeIsOnKeepsWhetherTheProgramWasVisible) {
  // This press shows the program and activates kMain, so the program is visible before the second
  // press.
  Modes.HotkeyPressed(hotkey::VelPaste);
  // The user goes back to the editor and presses a hotkey again: the program is shown now, but only
  // because of the first press.
  Windows.UserActivates(kEditor.Id);
  Modes.HotkeyPressed(hotkey::VelType);
  // WasVisible stays as the first press found it, so the later paste still hides the program.
  EXPECT_FALSE(Modes.WasVisible());
  EXPECT_TRUE(Modes.VelTypeMode());
  // The VelType press replaces the VelPaste mode; the two are never on together.
  EXPECT_FALSE(Modes.VelPasteMode());
  Modes.VelTypeClip(&Clip);
  EXPECT_FALSE(Window.Shown);
}

TEST_F(PasteModes, NothingIsTypedWhenTheTargetIsGoneOrDoesNotComeToTheFront) {
  struct TCase {
    const char* Name;
    std::function<void(platform::TFakeWindowSystem&)> Change;
    const char* Problem;
  };
  const TCase cases[] = {
      {"closed", [](auto& windows) { windows.RemoveWindow(kEditor.Id); },
       "The clip was not pasted: the window \"notes.txt - gedit\" has been closed. The clip is on the "
       "clipboard."},
      {"id reused by another program's window",
       [](auto& windows) {
         windows.RemoveWindow(kEditor.Id);
         // Same id, other class, title and process. Expecting the "closed" message shows that a
         // matching id alone does not make the target still there.
         windows.AddWindow({kEditor.Id, "Firefox", "Mozilla Firefox", {}, 900});
       },
       "The clip was not pasted: the window \"notes.txt - gedit\" has been closed. The clip is on the "
       "clipboard."},
      {"activation refused", [](auto& windows) { windows.SetRefuseActivation(true); },
       "The clip was not pasted: the window \"notes.txt - gedit\" could not be brought to the front. The "
       "clip "
       "is on the clipboard."},
  };
  // Each case gets its own desktop with only the main window and the editor, so closing, replacing
  // or refusing leaves the fixture's desktop as it was. The clipboard object, preferences and
  // hotkeys are still the fixture's.
  for (const TCase& each : cases) {
    SCOPED_TRACE(each.Name);
    platform::TFakeWindowSystem windows;
    windows.AddWindow(kMain, false);
    windows.AddWindow(kEditor);
    windows.UserActivates(kEditor.Id);
    platform::TFakeKeySender keyboard;
    platform::TSimulatedKeys keys(keyboard);
    TRecordingWindow window(windows);
    TPasteDelivery delivery(windows, keys, ClipboardObject, Prefs, nullptr);
    TPasteModes modes(window, windows, Hotkeys, delivery, Prefs, kOwnProcess);
    modes.HotkeyPressed(hotkey::VelPaste);
    each.Change(windows);
    modes.VelPasteClip(&Clip);
    // No key at all is sent, not even a partial chord.
    EXPECT_TRUE(keyboard.Presses().empty());
    EXPECT_EQ(window.Problems, std::vector<std::string>{each.Problem});
    // The user reads the message in the program, which stays in front.
    EXPECT_TRUE(window.Shown);
    // Reads the fixture's clipboard, which the fresh delivery shares through ClipboardObject.
    EXPECT_EQ(ClipboardText(), "hello");
  }
}

TEST_F(PasteModes, TypingModeTypesTheTextWithoutControlCharactersAndGivesTheHeldKeysBack) {
  // With this preference off, the VelPaste press types the text instead of pasting through the
  // clipboard, as the checks below show.
  Prefs.VelPasteUnawareClipboard = false;
  // Capital A, small b, a line break, small c, capital D; DEL would delete a word, the others mean nothing.
  model::TClip clip(model::kPlainText, "Ab\r\ncD\x7f\x01\x1b");
  PressHotkey(hotkey::VelPaste);
  Modes.VelPasteClip(&clip);
  // "\r\n" arrives as one "\n", and the three control bytes at the end are dropped: "Ab\r\ncD"
  // plus those three gives "Ab\ncD".
  EXPECT_EQ(Keyboard.TypedText(), "Ab\ncD");
  EXPECT_TRUE(Keyboard.Chords().empty());  // the held Ctrl and Alt did not reach the typed keys
  EXPECT_EQ(Keyboard.HeldModifiers(), modifier::LeftCtrl | modifier::LeftAlt);
  EXPECT_EQ(Clipboard.ChangeCount(), 0u);
  // Before and after are typed one after the other.
  model::TClip pair(model::kBeforeAfterText, "");
  pair.SetBeforeText("<b>");
  pair.SetAfterText("</b>");
  // The editor is activated again and the second press goes without PressHotkey; the modifiers
  // from the first press are still held.
  Windows.UserActivates(kEditor.Id);
  Modes.HotkeyPressed(hotkey::VelPaste);
  Modes.VelPasteClip(&pair);
  // TypedText accumulates over both pastes, so the pair's "<b></b>" follows the first text.
  EXPECT_EQ(Keyboard.TypedText(), "Ab\ncD<b></b>");
}

TEST_F(PasteModes, TheWindowClassChoosesThePasteKeystroke) {
  // The class "konsole" gives Ctrl+Shift+V, sent as a capital 'V' with both modifiers.
  const TWindowInfo konsole{0x400, "konsole", "~ : bash", {}, 400};
  Windows.AddWindow(konsole);
  struct TCase {
    TWindowInfo Window;
    TFakeKeyPress Press;
  };
  const TCase cases[] = {
      {kEditor, {'v', modifier::LeftCtrl}},
      {kTerminal, {platform::keysym::Insert, modifier::LeftShift}},
      {konsole, {'V', modifier::LeftCtrl | modifier::LeftShift}},
  };
  // A fresh keyboard per case, so Presses holds only that case's keystroke.
  for (const TCase& each : cases) {
    SCOPED_TRACE(each.Window.Class);
    platform::TFakeKeySender keyboard;
    platform::TSimulatedKeys keys(keyboard);
    TPasteDelivery delivery(Windows, keys, ClipboardObject, Prefs, nullptr);
    // SendClip is called directly with a target made from the window, without Modes or a hotkey.
    EXPECT_TRUE(delivery.SendClip(TPasteTarget::Of(each.Window), Clip, {}).Pasted);
    EXPECT_EQ(keyboard.Presses(), std::vector<TFakeKeyPress>{each.Press});
  }
}

TEST_F(PasteModes, NoClipChosenKeepsTheModeAndSaysWhatToDo) {
  Modes.HotkeyPressed(hotkey::VelPaste);
  // No clip is active (Window.Clip is null), so the mode stays on and the user is told what to do.
  Modes.VelPasteNow();
  EXPECT_EQ(Window.ChooseMessages,
            std::vector<std::string>{"Please select the Clip you want to paste into notes.txt - gedit."});
  EXPECT_TRUE(Modes.VelPasteMode());

  Windows.UserActivates(kEditor.Id);
  Modes.HotkeyPressed(hotkey::VelType);
  Modes.VelTypeClip(nullptr);
  // The VelType message is the VelPaste one plus a sentence on abbreviations, joined by two
  // spaces.
  EXPECT_EQ(
      Window.ChooseMessages.back(),
      "Please select the Clip you want to paste into notes.txt - gedit.  You can do so by typing in the "
      "VelType abbreviation of the Clip you are looking for.");
  EXPECT_TRUE(Modes.VelTypeMode());
  EXPECT_TRUE(Keyboard.Presses().empty());
}

TEST_F(PasteModes, AHotkeyPressedInsideTheProgramChoosesTheShownClipOrExplainsItself) {
  // The hotkeys are pressed with the program itself in front.
  ShowMainWindow();
  Windows.UserActivates(kMain.Id);
  Modes.HotkeyPressed(hotkey::VelPaste);
  Modes.HotkeyPressed(hotkey::VelType);
  EXPECT_FALSE(Modes.VelPasteMode());
  EXPECT_EQ(Window.Tips.size(), 2u);
  EXPECT_EQ(Window.Tips[0],
            "You pressed the VelPaste shortcut Ctrl+Alt+V defined on the Operation page in the Preferences.\n"
            "Press this key combination while working with another application, to quickly paste a Clip into "
            "the other application by double clicking on it in Velmora.");
  // Only the part naming the key is checked; the rest is built like the VelPaste tip.
  EXPECT_NE(Window.Tips[1].find("VelType shortcut Ctrl+Alt+Q"), std::string::npos);
  EXPECT_EQ(Window.TipHelpContext, kHotkeyTipHelpContext);
  // A dialog of the program (another window of its process) is the program too.
  Windows.AddWindow({0x12, "velmora", "Merge Clips", {"_NET_WM_WINDOW_TYPE_DIALOG"}, kOwnProcess});
  Windows.UserActivates(0x12);
  Modes.HotkeyPressed(hotkey::VelPaste);
  EXPECT_EQ(Window.Tips.size(), 3u);

  // In a mode, the hotkey pressed again in the program pastes the shown clip.
  Windows.UserActivates(kEditor.Id);
  // Enters VelPaste mode from the editor. ShowProgram then puts the main window in front for the
  // second press.
  Modes.HotkeyPressed(hotkey::VelPaste);
  // The clip becomes active only after the mode is on; the second press pastes it.
  Window.Clip = &Clip;
  Modes.HotkeyPressed(hotkey::VelPaste);
  EXPECT_EQ(Keyboard.Chords(), std::vector<std::string>{"Ctrl+v"});
}

TEST_F(PasteModes, TheBringToFrontHotkeyShowsTheProgramOrHidesIt) {
  struct TCase {
    const char* Name;
    bool InProgram;
    bool HidePref;
    bool ShownAfter;
  };
  const TCase cases[] = {{"pressed in another application", false, false, true},
                         {"pressed in the program, hiding on", true, true, false},
                         {"pressed in the program, hiding off", true, false, true}};
  for (const TCase& each : cases) {
    SCOPED_TRACE(each.Name);
    // Hiding matters only when the hotkey comes from within the program; from another application
    // the program is always shown.
    Prefs.VelmoraHotkeyHide = each.HidePref;
    Window.Shown = each.InProgram;
    Windows.UserActivates(each.InProgram ? kMain.Id : kEditor.Id);
    Modes.HotkeyPressed(hotkey::Bring);
    EXPECT_EQ(Window.Shown, each.ShownAfter);
    // The bring-to-front hotkey never starts a paste mode.
    EXPECT_FALSE(Modes.VelPasteMode());
  }
}

TEST_F(PasteModes, CaptionsCutTheTitleToThirtyNineCharacters) {
  struct TCase {
    std::string Title;
    std::string Shown;
  };
  // Cases at and around the limit: 39 characters stay whole and 40 lose the last.
  const TCase cases[] = {
      {"short", "short"},
      {std::string(39, 'x'), std::string(39, 'x')},
      {std::string(40, 'x'), std::string(39, 'x')},
      // Characters, not bytes: a cut never splits one.
      {std::string(38, 'x') + "\xc3\xa9\xc3\xa9", std::string(38, 'x') + "\xc3\xa9"},
      {"a | b", "a | b"},
  };
  for (const TCase& each : cases) {
    SCOPED_TRACE(each.Title);
    EXPECT_EQ(VelPasteCaption(each.Title), "Velmora - VelPaste into " + each.Shown);
    EXPECT_EQ(VelTypeCaption(each.Title), "Velmora - VelType into " + each.Shown);
  }
}

TEST_F(PasteModes, DoubleClickFollowsTheCopySendAndHidePreferences) {
  struct TCase {
    const char* Name;
    bool Copy, Send, Hide;
    bool OtherWindowSeen;
    bool Copied, Sent, Hidden;
  };
  const TCase cases[] = {
      {"copy (the default)", true, false, false, true, true, false, false},
      {"copy and hide", true, false, true, true, true, false, true},
      {"send and hide", false, true, true, true, true, true, true},
      {"send with no other window ever in front", false, true, true, false, false, false, false},
      {"hide alone does nothing", false, false, true, true, false, false, false},
  };
  for (const TCase& each : cases) {
    SCOPED_TRACE(each.Name);
    // Fresh preferences from the defaults each round, so one case's flags never carry into the
    // next.
    shell::TVelmoraPrefs prefs(Environment);
    prefs.LoadDefaults();
    prefs.DoubleClickCopy = each.Copy;
    prefs.DoubleClickSend = each.Send;
    prefs.DoubleClickHide = each.Hide;
    platform::TFakeWindowSystem windows;
    windows.AddWindow(kMain);
    windows.AddWindow(kEditor);
    platform::TFakeClipboard clipboard;
    exchange::TClipboardExt clipboardObject(clipboard, 1);
    platform::TFakeKeySender keyboard;
    platform::TSimulatedKeys keys(keyboard);
    TRecordingWindow window(windows);
    TPasteDelivery delivery(windows, keys, clipboardObject, prefs, nullptr);
    TPasteModes modes(window, windows, Hotkeys, delivery, prefs, kOwnProcess);
    // Wired so that Modes sees the activations below.
    windows.SetActiveWindowHandler([&](TWindowId id) { modes.ActiveWindowChanged(id); });
    // Decides whether any other application was ever in front before the program. With none, Send
    // has no target, and the table expects nothing copied, sent or hidden.
    if (each.OtherWindowSeen)
      windows.UserActivates(kEditor.Id);
    windows.UserActivates(kMain.Id);
    window.Shown = true;
    modes.DoubleClickClip(&Clip);
    EXPECT_EQ(clipboard.Has(platform::kTextFormat), each.Copied);
    EXPECT_EQ(keyboard.Chords().size(), each.Sent ? 1u : 0u);
    EXPECT_EQ(window.Shown, !each.Hidden);
  }
}

TEST_F(PasteModes, RegisteringHotkeysAgainReleasesTheOldGrabsFirst) {
  // Dereferences the optional chord; the test assumes the converted short cut is valid.
  const auto chord = [](platform::TShortCut shortCut) {
    return *platform::HotkeyChordFromShortCut(shortCut);
  };
  EXPECT_TRUE(Modes.UpdateHotkeys().empty());
  // Two grabs under the default preferences.
  EXPECT_EQ(Hotkeys.GrabCount(), 2u);  // VelPaste and VelType; bring to front and capture are off
  // The two hotkeys trade keys: each new key is still held by the other id until all are released.
  std::swap(Prefs.VelPasteHotkey, Prefs.VelTypeHotkey);
  Prefs.ClipHistoryHotkeyEnabled = true;
  EXPECT_TRUE(Modes.UpdateHotkeys().empty());
  // After the swap VelPaste holds Ctrl+Alt+Q, VelType's default key.
  EXPECT_EQ(Hotkeys.Registered(hotkey::VelPaste), platform::kShortCutCtrl | platform::kShortCutAlt | 'Q');
  EXPECT_EQ(Hotkeys.Registered(hotkey::Capture), platform::kShortCutCtrl | platform::kShortCutAlt | 'C');
  // Switched off, or without a key: released.
  Prefs.VelTypeEnabled = false;
  Prefs.ClipHistoryHotkey = 0;
  // The chord is the one VelPaste now uses, Ctrl+Alt+Q. It is refused, VelType is off and Capture
  // has no key, so no grab is left.
  Hotkeys.SetTakenByOthers(chord(Prefs.VelPasteHotkey));
  const std::vector<std::string> problems = Modes.UpdateHotkeys();
  EXPECT_EQ(problems, std::vector<std::string>{
                          "Cannot register the hotkey Ctrl+Alt+Q: another program already uses it"});
  EXPECT_EQ(Hotkeys.GrabCount(), 0u);
}

TEST_F(PasteModes, TheTrayTargetFollowsOnlyWindowsOfOtherApplications) {
  EXPECT_EQ(Modes.FollowedWindow().Id, kEditor.Id);
  // Activating each of these must leave the followed window on the editor.
  const TWindowInfo passedOver[] = {
      kMain,
      {0x12, "velmora", "Preferences", {}, kOwnProcess},                   // a window of our process
      {0x500, "Gimp", "Open Image", {"_NET_WM_WINDOW_TYPE_DIALOG"}, 500},  // another program's dialog
      {0x501, "Xfce4-panel", "panel", {}, 501},                            // the taskbar
      {0x502, "", "no class", {}, 502},
  };
  for (const TWindowInfo& window : passedOver) {
    SCOPED_TRACE(window.Title);
    Windows.AddWindow(window);
    Windows.UserActivates(window.Id);
    EXPECT_EQ(Modes.FollowedWindow().Id, kEditor.Id);
  }
  // Another application's plain window replaces the followed one.
  Windows.UserActivates(kTerminal.Id);
  EXPECT_EQ(Modes.FollowedWindow().Id, kTerminal.Id);
}

TEST_F(PasteModes, TheTrayCommandsAreHintedWithTheTargetsTitleAndOffWhenItIsGone) {
  const TWindowInfo mail{0x600, "Thunderbird", "Inbox | Mail", {}, 600};
  Windows.AddWindow(mail);
  Windows.UserActivates(mail.Id);
  TCommandState state;
  // FillState reports whether the followed window still exists.
  Modes.FillState(state);
  EXPECT_TRUE(state.TargetWindowVisible);
  // The bar is part of the title; the hint is not split there.
  EXPECT_EQ(Modes.TrayHint(false), "VelPaste into Inbox | Mail");
  EXPECT_EQ(Modes.TrayHint(true), "VelType into Inbox | Mail");

  Windows.RemoveWindow(mail.Id);
  Modes.FillState(state);
  EXPECT_FALSE(state.TargetWindowVisible);
  EXPECT_EQ(Modes.TrayHint(false), "");
  // A new window under the old id is not the followed one.
  Windows.AddWindow({mail.Id, "Firefox", "Mozilla Firefox", {}, 900});
  EXPECT_FALSE(Modes.FollowedWindowVisible());
}

TEST_F(PasteModes, VelTypeOpensThePanelOnACollectionOrOnAllCollections) {
  struct TCase {
    shell::TPageKind Page;
    shell::TPageKind PanelOn;
  };
  const TCase cases[] = {{shell::TPageKind::Collection, shell::TPageKind::Collection},
                         {shell::TPageKind::AllCollections, shell::TPageKind::AllCollections},
                         {shell::TPageKind::History, shell::TPageKind::AllCollections},
                         {shell::TPageKind::Clipboard, shell::TPageKind::AllCollections}};
  // Set once; every case expects the panel to get this text.
  Modes.SetVelTypeText("sig");
  for (const TCase& each : cases) {
    SCOPED_TRACE(static_cast<int>(each.Page));
    Window.Page = each.Page;
    // Activated before each press so that every case targets the editor.
    Windows.UserActivates(kEditor.Id);
    Modes.HotkeyPressed(hotkey::VelType);
    EXPECT_EQ(Window.Caption, "Velmora - VelType into notes.txt - gedit");
    EXPECT_EQ(Window.Icon, TPasteIcon::VelType);
    ASSERT_TRUE(Window.VelTypePanel);
    EXPECT_EQ(*Window.VelTypePanel, std::make_pair(each.PanelOn, std::string("sig")));
    // Leaving VelType clears the panel through LeaveVelTypeOnPages.
    Modes.LeaveVelType();
    EXPECT_FALSE(Window.VelTypePanel);
  }
}

TEST_F(PasteModes, EscapeLeavesTheModeAndReturnsToTheTarget) {
  // Outside a mode Escape reports false, letting other handlers take the key.
  EXPECT_FALSE(Modes.Escape());
  Modes.HotkeyPressed(hotkey::VelType);
  EXPECT_TRUE(Modes.Escape());
  EXPECT_FALSE(Modes.VelTypeMode());
  EXPECT_EQ(Windows.ActiveWindow()->Id, kEditor.Id);
  EXPECT_FALSE(Window.Shown);
  EXPECT_TRUE(Keyboard.Presses().empty());
}

// SequencePaste as the modes see it: armed, with a list of clips to hand out.
class TListSequence final : public TSequenceSource {
 public:
  bool SequenceArmed() const override { return Armed; }
  // Hands out clips in order. When they run out it disarms and returns null, which is how the test
  // models the end of a sequence.
  model::TClip* NextSequenceClip() override {
    if (Next >= Clips.size()) {
      Armed = false;
      return nullptr;
    }
    return Clips[Next++];
  }
  bool Armed = true;
  std::vector<model::TClip*> Clips;
  size_t Next = 0;
};

TEST_F(PasteModes, AnArmedSequencePastesAtOnceAndFallsBackToVelPasteAtItsEnd) {
  TListSequence sequence;
  sequence.Clips = {&Clip};
  Modes.SetSequence(&sequence);
  // Only an armed sequence's VelPaste press in another application sends keys at once (the window then
  // waits for the hotkey's key to be released).
  EXPECT_TRUE(Modes.DeliversAtOnce(hotkey::VelPaste));
  EXPECT_FALSE(Modes.DeliversAtOnce(hotkey::VelType));
  Windows.UserActivates(kMain.Id);
  EXPECT_FALSE(Modes.DeliversAtOnce(hotkey::VelPaste));
  Windows.UserActivates(kEditor.Id);
  // The list's only clip is pasted at once, without a mode or a raise.
  PressHotkey(hotkey::VelPaste);
  EXPECT_EQ(Keyboard.Chords(), std::vector<std::string>{"Ctrl+v"});
  EXPECT_EQ(Window.ShowCount, 0);  // the program's windows stay as they are
  EXPECT_FALSE(Modes.VelPasteMode());
  EXPECT_EQ(Keyboard.HeldModifiers(), modifier::LeftCtrl | modifier::LeftAlt);

  // The list is used up: NextSequenceClip disarms and returns null, and the press falls back to an
  // ordinary VelPaste mode that shows the program.
  Modes.HotkeyPressed(hotkey::VelPaste);
  EXPECT_FALSE(sequence.Armed);
  EXPECT_FALSE(Modes.DeliversAtOnce(hotkey::VelPaste));
  EXPECT_TRUE(Modes.VelPasteMode());
  EXPECT_EQ(Window.ShowCount, 1);

  // True only when a mode was left; the second call finds none.
  EXPECT_TRUE(Modes.LeavePasteMode());
  EXPECT_FALSE(Modes.LeavePasteMode());
  // Arming changes caption, tool tip and icon together; Off restores the plain ones.
  Modes.SequenceArmChanged(TSequenceArm::Down);
  EXPECT_EQ(Window.Caption, "Velmora - SequencePaste Down");
  EXPECT_EQ(Window.ToolTip, "Velmora - SequencePaste Down");
  EXPECT_EQ(Window.Icon, TPasteIcon::SequencePasteDown);
  Modes.SequenceArmChanged(TSequenceArm::Off);
  EXPECT_EQ(Window.Caption, "Velmora");
  EXPECT_EQ(Window.Icon, TPasteIcon::Program);
}

// An application connected through the automation interface, taking clips by event.
class TRecordingClients final : public TVelPasteClients {
 public:
  // Only the window with the id in Connected counts as connected.
  bool IsConnected(TWindowId window) override { return window == Connected; }
  void FireVelPaste(TWindowId window, const model::TClip& clip) override {
    Fired.emplace_back(window, clip.Text());
  }
  // A fixed answer lets the test see that VelTypeText came from the client.
  std::string QueryVelType(TWindowId) override { return "answer"; }
  TWindowId Connected = 0;
  std::vector<std::pair<TWindowId, std::string>> Fired;
};

TEST_F(PasteModes, AConnectedApplicationGetsTheClipAsAnEventWithoutKeys) {
  TRecordingClients clients;
  clients.Connected = kEditor.Id;
  Modes.SetClients(&clients);
  Modes.HotkeyPressed(hotkey::VelType);
  // The VelType press asked the connected client for the text.
  EXPECT_EQ(Modes.VelTypeText(), "answer");
  Modes.VelTypeClip(&Clip);
  EXPECT_EQ(clients.Fired, (std::vector<std::pair<TWindowId, std::string>>{{kEditor.Id, "hello"}}));
  EXPECT_TRUE(Keyboard.Presses().empty());
  // No keys and no clipboard change: the clip went only as an event to the connected window.
  EXPECT_EQ(Clipboard.ChangeCount(), 0u);  // VelPasteAwareClipboard is off by default
  EXPECT_EQ(Windows.ActiveWindow()->Id, kEditor.Id);
}

}  // namespace
}  // namespace velmora::commands

// Hotkey registrations against the fake desktop: grabs, failures in words, replacement and presses.
#include "platform/GlobalHotkeys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/FakeGlobalHotkeys.h"

namespace velmora::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Tests hotkey registration on a fake that stands in for the desktop's key grabs. Register turns a
// shortcut code into a grab and returns either success or a readable Problem. Press delivers the
// id of a grabbed chord to the press handler. Each chord below names the same keys as the code of
// the same name, as the Press calls after their Register show. The fixture's handler records ids
// in the order they fire.
constexpr TShortCut kCtrlAltV = 0xC056;
constexpr TShortCut kCtrlAltQ = 0xC051;
const THotkeyChord kChordCtrlAltV{'v', kShortCutCtrl | kShortCutAlt};
const THotkeyChord kChordCtrlAltQ{'q', kShortCutCtrl | kShortCutAlt};

struct GlobalHotkeysTest : ::testing::Test {
  GlobalHotkeysTest() {
    hotkeys.SetPressHandler([this](int id) { pressed.push_back(id); });
  }
  TFakeGlobalHotkeys hotkeys;
  std::vector<int> pressed;
};

TEST_F(GlobalHotkeysTest, PressOfARegisteredChordReportsItsId) {
  ASSERT_TRUE(hotkeys.Register(2, kCtrlAltV).Registered);
  ASSERT_TRUE(hotkeys.Register(3, kCtrlAltQ).Registered);
  hotkeys.Press(kChordCtrlAltQ);
  hotkeys.Press(kChordCtrlAltV);
  hotkeys.Press({'v', kShortCutCtrl});  // not grabbed: the desktop does not report it
  EXPECT_THAT(pressed, ElementsAre(3, 2));
  // Registered gives back the code an id holds.
  EXPECT_EQ(hotkeys.Registered(2), kCtrlAltV);
}

TEST_F(GlobalHotkeysTest, ChordOfAnotherProgramIsAReportedFailure) {
  hotkeys.SetTakenByOthers(kChordCtrlAltV);
  const THotkeyRegistration result = hotkeys.Register(2, kCtrlAltV);
  EXPECT_FALSE(result.Registered);
  // The message names the keys in readable form, as modifiers joined by plus signs.
  EXPECT_EQ(result.Problem, "Cannot register the hotkey Ctrl+Alt+V: another program already uses it");
  EXPECT_FALSE(hotkeys.Registered(2));
}

TEST_F(GlobalHotkeysTest, SameChordTwiceInTheProgramIsRefused) {
  ASSERT_TRUE(hotkeys.Register(2, kCtrlAltV).Registered);
  const THotkeyRegistration result = hotkeys.Register(3, kCtrlAltV);
  EXPECT_FALSE(result.Registered);
  // A clash inside the program gets its own wording, distinct from another program's grab.
  EXPECT_THAT(result.Problem, HasSubstr("Velmora uses it for another hotkey"));
  // Id 2 keeps its grab and still fires.
  hotkeys.Press(kChordCtrlAltV);
  EXPECT_THAT(pressed, ElementsAre(2));
}

TEST_F(GlobalHotkeysTest, CodesWithoutAUsableKeyAreRefused) {
  EXPECT_EQ(hotkeys.Register(1, 0).Problem, "Cannot register a hotkey without a key");
  // A key that can't be used is shown by its hex value after the modifiers.
  EXPECT_EQ(hotkeys.Register(1, kShortCutCtrl | 0x92).Problem,
            "Cannot register the hotkey Ctrl+Key 0x92: the key cannot be used on this desktop");
  // Neither refusal leaves a grab behind.
  EXPECT_EQ(hotkeys.GrabCount(), 0u);
}

TEST_F(GlobalHotkeysTest, ReRegisteringReplacesTheOldGrab) {
  ASSERT_TRUE(hotkeys.Register(2, kCtrlAltV).Registered);
  ASSERT_TRUE(hotkeys.Register(2, kCtrlAltQ).Registered);
  EXPECT_FALSE(hotkeys.IsGrabbed(kChordCtrlAltV));
  EXPECT_TRUE(hotkeys.IsGrabbed(kChordCtrlAltQ));
  // The same key again for the same id is no conflict with itself.
  EXPECT_TRUE(hotkeys.Register(2, kCtrlAltQ).Registered);
  // One id never holds two grabs.
  EXPECT_EQ(hotkeys.GrabCount(), 1u);
}

TEST_F(GlobalHotkeysTest, FailedReRegistrationLeavesTheIdUnregistered) {
  ASSERT_TRUE(hotkeys.Register(2, kCtrlAltV).Registered);
  hotkeys.SetTakenByOthers(kChordCtrlAltQ);
  EXPECT_FALSE(hotkeys.Register(2, kCtrlAltQ).Registered);
  // The old grab is released before the new one fails, so the id is left with none instead of
  // keeping the old chord.
  EXPECT_FALSE(hotkeys.Registered(2));
  EXPECT_EQ(hotkeys.GrabCount(), 0u);
}

TEST_F(GlobalHotkeysTest, UnregisterReleasesTheGrabAndHandlerMayChangeRegistrations) {
  ASSERT_TRUE(hotkeys.Register(2, kCtrlAltV).Registered);
  // The handler may unregister the id it is told about; the second press then finds no grab and
  // reports nothing.
  hotkeys.SetPressHandler([this](int id) {
    pressed.push_back(id);
    hotkeys.Unregister(id);
  });
  hotkeys.Press(kChordCtrlAltV);
  hotkeys.Press(kChordCtrlAltV);
  EXPECT_THAT(pressed, ElementsAre(2));
  EXPECT_EQ(hotkeys.GrabCount(), 0u);
  hotkeys.Unregister(7);  // unknown ids are ignored
}

}  // namespace
}  // namespace velmora::platform

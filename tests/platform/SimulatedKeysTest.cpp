// Chords and typed text through the fake keyboard: what the focused application receives, and the
// modifier keys the user holds before, during and after.
#include "platform/SimulatedKeys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/Errors.h"
#include "platform/fake/FakeKeySender.h"

namespace velmora::platform {
namespace {

using ::testing::ElementsAre;

TEST(KeysymsForTextTest, LineBreaksAreOneReturnEachAndControlsAreLeftOut) {
  const TKeysym ret = keysym::Return;
  EXPECT_THAT(KeysymsForText("a\r\nb\rc\nd"), ElementsAre('a', ret, 'b', ret, 'c', ret, 'd'));
  EXPECT_THAT(KeysymsForText("\n\n\r\r\n"), ElementsAre(ret, ret, ret, ret));
  EXPECT_THAT(KeysymsForText("x\ty\x01\x7f"), ElementsAre('x', keysym::Tab, 'y'));
  EXPECT_THAT(KeysymsForText("é€"), ElementsAre(0xE9u, 0x10020ACu));
  // Bytes that are not UTF-8: their Latin-1 character, or nothing for a C1 control.
  EXPECT_THAT(KeysymsForText("\xE9!\x85"), ElementsAre(0xE9u, '!'));
}

struct SimulatedKeysTest : ::testing::Test {
  TFakeKeySender keyboard{2};
  TSimulatedKeys keys{keyboard};
};

TEST_F(SimulatedKeysTest, PasteReleasesTheHotkeyModifiersAndPressesThemAgain) {
  // The user still holds Ctrl+Alt from the hotkey, and right Shift.
  keyboard.HoldModifier(modifier::LeftCtrl);
  keyboard.HoldModifier(modifier::LeftAlt);
  keyboard.HoldModifier(modifier::RightShift);
  keys.PasteWithCtrlV();
  EXPECT_THAT(keyboard.Chords(), ElementsAre("Ctrl+v"));  // neither Alt nor Shift leaks into it
  EXPECT_EQ(keyboard.HeldModifiers(), modifier::LeftCtrl | modifier::LeftAlt | modifier::RightShift);
}

TEST_F(SimulatedKeysTest, ShiftInsertChord) {
  keyboard.HoldModifier(modifier::LeftAlt);
  keys.PasteWithShiftInsert();
  EXPECT_THAT(keyboard.Presses(), ElementsAre(TFakeKeyPress{keysym::Insert, modifier::LeftShift}));
  EXPECT_EQ(keyboard.HeldModifiers(), modifier::LeftAlt);
}

TEST_F(SimulatedKeysTest, TypedTextArrivesWithTheRightCaseAndLineBreaksAsEnter) {
  keyboard.HoldModifier(modifier::LeftCtrl);
  keyboard.HoldModifier(modifier::RightAlt);
  EXPECT_EQ(keys.TypeText("Ab\r\ncD"), 0u);
  EXPECT_EQ(keyboard.TypedText(), "Ab\ncD");
  EXPECT_TRUE(keyboard.Chords().empty());  // a held Ctrl or Alt never reaches the typed keys
  EXPECT_EQ(keyboard.HeldModifiers(), modifier::LeftCtrl | modifier::RightAlt);
}

TEST_F(SimulatedKeysTest, CapsLockIsOffWhileTypingAndOnAgainAfterwards) {
  keyboard.SetCapsLock(true);
  EXPECT_EQ(keys.TypeText("Ab1"), 0u);
  EXPECT_EQ(keyboard.TypedText(), "Ab1");  // not "aB1"
  EXPECT_TRUE(keyboard.CapsLockOn());
  keyboard.FailAfter(3);  // Caps Lock tapped off, Shift down; the key of "A" fails
  EXPECT_THROW(keys.TypeText("Ab"), EVelmoraError);
  EXPECT_TRUE(keyboard.CapsLockOn());
  EXPECT_EQ(keyboard.HeldModifiers(), 0);
}

TEST_F(SimulatedKeysTest, CharactersMissingFromTheKeymapAreTypedOnLentKeys) {
  EXPECT_EQ(keys.TypeText("Aé€\nb é"), 0u);
  EXPECT_EQ(keyboard.TypedText(), "Aé€\nb é");
  EXPECT_EQ(keyboard.BorrowCount(), 1u);  // two missing characters, two spare keys: one keymap change
  EXPECT_FALSE(keyboard.KeysLent());
}

TEST_F(SimulatedKeysTest, MoreMissingCharactersThanSpareKeysAreLentInBatches) {
  EXPECT_EQ(keys.TypeText("äöüäßx"), 0u);
  EXPECT_EQ(keyboard.TypedText(), "äöüäßx");
  EXPECT_EQ(keyboard.BorrowCount(), 3u);  // {ä, ö}, then {ü, ä}, then {ß}
  EXPECT_FALSE(keyboard.KeysLent());
}

TEST(SimulatedKeysNoSpareTest, WithoutSpareKeysMissingCharactersAreCountedAsSkipped) {
  TFakeKeySender keyboard(0);
  TSimulatedKeys keys(keyboard);
  EXPECT_EQ(keys.TypeText("a€b€"), 2u);
  EXPECT_EQ(keyboard.TypedText(), "ab");
}

TEST_F(SimulatedKeysTest, ModifiersAreRestoredAndKeysReturnedWhenSendingFails) {
  keyboard.HoldModifier(modifier::LeftCtrl);
  keyboard.HoldModifier(modifier::LeftAlt);
  keyboard.FailAfter(4);  // fails inside the text, after the modifiers were released
  EXPECT_THROW(keys.TypeText("ab€c"), EVelmoraError);
  EXPECT_EQ(keyboard.HeldModifiers(), modifier::LeftCtrl | modifier::LeftAlt);
  EXPECT_FALSE(keyboard.KeysLent());
}

TEST_F(SimulatedKeysTest, KeyHeldOnAnotherKeyboardIsNotPressedASecondTime) {
  // The X server ignores a simulated release of a key another keyboard holds. Pressing that key again
  // afterwards would leave it down for good once the user lets go.
  keyboard.HoldModifier(modifier::LeftCtrl, /*onOtherKeyboard=*/true);
  keys.TypeText("x");
  EXPECT_EQ(keys.SentModifiers(), modifier::LeftCtrl);
  keyboard.LetGo(modifier::LeftCtrl);
  EXPECT_EQ(keyboard.HeldModifiers(), 0);
}

TEST_F(SimulatedKeysTest, SetModifiersFollowsTheOrderAndBitsOfTheRules) {
  keyboard.HoldModifier(modifier::RightCtrl);
  keyboard.HoldModifier(modifier::LeftShift);
  keys.SaveModifiers();
  EXPECT_EQ(keys.PhysicalModifiers(), modifier::RightCtrl | modifier::LeftShift);
  keys.SetModifiers(/*shift=*/false, /*alt=*/true, /*ctrl=*/true);
  // Right Ctrl is kept (it already counts as Ctrl), Shift released, left Alt pressed.
  EXPECT_EQ(keys.SentModifiers(), modifier::RightCtrl | modifier::LeftAlt);
  EXPECT_EQ(keyboard.HeldModifiers(), modifier::RightCtrl | modifier::LeftAlt);
  keys.RestoreModifiers();
  EXPECT_EQ(keyboard.HeldModifiers(), modifier::RightCtrl | modifier::LeftShift);
}

TEST_F(SimulatedKeysTest, TapKeyOfAKeyTheKeyboardLacksIsAnError) {
  EXPECT_THROW(keys.TapKey(vk::F24), EVelmoraError);
  EXPECT_THROW(keys.TapKey(0x92), EVelmoraError);
  keys.TapKey(vk::Return);
  EXPECT_EQ(keyboard.TypedText(), "\n");
}

}  // namespace
}  // namespace velmora::platform

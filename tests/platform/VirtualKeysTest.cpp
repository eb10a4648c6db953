// The virtual-key table: keysyms both ways and the names shortcut texts use.
#include "platform/VirtualKeys.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

// Each row is checked in four directions, so its keysym must be the one the reverse lookup picks
// and its display name the one the name lookup reads back.
struct TKeyCase {
  const char* Name;
  uint8_t VirtualKey;
  TKeysym Keysym;
  const char* DisplayName;
};

// One row per kind of key; add a row for a key that went wrong rather than a new test.
const TKeyCase kKeyCases[] = {
    {"letter", 'V', 'v', "V"},
    {"digit", '7', '7', "7"},
    {"F1", vk::F1, 0xFFBE, "F1"},
    {"F12", vk::F1 + 11, 0xFFC9, "F12"},
    {"F24", vk::F24, 0xFFD5, "F24"},
    {"page up", vk::Prior, 0xFF55, "PgUp"},
    {"page down", vk::Next, 0xFF56, "PgDn"},
    {"home", vk::Home, 0xFF50, "Home"},
    {"end", vk::End, 0xFF57, "End"},
    {"left arrow", vk::Left, 0xFF51, "Left"},
    {"down arrow", vk::Down, 0xFF54, "Down"},
    {"insert", vk::Insert, 0xFF63, "Ins"},
    {"delete", vk::Delete, 0xFFFF, "Del"},
    {"enter", vk::Return, 0xFF0D, "Enter"},
    {"tab", vk::Tab, 0xFF09, "Tab"},
    {"escape", vk::Escape, 0xFF1B, "Esc"},
    {"backspace", vk::Back, 0xFF08, "BkSp"},
    {"space", vk::Space, 0x20, "Space"},
    {"keypad 0", vk::Numpad0, 0xFFB0, "Num 0"},
    {"keypad 9", vk::Numpad0 + 9, 0xFFB9, "Num 9"},
    {"keypad multiply", vk::Multiply, 0xFFAA, "Num *"},
    {"keypad add", vk::Add, 0xFFAB, "Num +"},
    {"keypad subtract", vk::Subtract, 0xFFAD, "Num -"},
    {"keypad decimal", vk::Decimal, 0xFFAE, "Num ."},
    {"keypad divide", vk::Divide, 0xFFAF, "Num /"},
    {"semicolon", vk::Oem1, ';', ";"},
    {"equals", vk::OemPlus, '=', "="},
    {"comma", vk::OemComma, ',', ","},
    {"minus", vk::OemMinus, '-', "-"},
    {"period", vk::OemPeriod, '.', "."},
    {"slash", vk::Oem2, '/', "/"},
    {"grave", vk::Oem3, '`', "`"},
    {"left bracket", vk::Oem4, '[', "["},
    {"backslash", vk::Oem5, '\\', "\\"},
    {"right bracket", vk::Oem6, ']', "]"},
    {"quote", vk::Oem7, '\'', "'"},
    {"right ctrl", vk::RControl, 0xFFE4, "Right Ctrl"},
};

// Function and keypad keys are reached by adding to a base on both sides. For example, vk::F1 + 11
// must give 0xFFBE + 11 = 0xFFC9, and vk::Numpad0 + 9 must give 0xFFB0 + 9 = 0xFFB9.
TEST(VirtualKeysTest, MapsEachKindOfKeyBothWaysAndNamesIt) {
  for (const TKeyCase& row : kKeyCases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(KeysymFromVirtualKey(row.VirtualKey), row.Keysym);
    EXPECT_EQ(VirtualKeyFromKeysym(row.Keysym), row.VirtualKey);
    EXPECT_EQ(VirtualKeyName(row.VirtualKey), row.DisplayName);
    EXPECT_EQ(VirtualKeyFromName(row.DisplayName), row.VirtualKey);
  }
}

// These keysyms are not in the forward table, such as shifted characters, uppercase letters and
// keypad or left-tab forms. Each must give the virtual key that produces it. For example, ':' and
// ';' both give vk::Oem1, and 'A' and 'v' both give the letter key 'V' or 'A'.
TEST(VirtualKeysTest, ShiftedAndKeypadLevelsGiveTheKeyThatProducesThem) {
  EXPECT_EQ(VirtualKeyFromKeysym('A'), 'A');
  EXPECT_EQ(VirtualKeyFromKeysym(':'), vk::Oem1);
  EXPECT_EQ(VirtualKeyFromKeysym('<'), vk::OemComma);  // Shift+comma on a US keyboard
  EXPECT_EQ(VirtualKeyFromKeysym(')'), '0');
  EXPECT_EQ(VirtualKeyFromKeysym(0xFE20), vk::Tab);     // ISO_Left_Tab
  EXPECT_EQ(VirtualKeyFromKeysym(0xFF8D), vk::Return);  // KP_Enter
  EXPECT_EQ(VirtualKeyFromKeysym(0xFF9A), vk::Prior);   // KP_Prior, keypad 9 without NumLock
  EXPECT_EQ(VirtualKeyFromKeysym(0xFFE9), vk::Menu);    // Alt_L: the generic key
}

// For these codes a false keysym and an empty name are expected. ShortCutTest writes a nameless
// code as "Key 0x92" and refuses "Ctrl+Hyper" because a name lookup like the one below finds
// nothing.
TEST(VirtualKeysTest, CodesWithoutKeyHaveNoKeysymNorName) {
  for (const uint8_t code : {0x00, 0x07, 0x0A, 0x88, 0xFF}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(KeysymFromVirtualKey(code));
    EXPECT_EQ(VirtualKeyName(code), "");
  }
  EXPECT_FALSE(VirtualKeyFromKeysym(0x20AC));  // the euro sign has no key on a US keyboard
  EXPECT_FALSE(VirtualKeyFromName("Hyper"));
}

// Lookup ignores case and accepts aliases as well as the display names. "pgup" gives PgUp's key,
// "Escape" and "page down" are taken besides Esc and PgDn, and lowercase "v" gives the letter code
// 'V'.
TEST(VirtualKeysTest, NamesAreFoundIgnoringCaseAndByAlias) {
  EXPECT_EQ(VirtualKeyFromName("pgup"), vk::Prior);
  EXPECT_EQ(VirtualKeyFromName("Escape"), vk::Escape);
  EXPECT_EQ(VirtualKeyFromName("page down"), vk::Next);
  EXPECT_EQ(VirtualKeyFromName("v"), 'V');
}

// The examples use two forms. 'a' and é keep their own number, 0x61 and 0xE9. The euro sign U+20AC
// becomes 0x1000000 + 0x20AC = 0x10020AC, and the C1 control 0x85 takes that same form, 0x1000085.
// KeysymsForText in SimulatedKeysTest expects the same values.
TEST(VirtualKeysTest, CharactersTypeAsLatin1OrUnicodeKeysyms) {
  EXPECT_EQ(KeysymFromCodePoint('a'), 'a');
  EXPECT_EQ(KeysymFromCodePoint(U'é'), 0xE9u);
  EXPECT_EQ(KeysymFromCodePoint(U'€'), 0x10020ACu);
  EXPECT_EQ(KeysymFromCodePoint(0x85), 0x1000085u);  // C1 controls have no Latin-1 keysym
}

}  // namespace
}  // namespace velmora::platform

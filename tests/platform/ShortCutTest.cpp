// Shortcut texts as the hotkey tip and the Preferences show them, and reading them back.
#include "platform/ShortCut.h"

#include <gtest/gtest.h>

#include "platform/VirtualKeys.h"

namespace velmora::platform {
namespace {

struct TTextCase {
  TShortCut ShortCut;
  const char* Text;
};

const TTextCase kTextCases[] = {
    {0, ""},
    {0xC056, "Ctrl+Alt+V"},  // the VelPaste default, 49238
    {0xC041, "Ctrl+Alt+A"},
    {kShortCutShift | (vk::F1 + 4), "Shift+F5"},
    {kShortCutShift | kShortCutCtrl | kShortCutAlt | vk::Prior, "Shift+Ctrl+Alt+PgUp"},
    {kShortCutCtrl | vk::Add, "Ctrl+Num +"},
    {kShortCutAlt | vk::OemPlus, "Alt+="},
    {'Q', "Q"},
    {kShortCutCtrl | 0x92, "Ctrl+Key 0x92"},  // a code without a name still reads back
};

TEST(ShortCutTest, TextRoundTrips) {
  for (const TTextCase& row : kTextCases) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(ShortCutToText(row.ShortCut), row.Text);
    EXPECT_EQ(TextToShortCut(row.Text), row.ShortCut);
  }
}

TEST(ShortCutTest, ReadsModifiersInAnyOrderAndCase) {
  EXPECT_EQ(TextToShortCut("alt+control+v"), TShortCut{0xC056});
  EXPECT_EQ(TextToShortCut("ALT+CTRL+Escape"), TShortCut{kShortCutCtrl | kShortCutAlt | vk::Escape});
  EXPECT_EQ(TextToShortCut("Shift"), TShortCut{vk::Shift});  // the key itself, not a modifier
}

TEST(ShortCutTest, RefusesTextsThatNameNoKey) {
  for (const char* text : {"Ctrl+", "Ctrl+Hyper", "Key 0x", "Key 0x100", "Key 0xZZ", "+"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(TextToShortCut(text));
  }
}

}  // namespace
}  // namespace velmora::platform

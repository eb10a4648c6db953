// Keys and typed values of a hive, through the in-memory backend that other tests use.
#include <gtest/gtest.h>

#include "model/Errors.h"
#include "platform/fake/MemoryHive.h"

namespace velmora::platform {
namespace {

// Checks the key and value rules of a hive on the in-memory backend. Typed reads answer Ok,
// WrongType or Missing and leave the output alone unless Ok, and rewrites may change a value's
// type. Paths and names fold ASCII case but keep their first spelling. Input past the bounds is
// refused without marking the hive modified.
TEST(Hive, TypedReadsTellAMissingValueFromOneOfAnotherType) {
  TMemoryHive hive;
  auto key = hive.CreateKey("Software\\Morvex\\Velmora\\Prefs");
  ASSERT_TRUE(key);
  key->WriteDWord("Number", 7);
  key->WriteString("Text", "seven");
  key->WriteBinary("Bytes", std::string("\0\1", 2));

  uint32_t number = 99;
  std::string text = "unchanged";
  EXPECT_EQ(key->ReadDWord("Number", number), THiveStatus::Ok);
  EXPECT_EQ(number, 7u);
  EXPECT_EQ(key->ReadDWord("Text", number), THiveStatus::WrongType);
  EXPECT_EQ(key->ReadDWord("Nothing", number), THiveStatus::Missing);
  EXPECT_EQ(number, 7u);
  EXPECT_EQ(key->ReadString("Bytes", text), THiveStatus::WrongType);
  EXPECT_EQ(key->ReadBinary("Text", text), THiveStatus::WrongType);
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(key->ReadBinary("Bytes", text), THiveStatus::Ok);
  EXPECT_EQ(text, std::string("\0\1", 2));

  // Rewriting a value may change its type.
  key->WriteString("Number", "now text");
  EXPECT_EQ(key->ReadDWord("Number", number), THiveStatus::WrongType);
  EXPECT_TRUE(key->Delete("Number"));
  EXPECT_FALSE(key->Delete("Number"));
  EXPECT_EQ(key->ReadDWord("Number", number), THiveStatus::Missing);
}

TEST(Hive, KeyPathsAndValueNamesIgnoreAsciiCaseAndKeepTheirFirstSpelling) {
  TMemoryHive hive;
  EXPECT_EQ(hive.OpenKey("Software\\Morvex"), nullptr);
  // Leading, trailing and doubled backslashes are dropped, so this creates the same four-level
  // path opened below.
  hive.CreateKey("\\Software\\Morvex\\\\Velmora\\Prefs\\")->WriteDWord("WordWrap", 1);

  auto prefs = hive.OpenKey("SOFTWARE\\morvex\\VELMORA\\prefs");
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->Path(), "Software\\Morvex\\Velmora\\Prefs");
  ASSERT_TRUE(hive.OpenKey("Software\\Morvex\\Velmora"));  // parents exist too
  // Writing under another spelling updates the existing value and keeps its original name.
  prefs->WriteDWord("WORDWRAP", 0);
  EXPECT_EQ(prefs->ValueNames(), std::vector<std::string>{"WordWrap"});
  EXPECT_EQ(prefs->Get("wordwrap"), THiveValue::DWord(0));
  // Only ASCII letters fold: "Ä" and "ä" are two names.
  prefs->WriteDWord("Ä", 1);
  prefs->WriteDWord("ä", 2);
  EXPECT_EQ(prefs->ValueNames().size(), 3u);
}

TEST(Hive, RefusesPathsAndValuesBeyondItsBounds) {
  TMemoryHive hive;
  // Refused are an empty path, only separators, a 256-byte segment, a line break, and one byte
  // past the whole-path bound; a single 255-byte segment is still accepted below.
  for (const std::string& path : {std::string(), std::string("\\\\"), std::string(256, 'k'),
                                  std::string("A\nB"), std::string(kMaxHiveKeyPathBytes + 1, 'k')}) {
    EXPECT_EQ(hive.CreateKey(path), nullptr) << path.size();
    EXPECT_EQ(hive.OpenKey(path), nullptr) << path.size();
  }
  auto key = hive.CreateKey(std::string(255, 'k'));
  ASSERT_TRUE(key);
  // Flush clears Modified, so the refused writes below can be shown to leave it false.
  hive.Flush();
  EXPECT_THROW(key->WriteString("Big", std::string(kMaxHiveValueBytes + 1, 'x')), EVelmoraError);
  EXPECT_THROW(key->WriteDWord(std::string(kMaxHiveNameBytes + 1, 'n'), 1), EVelmoraError);
  EXPECT_TRUE(key->ValueNames().empty());
  EXPECT_FALSE(hive.Modified());
  // Exactly the value bound is accepted.
  key->WriteString("Big", std::string(kMaxHiveValueBytes, 'x'));
  EXPECT_TRUE(hive.Modified());
}

}  // namespace
}  // namespace velmora::platform

// Fonts in the hive: the six values under a prefix, each read on its own.
#include <gtest/gtest.h>

#include "components/FontRecord.h"
#include "platform/fake/MemoryHive.h"

namespace velmora::components {
namespace {

TEST(FontRecord, WritesSixValuesUnderThePrefixAndReadsThemBack) {
  platform::TMemoryHive hive;
  auto key = hive.CreateKey("Software\\Morvex\\Velmora\\Prefs");
  // Every field differs from its type's obvious default, so a field that fails to round-trip shows
  // up in the comparison.
  const TQvFontData font{14, TFontPitch::Fixed, 204, true, true, "DejaVu Sans Mono"};
  WriteFontRecord(*key, "FontBinary", font);
  // Each field is stored as its own value, named by the prefix plus the field, and ValueNames
  // lists them in sorted order.
  EXPECT_EQ(key->ValueNames(),
            (std::vector<std::string>{"FontBinaryBold", "FontBinaryCharset", "FontBinaryItalic",
                                      "FontBinaryName", "FontBinaryPitch", "FontBinarySize"}));
  TQvFontData read;
  ReadFontRecord(*key, "FontBinary", read);
  EXPECT_EQ(read, font);
  // Another prefix finds nothing and leaves the record alone.
  TQvFontData untouched{11, TFontPitch::Variable, 1, false, true, "Keep"};
  // No value exists under this prefix, so every field keeps what the record already held.
  ReadFontRecord(*key, "FontText", untouched);
  EXPECT_EQ(untouched, (TQvFontData{11, TFontPitch::Variable, 1, false, true, "Keep"}));
}

TEST(FontRecord, AnUnusableValueKeepsItsFieldAndTheOthersStillLoad) {
  struct TCase {
    const char* Name;
    const char* Value;
    platform::THiveValue Stored;
  };
  // Each row spoils exactly one value: a name that is empty, longer than kMaxFontNameBytes or not
  // a string; a size of 0, negative, above kMaxFontSize or not a DWord; pitch 3; charset 256; bold
  // stored as binary.
  const TCase cases[] = {
      {"empty name", "Name", platform::THiveValue::String("")},
      {"overlong name", "Name", platform::THiveValue::String(std::string(kMaxFontNameBytes + 1, 'n'))},
      {"name as a number", "Name", platform::THiveValue::DWord(1)},
      {"size 0", "Size", platform::THiveValue::DWord(0)},
      {"negative size", "Size", platform::THiveValue::DWord(static_cast<uint32_t>(-12))},
      {"huge size", "Size", platform::THiveValue::DWord(kMaxFontSize + 1)},
      {"size as text", "Size", platform::THiveValue::String("12")},
      {"unknown pitch", "Pitch", platform::THiveValue::DWord(3)},
      {"charset past a byte", "Charset", platform::THiveValue::DWord(256)},
      {"bold as binary", "Bold", platform::THiveValue::Binary("\1")},
  };
  // stored and defaults differ in every field, so a field read from the wrong source cannot pass.
  const TQvFontData stored{14, TFontPitch::Variable, 2, false, true, "Stored"};
  const TQvFontData defaults{10, TFontPitch::Default, 0, true, false, "Default"};
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    platform::TMemoryHive hive;
    auto key = hive.CreateKey("K");
    WriteFontRecord(*key, "FontText", stored);
    // The spoiled value overwrites the good one only after all six values have been written.
    key->Set(std::string("FontText") + row.Value, row.Stored);
    TQvFontData read = defaults;
    ReadFontRecord(*key, "FontText", read);

    // Only the spoiled field keeps the record's previous value; the other five still load from the
    // hive.
    TQvFontData expected = stored;
    const std::string value = row.Value;
    if (value == "Name")
      expected.Name = defaults.Name;
    if (value == "Size")
      expected.Size = defaults.Size;
    if (value == "Pitch")
      expected.Pitch = defaults.Pitch;
    if (value == "Charset")
      expected.Charset = defaults.Charset;
    if (value == "Bold")
      expected.Bold = defaults.Bold;
    EXPECT_EQ(read, expected);
  }
}

}  // namespace
}  // namespace velmora::components

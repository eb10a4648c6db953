// The preferences: defaults from the environment, the stored form, and what a hand-edited or older key
// gives.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ScratchFolder.h"
#include "model/Errors.h"
#include "platform/HiveText.h"
#include "platform/fake/MemoryHive.h"
#include "shell/VelmoraPrefs.h"

namespace velmora::shell {
namespace {

using platform::THiveValue;
using platform::TMemoryHive;

// Each answer comes from a plain field that a test can change before it builds the preferences;
// FileExists and FontInstalled only look the name up in their sets.
class TFakeEnvironment final : public TPrefsEnvironment {
 public:
  std::string DocumentsFolder() const override { return Documents; }
  std::string AutoStartEntryPath() const override { return "/home/ann/.config/autostart/velmora.desktop"; }
  bool FileExists(const std::string& path) const override { return Files.count(path) != 0; }
  int ScreenPixelsPerInch() const override { return PixelsPerInch; }
  bool FontInstalled(const std::string& family) const override { return Fonts.count(family) != 0; }

  std::string Documents = "/home/ann/Documents";
  std::set<std::string> Files;
  int PixelsPerInch = 96;
  // Both families are installed by default, so the default fonts come out as DejaVu unless a test
  // changes this set.
  std::set<std::string> Fonts{"DejaVu Sans", "DejaVu Sans Mono"};
};

// The stored values of a hive as text, one per line.
std::string Stored(const TMemoryHive& hive) {
  // Each stored value becomes one line of the form "\"Name\"=dword:..." or "\"Name\"=\"text\"",
  // ending in a newline, as the tests below search for.
  return platform::FormatHiveText(hive);
}

// A fresh hive ensures the text holds only what this one Save writes.
std::string SavedForm(const TVelmoraPrefs& prefs) {
  TMemoryHive hive;
  prefs.Save(hive);
  return Stored(hive);
}

// Every stored field set to something other than its default.
void ChangeEverything(TVelmoraPrefs& prefs) {
  prefs.LargeToolbarIcons = true;
  prefs.ShowStatusBar = false;
  prefs.SyntaxURL = false;
  prefs.LiveSpell = false;
  prefs.ColorBackground = components::RgbColor(1, 2, 3);
  // A system-colour index with the flag set, so a colour that is not RGB also goes through the
  // round trip.
  prefs.ColorURL = components::kSystemColorFlag | 13;
  prefs.ColorLiveSpell = components::RgbColor(4, 5, 6);
  prefs.WordWrap = false;
  prefs.ShowSpaces = true;
  prefs.ShowParas = true;
  prefs.PersistentSelections = true;
  prefs.CaretWindows = true;
  prefs.ColorCaret = components::RgbColor(7, 8, 9);
  prefs.ColorCaretAlternate = components::RgbColor(10, 11, 12);
  prefs.ColorCaretGhost = components::RgbColor(13, 14, 15);
  prefs.CaretBlinking = 2;
  prefs.CaretShape = 0;
  prefs.FontText = {12, components::TFontPitch::Variable, 1, true, true, "Noto Sans"};
  prefs.FontBinary = {9, components::TFontPitch::Fixed, 2, true, true, "Noto Sans Mono"};
  prefs.ColorText = components::RgbColor(16, 17, 18);
  prefs.ColorBinary = components::RgbColor(19, 20, 21);
  prefs.TreeWidth = 321;
  prefs.CollectionAutoSave = false;
  prefs.CollectionAutoReopen = false;
  prefs.HistoryPurge = true;
  prefs.HistoryFile = "/data/history.vmc";
  prefs.RecyclePurge = 2;
  prefs.RecyclePurgeDays = 30;
  // The quotes in the name make the round trip cover a string that must be escaped in the stored
  // text form.
  prefs.RecycleFile = "/data/recycle \"bin\".vmc";
  prefs.DoubleClickCopy = false;
  prefs.DoubleClickSend = true;
  prefs.DoubleClickHide = true;
  prefs.VelmoraHotkeyEnabled = true;
  // Modifier flags are combined with the key code by a bitwise or, as in the other hotkeys below.
  prefs.VelmoraHotkey = kShortCutShift | 'B';
  prefs.VelmoraHotkeyHide = true;
  prefs.VelPasteEnabled = false;
  prefs.VelPasteHotkey = kShortCutCtrl | 0x70;  // F1
  prefs.VelTypeEnabled = false;
  prefs.VelTypeHotkey = kShortCutAlt | '1';
  prefs.ClipHistoryEnabled = false;
  prefs.ClipHistorySizeLimit = 2000;
  prefs.ClipHistoryItemLimit = 500;
  prefs.ClipHistoryHotkeyEnabled = true;
  prefs.ClipHistoryHotkey = kShortCutCtrl | kShortCutShift | 'X';
  prefs.ClipHistoryHotkeyShow = true;
  // This holds after loading only when the auto-start entry exists, because the loaded AutoRun
  // follows the entry.
  prefs.AutoRun = true;
  prefs.VelPasteAwareClipboard = true;
  prefs.VelPasteUnawareClipboard = false;
  prefs.PasteKeystrokes = "";  // no terminal gets its own keystroke: the empty text is kept as it is
}

class VelmoraPrefs : public ::testing::Test {
 protected:
  // The defaults are read from FEnvironment each time this is called, so a test that changes the
  // environment first gets different defaults.
  TVelmoraPrefs Defaults() const {
    TVelmoraPrefs prefs(FEnvironment);
    prefs.LoadDefaults();
    return prefs;
  }
  TVelmoraPrefs Changed() const {
    TVelmoraPrefs prefs = Defaults();
    ChangeEverything(prefs);
    return prefs;
  }
  // Loading starts from the defaults, so any value missing from the hive keeps its default.
  TVelmoraPrefs Loaded(TMemoryHive& hive) const {
    TVelmoraPrefs prefs = Defaults();
    prefs.Load(hive);
    return prefs;
  }

  TFakeEnvironment FEnvironment;
};

TEST_F(VelmoraPrefs, FirstStartGivesTheDefaultsOfThisMachine) {
  TMemoryHive empty;
  // Loading from an empty hive leaves every default in place, and the hive still has no keys
  // afterwards, as the last check shows.
  const TVelmoraPrefs prefs = Loaded(empty);
  EXPECT_EQ(prefs.StartupLinkPath, "/home/ann/.config/autostart/velmora.desktop");
  EXPECT_FALSE(prefs.LargeToolbarIcons);
  EXPECT_FALSE(prefs.AutoRun);
  EXPECT_EQ(prefs.HistoryFile, "/home/ann/Documents/Velmora ClipHistory.vmc");
  EXPECT_EQ(prefs.RecycleFile, "/home/ann/Documents/Velmora Recycle Bin.vmc");
  EXPECT_EQ(prefs.FontText,
            (components::TQvFontData{10, components::TFontPitch::Default, 0, false, false, "DejaVu Sans"}));
  EXPECT_EQ(prefs.FontBinary.Name, "DejaVu Sans Mono");
  EXPECT_TRUE(empty.Keys().empty());

  // The stored form of the defaults, as the other parts of the program find them.
  const std::string saved = SavedForm(prefs);
  // Each expected line must appear whole, newline included, so a prefix of a longer name or value
  // does not match.
  for (const char* line :
       {"\"ColorBackground\"=dword:ff000005", "\"ColorCaret\"=dword:ff000008", "\"ColorURL\"=dword:00ff0000",
        "\"ColorLiveSpell\"=dword:000000ff", "\"VelmoraHotkey\"=dword:0000c041",
        "\"VelPasteHotkey\"=dword:0000c056", "\"VelTypeHotkey\"=dword:0000c051",
        "\"ClipHistoryHotkey\"=dword:0000c043", "\"TreeWidth\"=dword:0000008c",
        "\"ClipHistoryItemLimit\"=dword:000003e8", "\"FontTextSize\"=dword:0000000a",
        "\"FontTextName\"=\"DejaVu Sans\"", "\"VelPasteUnawareClipboard\"=dword:00000001"})
    EXPECT_NE(saved.find(std::string(line) + "\n"), std::string::npos) << line;
}

TEST_F(VelmoraPrefs, MachineDefaultsFollowTheEnvironment) {
  struct TCase {
    const char* Name;
    int PixelsPerInch;
    bool EntryExists;
    std::set<std::string> Fonts;
    std::string Documents;
    bool LargeIcons;
    const char* TextFont;
    const char* BinaryFont;
    const char* HistoryFile;
  };
  // Fonts are taken from the installed families, falling back to "Sans Serif" and "Monospace" when
  // none of them is installed. Large icons start at 120 pixels per inch, so 119 is still small. A
  // trailing slash on the documents folder is not doubled in the history file path.
  const TCase cases[] = {
      {"96 dpi, nothing installed",
       96,
       false,
       {},
       "/d",
       false,
       "Sans Serif",
       "Monospace",
       "/d/Velmora ClipHistory.vmc"},
      {"119 dpi, Liberation only",
       119,
       false,
       {"Liberation Sans", "Liberation Mono"},
       "/d/",
       false,
       "Liberation Sans",
       "Liberation Mono",
       "/d/Velmora ClipHistory.vmc"},
      {"120 dpi with an entry",
       120,
       true,
       {"Noto Sans Mono", "DejaVu Sans"},
       "/",
       true,
       "DejaVu Sans",
       "Noto Sans Mono",
       "/Velmora ClipHistory.vmc"},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    FEnvironment.PixelsPerInch = row.PixelsPerInch;
    FEnvironment.Fonts = row.Fonts;
    FEnvironment.Documents = row.Documents;
    FEnvironment.Files.clear();
    if (row.EntryExists)
      FEnvironment.Files.insert("/home/ann/.config/autostart/velmora.desktop");
    // The defaults are rebuilt after this row's environment is set, so nothing carries over from
    // the previous row.
    const TVelmoraPrefs prefs = Defaults();
    EXPECT_EQ(prefs.LargeToolbarIcons, row.LargeIcons);
    // The default AutoRun is simply whether the auto-start entry exists.
    EXPECT_EQ(prefs.AutoRun, row.EntryExists);
    EXPECT_EQ(prefs.FontText.Name, row.TextFont);
    EXPECT_EQ(prefs.FontBinary.Name, row.BinaryFont);
    EXPECT_EQ(prefs.HistoryFile, row.HistoryFile);
  }
}

TEST_F(VelmoraPrefs, EveryValueSurvivesSaveAndLoad) {
  // Every stored line differs from the defaults, so a value that is not read back cannot pass unseen.
  const std::string defaults = SavedForm(Defaults());
  FEnvironment.Files.insert("/home/ann/.config/autostart/velmora.desktop");  // AutoRun true stays true
  const TVelmoraPrefs changed = Changed();
  const std::string saved = SavedForm(changed);
  // Each stored line runs from a quote to its newline; if any of these lines also appears in the
  // defaults' form, the round trip could not catch that value going unread.
  size_t start = saved.find("\"");
  while (start != std::string::npos) {
    const size_t end = saved.find('\n', start);
    const std::string line = saved.substr(start, end - start + 1);
    EXPECT_EQ(defaults.find(line), std::string::npos) << "the change leaves the default: " << line;
    start = saved.find("\"", end);
  }

  TMemoryHive hive;
  // A successful save returns true and flushes the hive exactly once.
  ASSERT_TRUE(changed.Save(hive));
  EXPECT_EQ(hive.FlushCount(), 1);
  // The whole saved text is compared, so one value that is lost or misread on loading is enough to
  // fail.
  EXPECT_EQ(SavedForm(Loaded(hive)), saved);
  EXPECT_EQ(hive.OpenKey(kPrefsKeyPath)->ValueNames().size(), 59u);  // 47 values and two fonts of six
}

TEST_F(VelmoraPrefs, AValueThatCannotBeUsedFallsBackAloneAndNumbersAreKeptInRange) {
  FEnvironment.Files.insert("/home/ann/.config/autostart/velmora.desktop");  // the stored AutoRun holds
  const TVelmoraPrefs defaults = Defaults();
  struct TCase {
    const char* Name;
    const char* Value;
    std::optional<THiveValue> Stored;  // none: the value is missing
    std::function<bool(const TVelmoraPrefs&)> Check;
  };
  // The cast keeps the bit pattern, so -1 is stored with every bit set and 0x80000000 reads as a
  // negative number.
  const auto dword = [](int64_t number) { return THiveValue::DWord(static_cast<uint32_t>(number)); };
  // The rows show the item limit kept between 100 and 10000, the size limit raised to 100 when too
  // small or negative, purge days between 1 and 99, and tree width between 0 and 10000. A missing
  // value or one of the wrong type gives the default instead of the changed value. A hotkey keeps
  // only its low 16 bits (0x1C056 gives 0xC056). A non-zero number counts as true. A font falls
  // back field by field, keeping its other stored parts, as the sizes 12 and the name Noto Sans
  // Mono show.
  const TCase cases[] = {
      // A hand-edited 0 must not make a capture delete the clip it has just made.
      {"item limit 0", "ClipHistoryItemLimit", dword(0),
       [](auto& p) { return p.ClipHistoryItemLimit == 100; }},
      {"item limit -1", "ClipHistoryItemLimit", dword(-1),
       [](auto& p) { return p.ClipHistoryItemLimit == 100; }},
      {"item limit too high", "ClipHistoryItemLimit", dword(99999),
       [](auto& p) { return p.ClipHistoryItemLimit == 10000; }},
      {"size limit 5", "ClipHistorySizeLimit", dword(5),
       [](auto& p) { return p.ClipHistorySizeLimit == 100; }},
      {"size limit negative", "ClipHistorySizeLimit", dword(0x80000000),
       [](auto& p) { return p.ClipHistorySizeLimit == 100; }},
      {"size limit missing", "ClipHistorySizeLimit", std::nullopt,
       [](auto& p) { return p.ClipHistorySizeLimit == 10000; }},
      {"size limit as text", "ClipHistorySizeLimit", THiveValue::String("5000"),
       [](auto& p) { return p.ClipHistorySizeLimit == 10000; }},
      {"purge days 0", "RecyclePurgeDays", dword(0), [](auto& p) { return p.RecyclePurgeDays == 1; }},
      {"purge days 500", "RecyclePurgeDays", dword(500), [](auto& p) { return p.RecyclePurgeDays == 99; }},
      {"tree width negative", "TreeWidth", dword(-5), [](auto& p) { return p.TreeWidth == 0; }},
      {"tree width huge", "TreeWidth", dword(1 << 30), [](auto& p) { return p.TreeWidth == 10000; }},
      {"blinking 3", "CaretBlinking", dword(3), [](auto& p) { return p.CaretBlinking == 1; }},
      {"shape -1", "CaretShape", dword(-1), [](auto& p) { return p.CaretShape == 2; }},
      {"recycle purge 5", "RecyclePurge", dword(5), [](auto& p) { return p.RecyclePurge == 1; }},
      {"empty history file", "HistoryFile", THiveValue::String(""),
       [&](auto& p) { return p.HistoryFile == defaults.HistoryFile; }},
      {"recycle file as a number", "RecycleFile", dword(1),
       [&](auto& p) { return p.RecycleFile == defaults.RecycleFile; }},
      {"hotkey past 16 bits", "VelPasteHotkey", dword(0x1C056),
       [](auto& p) { return p.VelPasteHotkey == 0xC056; }},
      {"hotkey as binary", "VelTypeHotkey", THiveValue::Binary("\x51\xC0"),
       [](auto& p) { return p.VelTypeHotkey == 0xC051; }},
      {"boolean 5", "ShowStatusBar", dword(5), [](auto& p) { return p.ShowStatusBar; }},
      {"boolean as text", "WordWrap", THiveValue::String("0"), [](auto& p) { return p.WordWrap; }},
      {"font name empty", "FontTextName", THiveValue::String(""),
       [&](auto& p) { return p.FontText.Name == defaults.FontText.Name && p.FontText.Size == 12; }},
      {"font size 0", "FontBinarySize", dword(0),
       [](auto& p) { return p.FontBinary.Size == 10 && p.FontBinary.Name == "Noto Sans Mono"; }},
      {"colour as text", "ColorBackground", THiveValue::String("red"),
       [](auto& p) { return p.ColorBackground == components::clWindow; }},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    // A key with every value changed, then this one value spoilt.
    TMemoryHive hive;
    // The key is written with every value changed, so that a fallback to the default is visible.
    Changed().Save(hive);
    auto key = hive.OpenKey(kPrefsKeyPath);
    // The spoilt value either replaces the stored one with the row's value or is deleted, when the
    // row stores nothing.
    if (row.Stored)
      key->Set(row.Value, *row.Stored);
    else
      key->Delete(row.Value);
    const TVelmoraPrefs loaded = Loaded(hive);
    EXPECT_TRUE(row.Check(loaded));

    // Everything else, the values read after this one included, is what was stored: putting the changes
    // back over the loaded object alters at most the one spoilt value.
    TVelmoraPrefs expected = loaded;
    ChangeEverything(expected);
    TMemoryHive expectedHive, loadedHive;
    expected.Save(expectedHive);
    loaded.Save(loadedHive);
    auto expectedKey = expectedHive.OpenKey(kPrefsKeyPath);
    auto loadedKey = loadedHive.OpenKey(kPrefsKeyPath);
    size_t differences = 0;
    // Comparing the two saved keys value by value counts what loading failed to keep. The spoilt
    // value may end up equal to its changed value, hence at most one difference rather than
    // exactly one.
    for (const std::string& name : expectedKey->ValueNames())
      differences += expectedKey->Get(name) != loadedKey->Get(name) ? 1 : 0;
    EXPECT_LE(differences, 1u);
  }
}

TEST_F(VelmoraPrefs, AutoRunFollowsTheAutoStartEntryNotTheStoredValue) {
  // All four pairs of entry and stored value are tried, so both a stored 1 without an entry and a
  // stored 0 with one are covered.
  for (const bool entryExists : {false, true}) {
    for (const uint32_t stored : {0u, 1u}) {
      SCOPED_TRACE(std::to_string(entryExists) + " " + std::to_string(stored));
      FEnvironment.Files.clear();
      if (entryExists)
        FEnvironment.Files.insert("/home/ann/.config/autostart/velmora.desktop");
      TMemoryHive hive;
      hive.CreateKey(kPrefsKeyPath)->WriteDWord("AutoRun", stored);
      // The stored AutoRun value is ignored on loading in every pair.
      EXPECT_EQ(Loaded(hive).AutoRun, entryExists);
    }
  }
}

TEST_F(VelmoraPrefs, SaveWritesNothingWithoutAKeyAndReportsAFailedWrite) {
  TMemoryHive hive;
  // When the key cannot be created, Save returns false, creates no key and never flushes.
  hive.SetRefuseCreate(true);
  EXPECT_FALSE(Changed().Save(hive));
  EXPECT_TRUE(hive.Keys().empty());
  EXPECT_EQ(hive.FlushCount(), 0);

  TMemoryHive failing;
  // A failing flush is reported by throwing, not by returning false as a missing key does.
  failing.SetFlushError("Cannot create file \"/ro/Velmora.reg\".");
  EXPECT_THROW(Changed().Save(failing), EVelmoraError);
}

}  // namespace
}  // namespace velmora::shell

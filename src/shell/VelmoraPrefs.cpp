/*
 * Ties each stored preference to a field of TVelmoraPrefs through a table of typed descriptors
 * that hold member pointers. Load opens the key and visits every descriptor with TReader, which
 * checks each kind of value in its own way. Save creates the key, visits the same table with
 * TWriter and flushes. Both use one list, so a value is read and written under the same name.
 * Defaults come from the field initialisers plus answers from the environment.
 */
#include "shell/VelmoraPrefs.h"

#include <algorithm>
#include <variant>

namespace velmora::shell {

namespace {

using platform::THiveKey;
using platform::THiveStatus;
using Prefs = TVelmoraPrefs;

// One stored value: its name, the field it fills, and how a stored number is checked.
struct TBoolValue {
  const char* Name;
  // A pointer to member, so one table serves whichever prefs object the reader or writer holds.
  bool Prefs::*Field;
};
struct TColorValue {
  const char* Name;
  components::TColor Prefs::*Field;
};
struct THotkeyValue {
  const char* Name;
  TShortCut Prefs::*Field;
};
// A number brought into Range when it lies outside.
struct TRangeValue {
  const char* Name;
  int32_t Prefs::*Field;
  TPrefsRange Range;
};
// A choice among 0..Last; any other number means nothing and keeps the default.
struct TChoiceValue {
  const char* Name;
  int32_t Prefs::*Field;
  // Inclusive upper bound; 0 is the implicit lower bound.
  int32_t Last;
};
// A file name; an empty one keeps the default.
struct TFileValue {
  const char* Name;
  std::string Prefs::*Field;
};
// A text stored as it is, the empty text included.
struct TTextValue {
  const char* Name;
  std::string Prefs::*Field;
};
struct TFontValue {
  // Passed as the name prefix to ReadFontRecord and WriteFontRecord, which decide how the font's
  // values are named.
  const char* Prefix;
  components::TQvFontData Prefs::*Field;
};
using TValue = std::variant<TBoolValue, TColorValue, THotkeyValue, TRangeValue, TChoiceValue, TFileValue,
                            TTextValue, TFontValue>;

// Every stored value in the order it is read. The values read last were added after the others, so a
// key written before them still gives all the rest.
const TValue kValues[] = {
    TBoolValue{"LargeToolbarIcons", &Prefs::LargeToolbarIcons},
    TBoolValue{"ShowStatusBar", &Prefs::ShowStatusBar},
    TBoolValue{"SyntaxURL", &Prefs::SyntaxURL},
    TBoolValue{"LiveSpell", &Prefs::LiveSpell},
    TColorValue{"ColorURL", &Prefs::ColorURL},
    TColorValue{"ColorLiveSpell", &Prefs::ColorLiveSpell},
    TBoolValue{"ShowSpaces", &Prefs::ShowSpaces},
    TBoolValue{"ShowParas", &Prefs::ShowParas},
    TBoolValue{"PersistentSelections", &Prefs::PersistentSelections},
    TBoolValue{"CaretWindows", &Prefs::CaretWindows},
    TColorValue{"ColorCaret", &Prefs::ColorCaret},
    TColorValue{"ColorCaretAlternate", &Prefs::ColorCaretAlternate},
    TColorValue{"ColorCaretGhost", &Prefs::ColorCaretGhost},
    TChoiceValue{"CaretBlinking", &Prefs::CaretBlinking, 2},
    TChoiceValue{"CaretShape", &Prefs::CaretShape, 2},
    TFontValue{"FontText", &Prefs::FontText},
    TFontValue{"FontBinary", &Prefs::FontBinary},
    TColorValue{"ColorText", &Prefs::ColorText},
    TColorValue{"ColorBinary", &Prefs::ColorBinary},
    TBoolValue{"CollectionAutoSave", &Prefs::CollectionAutoSave},
    TBoolValue{"CollectionAutoReopen", &Prefs::CollectionAutoReopen},
    TBoolValue{"HistoryPurge", &Prefs::HistoryPurge},
    TFileValue{"HistoryFile", &Prefs::HistoryFile},
    TChoiceValue{"RecyclePurge", &Prefs::RecyclePurge, 2},
    TRangeValue{"RecyclePurgeDays", &Prefs::RecyclePurgeDays, kRecyclePurgeDaysRange},
    TFileValue{"RecycleFile", &Prefs::RecycleFile},
    TBoolValue{"DoubleClickCopy", &Prefs::DoubleClickCopy},
    TBoolValue{"DoubleClickSend", &Prefs::DoubleClickSend},
    TBoolValue{"DoubleClickHide", &Prefs::DoubleClickHide},
    TBoolValue{"VelmoraHotkeyEnabled", &Prefs::VelmoraHotkeyEnabled},
    THotkeyValue{"VelmoraHotkey", &Prefs::VelmoraHotkey},
    TBoolValue{"VelmoraHotkeyHide", &Prefs::VelmoraHotkeyHide},
    TBoolValue{"VelPasteEnabled", &Prefs::VelPasteEnabled},
    THotkeyValue{"VelPasteHotkey", &Prefs::VelPasteHotkey},
    TBoolValue{"VelTypeEnabled", &Prefs::VelTypeEnabled},
    THotkeyValue{"VelTypeHotkey", &Prefs::VelTypeHotkey},
    TBoolValue{"ClipHistoryEnabled", &Prefs::ClipHistoryEnabled},
    TRangeValue{"ClipHistorySizeLimit", &Prefs::ClipHistorySizeLimit, kClipHistorySizeLimitRange},
    TRangeValue{"ClipHistoryItemLimit", &Prefs::ClipHistoryItemLimit, kClipHistoryItemLimitRange},
    TBoolValue{"ClipHistoryHotkeyEnabled", &Prefs::ClipHistoryHotkeyEnabled},
    THotkeyValue{"ClipHistoryHotkey", &Prefs::ClipHistoryHotkey},
    TBoolValue{"ClipHistoryHotkeyShow", &Prefs::ClipHistoryHotkeyShow},
    TBoolValue{"AutoRun", &Prefs::AutoRun},
    TBoolValue{"VelPasteAwareClipboard", &Prefs::VelPasteAwareClipboard},
    TBoolValue{"VelPasteUnawareClipboard", &Prefs::VelPasteUnawareClipboard},
    TBoolValue{"WordWrap", &Prefs::WordWrap},
    TRangeValue{"TreeWidth", &Prefs::TreeWidth, kTreeWidthRange},
    TColorValue{"ColorBackground", &Prefs::ColorBackground},
    TTextValue{"PasteKeystrokes", &Prefs::PasteKeystrokes},
};

// Reads one value into the prefs; a value that is missing, of another type or meaningless changes nothing.
struct TReader {
  // Both references are held only for the length of one Load call.
  const THiveKey& Key;
  Prefs& Target;

  // True only for an Ok status; on any other status the caller leaves the field alone.
  bool Number(const char* name, uint32_t& value) const {
    return Key.ReadDWord(name, value) == THiveStatus::Ok;
  }

  // Any nonzero number reads as true, matching the 1 that TWriter stores.
  void operator()(const TBoolValue& value) const {
    if (uint32_t number = 0; Number(value.Name, number))
      Target.*value.Field = number != 0;
  }
  void operator()(const TColorValue& value) const {
    if (uint32_t number = 0; Number(value.Name, number))
      Target.*value.Field = static_cast<components::TColor>(number);
  }
  // Only the low 16 bits are kept, because shortcut codes are 16-bit. For example, a stored
  // 0x12345 becomes 0x2345.
  void operator()(const THotkeyValue& value) const {
    if (uint32_t number = 0; Number(value.Name, number))
      Target.*value.Field = static_cast<TShortCut>(number & 0xFFFF);
  }
  // The unsigned number is read as signed and then clamped. For example, ClipHistorySizeLimit
  // stored as 150000 becomes 100000, and 0xFFFFFFFF reads as -1, which becomes the minimum of 100.
  void operator()(const TRangeValue& value) const {
    if (uint32_t number = 0; Number(value.Name, number))
      Target.*value.Field = std::clamp(static_cast<int32_t>(number), value.Range.Min, value.Range.Max);
  }
  // The comparison is unsigned, so no stored number can give a negative choice. For example,
  // CaretShape stored as 3 exceeds Last 2 and the field keeps its value.
  void operator()(const TChoiceValue& value) const {
    uint32_t number = 0;
    if (Number(value.Name, number) && number <= static_cast<uint32_t>(value.Last))
      Target.*value.Field = static_cast<int32_t>(number);
  }
  // An empty name is skipped, so the field keeps the full default path that LoadDefaults built.
  void operator()(const TFileValue& value) const {
    std::string text;
    if (Key.ReadString(value.Name, text) == THiveStatus::Ok && !text.empty())
      Target.*value.Field = std::move(text);
  }
  // Unlike a file name, an empty stored text replaces the field.
  void operator()(const TTextValue& value) const {
    std::string text;
    if (Key.ReadString(value.Name, text) == THiveStatus::Ok)
      Target.*value.Field = std::move(text);
  }
  // No status is checked here; ReadFontRecord alone decides what a missing or odd font value does.
  void operator()(const TFontValue& value) const {
    components::ReadFontRecord(Key, value.Prefix, Target.*value.Field);
  }
};

// Writes every kind without condition and checks no write status.
struct TWriter {
  THiveKey& Key;
  const Prefs& Source;

  // Stores true as 1 and false as 0, which TReader's nonzero test reads back unchanged.
  void operator()(const TBoolValue& value) const { Key.WriteDWord(value.Name, Source.*value.Field ? 1 : 0); }
  void operator()(const TColorValue& value) const {
    Key.WriteDWord(value.Name, static_cast<uint32_t>(Source.*value.Field));
  }
  // Written as the full code; TReader's 16-bit mask keeps it intact when read back.
  void operator()(const THotkeyValue& value) const { Key.WriteDWord(value.Name, Source.*value.Field); }
  // The signed value is stored as its unsigned bit pattern; TReader casts it back to signed before
  // clamping, so values in range round-trip.
  void operator()(const TRangeValue& value) const {
    Key.WriteDWord(value.Name, static_cast<uint32_t>(Source.*value.Field));
  }
  void operator()(const TChoiceValue& value) const {
    Key.WriteDWord(value.Name, static_cast<uint32_t>(Source.*value.Field));
  }
  // An empty name is written as it is; on the next Load it gives way to the default name.
  void operator()(const TFileValue& value) const { Key.WriteString(value.Name, Source.*value.Field); }
  void operator()(const TTextValue& value) const { Key.WriteString(value.Name, Source.*value.Field); }
  void operator()(const TFontValue& value) const {
    components::WriteFontRecord(Key, value.Prefix, Source.*value.Field);
  }
};

// Faces tried in turn for the two default fonts; the last of each list is a family name that the font
// configuration always resolves.
constexpr const char* kSansFaces[] = {"DejaVu Sans", "Liberation Sans", "Noto Sans", "Sans Serif"};
constexpr const char* kFixedFaces[] = {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Monospace"};

// Joins with exactly one slash. "/home/u/Documents" gives "/home/u/Documents/name", a folder
// ending in "/" adds no second slash, and an empty folder gives the bare name.
std::string InFolder(const std::string& folder, const char* name) {
  if (folder.empty())
    return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::string TVelmoraPrefs::DefaultHistoryFile() const {
  return InFolder(FEnvironment->DocumentsFolder(), kHistoryFileName);
}

std::string TVelmoraPrefs::DefaultRecycleFile() const {
  return InFolder(FEnvironment->DocumentsFolder(), kRecycleFileName);
}

// Returns the first face the environment reports as installed, in list order. For example, with
// only Liberation Mono installed, the fixed-pitch answer is "Liberation Mono". If none is
// reported, the last entry is returned anyway.
std::string TVelmoraPrefs::DefaultFontName(bool fixedPitch) const {
  const auto& faces = fixedPitch ? kFixedFaces : kSansFaces;
  for (const char* face : faces)
    if (FEnvironment->FontInstalled(face))
      return face;
  return faces[std::size(faces) - 1];
}

// StartupLinkPath must be set before AutoRun, which tests whether that path exists.
void TVelmoraPrefs::LoadDefaults() {
  *this = TVelmoraPrefs(*FEnvironment);  // the field initialisers are the defaults
  StartupLinkPath = FEnvironment->AutoStartEntryPath();
  // 120 dpi or more gives large icons; a 96 dpi screen keeps the small ones.
  LargeToolbarIcons = FEnvironment->ScreenPixelsPerInch() > 119;
  FontText.Name = DefaultFontName(false);
  FontBinary.Name = DefaultFontName(true);
  HistoryFile = DefaultHistoryFile();
  RecycleFile = DefaultRecycleFile();
  AutoRun = FEnvironment->FileExists(StartupLinkPath);
}

// Load does not reset fields first, so callers run LoadDefaults beforehand if every field should
// be defined.
void TVelmoraPrefs::Load(platform::THive& hive, std::string_view keyPath) {
  const std::unique_ptr<THiveKey> key = hive.OpenKey(keyPath);
  if (!key)
    return;
  const TReader reader{*key, *this};
  // Every descriptor is read in table order; a failed value only skips its own field.
  for (const TValue& value : kValues)
    std::visit(reader, value);
  // The entry may have been added or removed by hand or by another tool since the value was stored.
  AutoRun = FEnvironment->FileExists(StartupLinkPath);
}

bool TVelmoraPrefs::Save(platform::THive& hive, std::string_view keyPath) const {
  // The key is created if absent, so a first save on a fresh hive works.
  const std::unique_ptr<THiveKey> key = hive.CreateKey(keyPath);
  if (!key)
    return false;
  const TWriter writer{*key, *this};
  for (const TValue& value : kValues)
    std::visit(writer, value);
  // Runs only after every value is written. Per the header, a hive that cannot be stored raises
  // EVelmoraError here.
  hive.Flush();
  return true;
}

}  // namespace velmora::shell

// The user's preferences: one object for the whole run, filled with defaults, loaded from the settings hive
// and written back when the Preferences dialog is confirmed and at shutdown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "components/Colors.h"
#include "components/FontRecord.h"
#include "platform/Hive.h"
#include "platform/ShortCut.h"
#include "shell/PasteKeystrokes.h"
#include "shell/PrefsEnvironment.h"

namespace velmora::shell {

inline constexpr char kPrefsKeyPath[] = "Software\\Morvex\\Velmora\\Prefs";
inline constexpr char kHistoryFileName[] = "Velmora ClipHistory.vmc";
inline constexpr char kRecycleFileName[] = "Velmora Recycle Bin.vmc";

// Hotkeys are 16-bit shortcut codes: a virtual-key code in the low byte, plus modifier bits.
using platform::kShortCutAlt;
using platform::kShortCutCtrl;
using platform::kShortCutShift;
using platform::TShortCut;

// The ranges the Preferences dialog offers; a stored value outside them is brought inside when loaded.
struct TPrefsRange {
  int32_t Min;
  int32_t Max;
};
inline constexpr TPrefsRange kRecyclePurgeDaysRange{1, 99};
inline constexpr TPrefsRange kClipHistorySizeLimitRange{100, 100000};
inline constexpr TPrefsRange kClipHistoryItemLimitRange{100, 10000};
inline constexpr TPrefsRange kTreeWidthRange{0, 10000};

// The fields carry the names of their stored values. Every field has its default after LoadDefaults.
class TVelmoraPrefs {
 public:
  // The environment must outlive the object.
  explicit TVelmoraPrefs(const TPrefsEnvironment& environment) : FEnvironment(&environment) {}

  std::string StartupLinkPath;  // the auto-start entry; not stored
  bool LargeToolbarIcons = false;
  bool ShowStatusBar = true;
  bool SyntaxURL = true;
  bool LiveSpell = true;
  components::TColor ColorBackground = components::clWindow;
  components::TColor ColorURL = components::clBlue;
  components::TColor ColorLiveSpell = components::clRed;
  bool WordWrap = true;
  bool ShowSpaces = false;
  bool ShowParas = false;
  bool PersistentSelections = false;
  bool CaretWindows = false;
  components::TColor ColorCaret = components::clWindowText;
  components::TColor ColorCaretAlternate = components::clRed;
  components::TColor ColorCaretGhost = components::clBlue;
  int32_t CaretBlinking = 1;  // 0 steady, 1 blinking, 2 alternating colours
  int32_t CaretShape = 2;     // 0 bar, 1 block, 2 bar when inserting and block when overwriting
  components::TQvFontData FontText;
  components::TQvFontData FontBinary;
  components::TColor ColorText = components::clWindowText;
  components::TColor ColorBinary = components::clWindowText;
  int32_t TreeWidth = 140;
  bool CollectionAutoSave = true;
  bool CollectionAutoReopen = true;
  bool HistoryPurge = false;
  std::string HistoryFile;
  int32_t RecyclePurge = 1;  // 0 purge when closing, 1 purge clips older than RecyclePurgeDays, 2 never
  int32_t RecyclePurgeDays = 7;
  std::string RecycleFile;
  bool DoubleClickCopy = true;
  bool DoubleClickSend = false;
  bool DoubleClickHide = false;
  bool VelmoraHotkeyEnabled = false;
  TShortCut VelmoraHotkey = kShortCutCtrl | kShortCutAlt | 'A';
  bool VelmoraHotkeyHide = false;
  bool VelPasteEnabled = true;
  TShortCut VelPasteHotkey = kShortCutCtrl | kShortCutAlt | 'V';
  bool VelTypeEnabled = true;
  TShortCut VelTypeHotkey = kShortCutCtrl | kShortCutAlt | 'Q';
  bool ClipHistoryEnabled = true;
  int32_t ClipHistorySizeLimit = 10000;
  int32_t ClipHistoryItemLimit = 1000;
  bool ClipHistoryHotkeyEnabled = false;
  TShortCut ClipHistoryHotkey = kShortCutCtrl | kShortCutAlt | 'C';
  bool ClipHistoryHotkeyShow = false;
  bool AutoRun = false;
  bool VelPasteAwareClipboard = false;
  bool VelPasteUnawareClipboard = true;
  // The keystroke that pastes in a window, by window class (see PasteKeystrokes.h); other windows get Ctrl+V.
  std::string PasteKeystrokes = kDefaultPasteKeystrokes;

  // Sets every field to its default; the ones that depend on the machine (toolbar icon size, file and font
  // names, the auto-start entry and AutoRun) are asked of the environment.
  void LoadDefaults();
  // Reads the stored values; a missing key leaves every field as it is. Each value stands alone: one that
  // is missing or not of its type keeps the field's default, and the values after it still load. Numbers
  // are brought into their ranges, an empty file name falls back to the default name, and AutoRun follows
  // whether the auto-start entry exists, whatever was stored.
  void Load(platform::THive& hive, std::string_view keyPath = kPrefsKeyPath);
  // Writes every value and flushes the hive. False, writing nothing, when the key cannot be created; a
  // hive that cannot be stored raises EVelmoraError.
  bool Save(platform::THive& hive, std::string_view keyPath = kPrefsKeyPath) const;

  // The default file names in the environment's documents folder.
  std::string DefaultHistoryFile() const;
  std::string DefaultRecycleFile() const;
  // The first installed face of the family the default fonts name: a sans-serif face for text, a
  // fixed-pitch face for binary clips.
  std::string DefaultFontName(bool fixedPitch) const;

 private:
  const TPrefsEnvironment* FEnvironment;
};

}  // namespace velmora::shell

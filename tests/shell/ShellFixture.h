// One application context on the fakes, with its files in a scratch folder, and helpers that play
// another application copying to the clipboard and read the ClipHistory back as texts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ScratchFolder.h"
#include "exchange/ClipboardExt.h"
#include "model/Clip.h"
#include "model/ClipFolder.h"
#include "model/Clock.h"
#include "platform/ClipboardFormats.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeDesktopServices.h"
#include "platform/fake/FakeGlobalHotkeys.h"
#include "platform/fake/FakeKeySender.h"
#include "platform/fake/FakeWindowSystem.h"
#include "platform/fake/MemoryHive.h"
#include "shell/AppContext.h"

namespace velmora::shell::testing {

// Documents in the scratch folder; every font installed; no auto-start entry.
class TScratchEnvironment final : public TPrefsEnvironment {
 public:
  explicit TScratchEnvironment(std::string documents) : FDocuments(std::move(documents)) {}
  std::string DocumentsFolder() const override { return FDocuments; }
  std::string AutoStartEntryPath() const override { return FDocuments + "/velmora.desktop"; }
  bool FileExists(const std::string& path) const override;
  int ScreenPixelsPerInch() const override { return 96; }
  bool FontInstalled(const std::string&) const override { return true; }

 private:
  std::string FDocuments;
};

// Owns every fake a context needs. The clock starts on 13 December 2026 at noon.
class TShellFixture {
 public:
  static constexpr platform::TClipboardOwner kOwnId = 1;

  TShellFixture();

  // Another application copies Text as plain text.
  void Copy(const std::string& text);
  // Another application copies these formats.
  void CopyFormats(const std::vector<std::pair<std::string, std::string>>& formats);

  velmora::testing::TScratchFolder Folder;
  TScratchEnvironment Environment;
  platform::TFakeClipboard PlatformClipboard;
  exchange::TClipboardExt Clipboard;
  platform::TMemoryHive Hive;
  platform::TFakeDesktopServices Desktop;
  platform::TFakeGlobalHotkeys Hotkeys;
  model::TManualClock Clock;
  platform::TFakeWindowSystem Windows;
  platform::TFakeKeySender Keyboard;
  TAppContext Context;
};

// The texts of a folder's clips in order; a before-and-after clip as "before|after".
std::vector<std::string> Texts(const model::TClipFolder& folder);

// Writes a collection of plain clips with these texts, in this order, to Path.
void WriteCollectionFile(const std::string& path, const std::vector<std::string>& texts);

}  // namespace velmora::shell::testing

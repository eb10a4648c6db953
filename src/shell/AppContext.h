// The services of one running program, made once by main() and handed down explicitly: the clipboard
// object with the editors' port onto it, the settings, the clock, the settings hive, the desktop services,
// the global hotkeys, the windows of other applications and the key sender, and the undo manager of the
// Clipboard page. Nothing below the program reaches these through a process-wide object, so two contexts
// built on fakes can run side by side in one test.
#pragma once

#include "editor/EditorClipboardExt.h"
#include "editor/Undo.h"
#include "exchange/ClipboardExt.h"
#include "model/Clock.h"
#include "platform/DesktopServices.h"
#include "platform/GlobalHotkeys.h"
#include "platform/Hive.h"
#include "platform/KeySender.h"
#include "platform/SimulatedKeys.h"
#include "platform/WindowSystem.h"
#include "shell/PrefsEnvironment.h"
#include "shell/VelmoraPrefs.h"

namespace velmora::shell {

// What the program's main (or a test) provides; none of it is owned by the context and all of it must
// outlive the context.
struct TAppServices {
  exchange::TClipboardExt& Clipboard;
  platform::THive& Hive;
  platform::TDesktopServices& Desktop;
  platform::TGlobalHotkeys& Hotkeys;
  const model::TClock& Clock;
  const TPrefsEnvironment& Environment;
  platform::TWindowSystem& Windows;
  platform::TKeySender& Keys;
};

class TAppContext {
 public:
  // The settings start with their defaults; LoadPrefs reads the stored ones.
  explicit TAppContext(const TAppServices& services);
  TAppContext(const TAppContext&) = delete;  // handed down by reference, never copied
  TAppContext& operator=(const TAppContext&) = delete;

  // Reads the settings from the hive (a missing key keeps the defaults).
  void LoadPrefs();

  exchange::TClipboardExt& Clipboard() const { return FServices.Clipboard; }
  platform::THive& Hive() const { return FServices.Hive; }
  platform::TDesktopServices& Desktop() const { return FServices.Desktop; }
  platform::TGlobalHotkeys& Hotkeys() const { return FServices.Hotkeys; }
  const model::TClock& Clock() const { return FServices.Clock; }
  const TPrefsEnvironment& Environment() const { return FServices.Environment; }
  platform::TWindowSystem& Windows() const { return FServices.Windows; }
  // Keys sent to the application with the keyboard focus, the user's held modifiers given back afterwards.
  platform::TSimulatedKeys& Keys() { return FKeys; }
  TVelmoraPrefs& Prefs() { return FPrefs; }
  const TVelmoraPrefs& Prefs() const { return FPrefs; }
  // The undo history of the Clipboard page's editor, which lives as long as the program.
  editor::TUndo& ClipboardPageUndo() { return FClipboardPageUndo; }
  // The port every editor control copies to and pastes from: the clipboard object above, with the ignore
  // marker on each write so that the ClipHistory skips what the program's editors copy.
  editor::TEditorClipboard& EditorClipboard() { return FEditorClipboard; }

 private:
  TAppServices FServices;
  TVelmoraPrefs FPrefs;
  editor::TUndo FClipboardPageUndo;
  editor::TEditorClipboardExt FEditorClipboard;
  platform::TSimulatedKeys FKeys;
};

}  // namespace velmora::shell

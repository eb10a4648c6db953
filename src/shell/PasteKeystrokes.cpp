/*
 * Parses and formats the setting that maps window classes to paste keystrokes, and looks up one
 * class in it. Entries are split at ";", and each is split at its last "=" into a class and a
 * shortcut. PasteKeystrokeFor takes the first entry whose class matches ignoring ASCII case, else
 * Ctrl+V.
 */
#include "shell/PasteKeystrokes.h"

#include "model/CaseMapping.h"
#include "platform/VirtualKeys.h"

namespace velmora::shell {

// The classes are the class part of WM_CLASS. xterm and urxvt paste with Shift+Insert (what they paste,
// PRIMARY or CLIPBOARD, is their own setting); the others take Ctrl+Shift+V for the clipboard.
const char kDefaultPasteKeystrokes[] =
    "XTerm=Shift+Insert;UXTerm=Shift+Insert;URxvt=Shift+Insert;Rxvt=Shift+Insert;"
    "Gnome-terminal=Ctrl+Shift+V;kgx=Ctrl+Shift+V;konsole=Ctrl+Shift+V;Xfce4-terminal=Ctrl+Shift+V;"
    "Mate-terminal=Ctrl+Shift+V;Lxterminal=Ctrl+Shift+V;qterminal=Ctrl+Shift+V;Tilix=Ctrl+Shift+V;"
    "Terminator=Ctrl+Shift+V;Alacritty=Ctrl+Shift+V;kitty=Ctrl+Shift+V;st-256color=Ctrl+Shift+V;"
    "terminology=Ctrl+Shift+V;org.wezfurlong.wezterm=Ctrl+Shift+V;Sakura=Ctrl+Shift+V;Guake=Ctrl+Shift+V;"
    "Tilda=Ctrl+Shift+V";

namespace {

// Only spaces and tabs are removed; a line break stays part of the entry.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<TPasteKeystroke> ParsePasteKeystrokes(std::string_view text, std::vector<std::string>* problems) {
  std::vector<TPasteKeystroke> table;
  while (!text.empty()) {
    // With no ";" left, substr(0, npos) takes the rest of the text and the next line empties it,
    // so a final entry needs no separator.
    const size_t end = text.find(';');
    const std::string_view entry = Trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // An empty entry, as in "a;;b" or after a trailing ";", is skipped without being reported.
    if (entry.empty())
      continue;
    // The last "=" is used, so "A=B=Ctrl+V" gives the class "A=B".
    const size_t equals = entry.rfind('=');
    const std::string_view windowClass = Trimmed(entry.substr(0, equals));
    const std::optional<platform::TShortCut> shortCut =
        equals == std::string_view::npos ? std::nullopt
                                         : platform::TextToShortCut(Trimmed(entry.substr(equals + 1)));
    // A shortcut text that converts to 0 names no key and is reported like an unreadable one.
    if (windowClass.empty() || !shortCut || *shortCut == 0) {
      if (problems != nullptr)
        problems->emplace_back(entry);
      continue;
    }
    // Duplicate classes are all kept, but the lookup only ever reaches the first of them.
    table.push_back({std::string(windowClass), *shortCut});
  }
  return table;
}

std::string FormatPasteKeystrokes(const std::vector<TPasteKeystroke>& table) {
  std::string text;
  for (const TPasteKeystroke& entry : table) {
    if (!text.empty())
      text += ';';
    // The spaces trimmed while parsing are not written back: " XTerm = Shift+Insert " returns
    // without them.
    text += entry.WindowClass + '=' + platform::ShortCutToText(entry.ShortCut);
  }
  return text;
}

platform::TShortCut PasteKeystrokeFor(const std::vector<TPasteKeystroke>& table,
                                      std::string_view windowClass) {
  for (const TPasteKeystroke& entry : table)
    if (model::SameTextIgnoringAsciiCase(entry.WindowClass, windowClass))
      return entry.ShortCut;
  // The Ctrl modifier bit is combined with the key code of V.
  return platform::kShortCutCtrl | 'V';
}

}  // namespace velmora::shell

// Which keystroke pastes the clipboard in a window, by the window's class: Ctrl+V in most applications,
// Ctrl+Shift+V or Shift+Insert in terminal emulators, where Ctrl+V is a key of the program running inside.
// The table is a setting, a text of "Class=Shortcut" entries separated by ";".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ShortCut.h"

namespace velmora::shell {

struct TPasteKeystroke {
  std::string WindowClass;  // compared ignoring case
  platform::TShortCut ShortCut = 0;
  bool operator==(const TPasteKeystroke&) const = default;
};

// The stored text of the terminal emulators that do not paste with Ctrl+V.
extern const char kDefaultPasteKeystrokes[];

// The entries of Text; an entry without "=", with an empty class or with a shortcut that names no key is
// left out (Problems, when given, receives it as written).
std::vector<TPasteKeystroke> ParsePasteKeystrokes(std::string_view text,
                                                  std::vector<std::string>* problems = nullptr);
std::string FormatPasteKeystrokes(const std::vector<TPasteKeystroke>& table);

// The keystroke for a window of WindowClass: the table's entry, else Ctrl+V.
platform::TShortCut PasteKeystrokeFor(const std::vector<TPasteKeystroke>& table,
                                      std::string_view windowClass);

}  // namespace velmora::shell

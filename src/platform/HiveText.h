// The text form of a hive: the registry-export syntax, so that a user can read and edit the settings file.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Morvex\Velmora\Prefs]
//   "TreeWidth"=dword:0000008c
//   "HistoryFile"="/home/ann/Documents/Velmora ClipHistory.vmc"
//   "Rect"=hex:0a,00,00,00,...,\   (continued on the next line)
//     14,00,00,00
//
// Strings escape the backslash, the quote, CR, LF and NUL (\\ \" \r \n \0); "@" names the default value;
// a list of hex bytes continues on the next line after a comma and a backslash; "hex(n):" keeps values of
// other types.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HiveStore.h"

namespace velmora::platform {

// Bounds of what a hive file may hold; anything larger is refused, not allocated.
inline constexpr size_t kMaxHiveFileBytes = 8 * 1024 * 1024;
// One logical line after joining its continuation lines: room for the largest value written as hex.
inline constexpr size_t kMaxHiveLineBytes = 3 * kMaxHiveValueBytes + 2 * kMaxHiveNameBytes + 64;

struct THiveParseResult {
  bool Recognised = false;           // the text starts with a known header line
  std::vector<size_t> DamagedLines;  // 1-based numbers of the first physical line of each skipped line
};

// Adds the keys and values of Text to Store. Damaged lines are skipped and listed; the rest loads. Text
// without a known header ("Windows Registry Editor Version 5.00" or "REGEDIT4") loads nothing.
THiveParseResult ParseHiveText(std::string_view text, THiveStore& store);

// The whole store in the syntax above, LF line ends, keys in order with parents first.
std::string FormatHiveText(const THiveStore& store);

}  // namespace velmora::platform

// Automation values as flat bytes, so a fuzzer can mutate the variant trees other programs send over the
// session bus. Each value is a tag byte and its payload:
//   0 null | 1 i32 (4 bytes LE) | 2 u32 (4 bytes LE) | 3 byte (1) | 4 bool (1, low bit) | 5 string and
//   6 bytes (a length, then that many bytes) | 7 date (8-byte LE IEEE double) | 8 array (a count, then the
//   elements). Lengths and counts are unsigned LEB128 of at most 5 bytes.
// A string whose bytes a bus string could not carry (a NUL, invalid UTF-8) becomes a bytes value, as the
// bus would never deliver it as a string.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "automation/AutomationValue.h"

namespace velmora::fuzz {

// Arrays nest at most this deep in a decoded value: beyond what the item reader accepts, so its depth
// check is reached, and shallow enough that freeing the value tree cannot exhaust the stack.
inline constexpr size_t kMaxFuzzValueDepth = 300;

// The value the bytes spell, or nullopt when they spell none: an unknown tag, a length or count past the
// bytes left, nesting deeper than kMaxFuzzValueDepth, or bytes left over after the value.
std::optional<automation::TAutomationValue> ValueFromFuzzBytes(std::string_view bytes);

// An item value with every item ID zeroed: a value read back builds items with new IDs, and seeds stay the
// same from run to run. Clip values hold no arrays and folder values hold their children from element 4
// on, so the walk stays inside the item tree; it recurses once per level of Value.
automation::TAutomationValue ValueWithoutIDs(const automation::TAutomationValue& value);

// The bytes that decode to Value; the seed corpus is written with it.
std::string FuzzBytesFromValue(const automation::TAutomationValue& value);

}  // namespace velmora::fuzz

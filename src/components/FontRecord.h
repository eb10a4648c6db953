// A font as the settings keep it: six values under a caller-chosen prefix ("FontText" gives "FontTextSize",
// "FontTextPitch", "FontTextBold", "FontTextItalic", "FontTextCharset" and "FontTextName").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Hive.h"

namespace velmora::components {

enum class TFontPitch : uint8_t { Default = 0, Variable = 1, Fixed = 2 };

// Underline and strike-out are neither stored nor restored.
struct TQvFontData {
  int32_t Size = 10;  // points
  TFontPitch Pitch = TFontPitch::Default;
  uint8_t Charset = 0;
  bool Bold = false;
  bool Italic = false;
  std::string Name;

  bool operator==(const TQvFontData&) const = default;
};

// Sizes outside this range are refused when read: they come only from a hand-edited file.
inline constexpr int32_t kMinFontSize = 1;
inline constexpr int32_t kMaxFontSize = 500;
inline constexpr size_t kMaxFontNameBytes = 255;

// Reads the six values into Record. Each value stands alone: one that is missing, of another type or out of
// range (a size outside the bounds, a pitch above 2, a charset above 255, an empty or overlong name) leaves
// its field as it was, and the others still load.
void ReadFontRecord(const platform::THiveKey& key, std::string_view prefix, TQvFontData& record);
void WriteFontRecord(platform::THiveKey& key, std::string_view prefix, const TQvFontData& record);

}  // namespace velmora::components

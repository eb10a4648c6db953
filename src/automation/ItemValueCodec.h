// The item value: how a clip or a folder with its whole subtree travels across the automation interface.
// A clip is an array of 7 elements: ID (unsigned), kind code 1 to 4 (the model kind + 1), indent (1 or 0),
// caption, abbreviation, text (the before text for kind 4) and the after text (kind 4 only, else empty).
// A folder is an array of 4 + n elements: ID (unsigned), the marker 0 (a byte), its name, n, and the n
// children's values in chain order. Texts a bus string cannot carry (NUL bytes, invalid UTF-8) are bytes.
#pragma once

#include <cstdint>
#include <memory>

#include "automation/AutomationValue.h"
#include "model/ClipItem.h"

namespace velmora::automation {

inline constexpr size_t kClipValueSize = 7;
inline constexpr size_t kFolderValueHeader = 4;
// Arrays nest one level per folder: a value may hold folders as deep as a collection file may.
size_t MaxItemValueDepth();

// The item's value with its subtree. Recycled and view clips are written like plain clips, view folders
// like folders. ClientVersion is the API version the client reported; no version changes the layout yet.
TAutomationValue ItemToValue(const model::TClipItem& item, int32_t clientVersion);

// A new unlinked item (a folder with its subtree) built from Value, with new IDs. A caption that is only
// the preview of the text gives no label. Raises EAutomationError (InvalidValue) naming the first fault: a
// value that is not an array, nested too deeply, with a missing element, an element of the wrong type, or
// a child count that differs from the children present. Nothing is left behind on failure.
std::unique_ptr<model::TClipItem> ItemFromValue(const TAutomationValue& value, int32_t clientVersion);

}  // namespace velmora::automation

/*
 * Maps a TQvFontData to six prefixed settings values and back. Reading checks each value on its
 * own, so one bad value does not spoil the rest, while writing stores every field unconditionally.
 */
#include "components/FontRecord.h"

namespace velmora::components {

namespace {

std::string Name(std::string_view prefix, std::string_view suffix) {
  return std::string(prefix) + std::string(suffix);
}

}  // namespace

void ReadFontRecord(const platform::THiveKey& key, std::string_view prefix, TQvFontData& record) {
  using platform::THiveStatus;
  uint32_t number = 0;
  if (key.ReadDWord(Name(prefix, "Size"), number) == THiveStatus::Ok) {
    // The value is reinterpreted as signed to match the field; e.g. a stored 0xFFFFFFFF reads as
    // -1 and is refused, so Size keeps its old value.
    const auto size = static_cast<int32_t>(number);
    if (size >= kMinFontSize && size <= kMaxFontSize)
      record.Size = size;
  }
  // Values above 2 have no enumerator and are ignored.
  if (key.ReadDWord(Name(prefix, "Pitch"), number) == THiveStatus::Ok && number <= 2)
    record.Pitch = static_cast<TFontPitch>(number);
  if (key.ReadDWord(Name(prefix, "Bold"), number) == THiveStatus::Ok)
    record.Bold = number != 0;
  if (key.ReadDWord(Name(prefix, "Italic"), number) == THiveStatus::Ok)
    record.Italic = number != 0;
  // A number too wide for a byte is refused rather than truncated.
  if (key.ReadDWord(Name(prefix, "Charset"), number) == THiveStatus::Ok && number <= 0xFF)
    record.Charset = static_cast<uint8_t>(number);
  std::string name;
  // The name is read into a local, so a rejected value leaves Record.Name untouched.
  if (key.ReadString(Name(prefix, "Name"), name) == THiveStatus::Ok && !name.empty() &&
      name.size() <= kMaxFontNameBytes)
    record.Name = std::move(name);
}

void WriteFontRecord(platform::THiveKey& key, std::string_view prefix, const TQvFontData& record) {
  // A size is stored as its two's-complement bit pattern, which ReadFontRecord turns back into the
  // same signed number.
  key.WriteDWord(Name(prefix, "Size"), static_cast<uint32_t>(record.Size));
  key.WriteDWord(Name(prefix, "Pitch"), static_cast<uint32_t>(record.Pitch));
  key.WriteDWord(Name(prefix, "Bold"), record.Bold ? 1 : 0);
  key.WriteDWord(Name(prefix, "Italic"), record.Italic ? 1 : 0);
  key.WriteDWord(Name(prefix, "Charset"), record.Charset);
  key.WriteString(Name(prefix, "Name"), record.Name);
}

}  // namespace velmora::components

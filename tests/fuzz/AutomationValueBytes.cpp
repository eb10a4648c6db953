/*
 * TValueReader walks the input with a single cursor, FPos, which Take, Fixed and Count all
 * advance, so Value reads a tree depth first in the same order AppendValue writes it. Any failure
 * anywhere in the tree makes the whole read give nullopt. ValueFromFuzzBytes also rejects an input
 * that has bytes left over after one value. FuzzBytesFromValue writes a tree back as bytes through
 * AppendValue, and ValueWithoutIDs copies an array tree with element 0 reset at every array level.
 */
#include "AutomationValueBytes.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "model/Utf8.h"

namespace velmora::fuzz {

namespace {

using automation::TAutomationArray;
using automation::TAutomationValue;
using automation::TValueKind;

// The tags take the byte codes 0 to 8 in declaration order; AppendValue writes these codes, and
// any byte above Array reaches the default case of Value and fails.
enum TTag : uint8_t { Null, Int32, UInt32, Byte, Bool, String, Bytes, Date, Array };

class TValueReader {
 public:
  explicit TValueReader(std::string_view bytes) : FBytes(bytes) {}

  bool AtEnd() const { return FPos == FBytes.size(); }

  // depth counts the arrays that enclose this value. On failure FPos is left part way through the
  // input, which is harmless only because every caller then discards the reader.
  std::optional<TAutomationValue> Value(size_t depth) {
    uint8_t tag = 0;
    if (!Take(tag))
      return std::nullopt;
    switch (tag) {
      case Null:
        return TAutomationValue();
      case Int32:
      case UInt32: {
        uint64_t number = 0;
        if (!Fixed(4, number))
          return std::nullopt;
        // Both kinds read the same four little-endian bytes; Int32 reinterprets them, so FF FF FF
        // FF gives -1 while UInt32 gives 4294967295.
        const auto value = static_cast<uint32_t>(number);
        return tag == Int32 ? TAutomationValue::Int32(static_cast<int32_t>(value))
                            : TAutomationValue::UInt32(value);
      }
      case Byte:
      case Bool: {
        uint8_t value = 0;
        if (!Take(value))
          return std::nullopt;
        return tag == Byte ? TAutomationValue::Byte(value) : TAutomationValue::Bool((value & 1) != 0);
      }
      case String:
      case Bytes: {
        uint32_t length = 0;
        if (!Count(length))
          return std::nullopt;
        // Count has already checked that length fits in the bytes left, so substr never clips and
        // FPos stays inside FBytes.
        const std::string_view text = FBytes.substr(FPos, length);
        FPos += length;
        // A String tag whose text holds a NUL or is not valid UTF-8 falls through to a Bytes
        // value.
        if (tag == String && text.find('\0') == std::string_view::npos && model::IsValidUtf8(text))
          return TAutomationValue::String(text);
        return TAutomationValue::Bytes(text);
      }
      case Date: {
        uint64_t bits = 0;
        if (!Fixed(8, bits))
          return std::nullopt;
        return TAutomationValue::Date(std::bit_cast<double>(bits));
      }
      case Array: {
        uint32_t count = 0;
        // Depth is tested before the count is read, so an Array tag met at depth
        // kMaxFuzzValueDepth fails whatever follows it.
        if (depth >= kMaxFuzzValueDepth || !Count(count))
          return std::nullopt;
        TAutomationArray elements;
        // Count bounds count by the bytes left, so a huge count in a short input cannot reserve
        // much memory.
        elements.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
          std::optional<TAutomationValue> element = Value(depth + 1);
          if (!element)
            return std::nullopt;
          elements.push_back(std::move(*element));
        }
        return TAutomationValue::Array(std::move(elements));
      }
      default:
        return std::nullopt;
    }
  }

 private:
  bool Take(uint8_t& byte) {
    if (AtEnd())
      return false;
    byte = static_cast<uint8_t>(FBytes[FPos++]);
    return true;
  }
  bool Fixed(size_t width, uint64_t& value) {
    // This cannot underflow, as FPos never passes FBytes.size().
    if (FBytes.size() - FPos < width)
      return false;
    value = 0;
    for (size_t i = 0; i < width; ++i)
      value |= static_cast<uint64_t>(static_cast<uint8_t>(FBytes[FPos + i])) << (8 * i);
    FPos += width;
    return true;
  }
  // A length or a count: never more than the bytes left, as every byte or element takes at least one.
  bool Count(uint32_t& count) {
    uint64_t value = 0;
    // There are at most five 7-bit groups, and a fifth byte that still has its high bit set fails.
    // For example, 0x96 0x01 gives 0x16 | (1 << 7) = 150.
    for (int shift = 0; shift < 35; shift += 7) {
      uint8_t byte = 0;
      if (!Take(byte))
        return false;
      value |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) {
        if (value > FBytes.size() - FPos)
          return false;
        count = static_cast<uint32_t>(value);
        return true;
      }
    }
    return false;
  }

  std::string_view FBytes;
  size_t FPos = 0;
};

// Low byte first, mirroring Fixed.
void AppendFixed(std::string& out, uint64_t value, size_t width) {
  for (size_t i = 0; i < width; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Every byte but the last carries the high bit: 150 gives 0x96 0x01, and 0 gives the single byte
// 0x00.
void AppendCount(std::string& out, uint64_t count) {
  do {
    const auto low = static_cast<uint8_t>(count & 0x7F);
    count >>= 7;
    out.push_back(static_cast<char>(count ? low | 0x80 : low));
  } while (count);
}

void AppendValue(std::string& out, const TAutomationValue& value) {
  switch (value.Kind()) {
    case TValueKind::Null:
      out.push_back(Null);
      return;
    case TValueKind::Int32:
    case TValueKind::UInt32:
      out.push_back(value.Kind() == TValueKind::Int32 ? Int32 : UInt32);
      AppendFixed(out, static_cast<uint64_t>(value.AsNumber()), 4);
      return;
    case TValueKind::Byte:
    case TValueKind::Bool:
      out.push_back(value.Kind() == TValueKind::Byte ? Byte : Bool);
      out.push_back(static_cast<char>(value.AsNumber()));
      return;
    case TValueKind::String:
    case TValueKind::Bytes:
      out.push_back(value.Kind() == TValueKind::String ? String : Bytes);
      AppendCount(out, value.AsText().size());
      out += value.AsText();
      return;
    case TValueKind::Date:
      out.push_back(Date);
      AppendFixed(out, std::bit_cast<uint64_t>(value.AsDate()), 8);
      return;
    case TValueKind::Array:
      out.push_back(Array);
      // The count is written, then each element recursively, the depth-first order Value reads
      // back.
      AppendCount(out, value.AsArray().size());
      for (const TAutomationValue& element : value.AsArray())
        AppendValue(out, element);
      return;
  }
}

}  // namespace

std::optional<TAutomationValue> ValueFromFuzzBytes(std::string_view bytes) {
  TValueReader reader(bytes);
  std::optional<TAutomationValue> value = reader.Value(0);
  // Leftover bytes reject the input, so an accepted input spells exactly one value.
  if (!value || !reader.AtEnd())
    return std::nullopt;
  return value;
}

TAutomationValue ValueWithoutIDs(const TAutomationValue& value) {
  // The array is copied, so the argument is untouched; element 0 is replaced here and again inside
  // each nested array.
  TAutomationArray elements = value.AsArray();
  if (!elements.empty())
    elements[0] = TAutomationValue::UInt32(0);
  for (TAutomationValue& element : elements)
    if (element.IsArray())
      element = ValueWithoutIDs(element);
  return TAutomationValue::Array(std::move(elements));
}

std::string FuzzBytesFromValue(const TAutomationValue& value) {
  std::string out;
  AppendValue(out, value);
  return out;
}

}  // namespace velmora::fuzz

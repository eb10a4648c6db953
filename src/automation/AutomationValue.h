// The values that travel across the automation interface, independent of the bus that carries them: numbers
// of the interface's types, texts, raw bytes for texts a bus string cannot hold, dates, and arrays of values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora::automation {

class TAutomationValue;
using TAutomationArray = std::vector<TAutomationValue>;

enum class TValueKind : uint8_t { Null, Int32, UInt32, Byte, Bool, String, Bytes, Date, Array };

// A date on the interface: days since 30 December 1899, the whole part being the day number.
struct TAutomationDate {
  double Days = 0;
  bool operator==(const TAutomationDate&) const = default;
};

// String holds valid UTF-8 without NUL bytes; anything else travels as Bytes.
class TAutomationValue {
 public:
  TAutomationValue() = default;  // Null
  static TAutomationValue Int32(int32_t value) {
    return TAutomationValue(TStorage(std::in_place_index<1>, value));
  }
  static TAutomationValue UInt32(uint32_t value) {
    return TAutomationValue(TStorage(std::in_place_index<2>, value));
  }
  static TAutomationValue Byte(uint8_t value) {
    return TAutomationValue(TStorage(std::in_place_index<3>, value));
  }
  static TAutomationValue Bool(bool value) {
    return TAutomationValue(TStorage(std::in_place_index<4>, value));
  }
  static TAutomationValue String(std::string_view value) {
    return TAutomationValue(TStorage(std::in_place_index<5>, std::string(value)));
  }
  static TAutomationValue Bytes(std::string_view value) {
    return TAutomationValue(TStorage(std::in_place_index<6>, std::string(value)));
  }
  static TAutomationValue Date(double days) {
    return TAutomationValue(TStorage(std::in_place_index<7>, TAutomationDate{days}));
  }
  static TAutomationValue Array(TAutomationArray elements) {
    return TAutomationValue(TStorage(std::in_place_index<8>, std::move(elements)));
  }
  // A model text: String when a bus string can carry it, else Bytes.
  static TAutomationValue Text(std::string_view value);

  TValueKind Kind() const { return static_cast<TValueKind>(FValue.index()); }
  bool IsNull() const { return Kind() == TValueKind::Null; }
  bool IsArray() const { return Kind() == TValueKind::Array; }
  // Any of the number kinds (Int32, UInt32, Byte, Bool); Date is not a number here.
  bool IsNumber() const;
  // The number of a number kind, widened; 0 for other kinds.
  int64_t AsNumber() const;
  // The bytes of a String or Bytes value; empty for other kinds.
  const std::string& AsText() const;
  bool IsText() const { return Kind() == TValueKind::String || Kind() == TValueKind::Bytes; }
  double AsDate() const;
  const TAutomationArray& AsArray() const;

  bool operator==(const TAutomationValue&) const = default;

 private:
  using TStorage = std::variant<std::monostate, int32_t, uint32_t, uint8_t, bool, std::string, std::string,
                                TAutomationDate, TAutomationArray>;
  explicit TAutomationValue(TStorage value) : FValue(std::move(value)) {}

  TStorage FValue;
};

// For test failures and diagnostics: "[u256, i1, \"text\", b'\\x00', ...]".
std::string Describe(const TAutomationValue& value);

// How deeply arrays nest in Value (a non-array is 0, an empty array 1); stops counting at Limit + 1, walking
// without recursion, so a decoder can refuse a hostile value before anything else looks at it.
size_t ArrayDepth(const TAutomationValue& value, size_t limit);

}  // namespace velmora::automation

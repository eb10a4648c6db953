// The user's settings hive: keys named by backslash paths ("Software\Morvex\Velmora\Prefs"), each holding
// typed values. It keeps the registry's model (DWORD, string and binary values; names compared without
// regard to ASCII case) so that every reader can tell a missing value from one of another type.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

enum class THiveValueKind : uint8_t {
  DWord,   // a 32-bit number
  String,  // a text (any bytes; UTF-8 by convention)
  Binary,  // a block of bytes
  Other,   // a registry type the program does not use (multi-strings, 64-bit numbers...), kept as bytes
};

struct THiveValue {
  THiveValueKind Kind = THiveValueKind::String;
  uint32_t Number = 0;  // DWord: the value; Other: the registry type number
  std::string Bytes;    // String: the text; Binary and Other: the bytes

  static THiveValue DWord(uint32_t value) { return {THiveValueKind::DWord, value, {}}; }
  static THiveValue String(std::string text) { return {THiveValueKind::String, 0, std::move(text)}; }
  static THiveValue Binary(std::string bytes) { return {THiveValueKind::Binary, 0, std::move(bytes)}; }

  bool operator==(const THiveValue&) const = default;
};

// The answer of a typed read.
enum class THiveStatus : uint8_t { Ok, Missing, WrongType };

// Values accepted by every backend. A larger value is refused when written, so a saved hive always loads.
inline constexpr size_t kMaxHiveValueBytes = 256 * 1024;
inline constexpr size_t kMaxHiveNameBytes = 1024;
inline constexpr size_t kMaxHiveKeyPathBytes = 1024;

// An open key. The handle is valid while the hive that gave it exists.
class THiveKey {
 public:
  virtual ~THiveKey() = default;

  // The key's path as it was first created, without a leading backslash.
  virtual std::string Path() const = 0;
  virtual std::optional<THiveValue> Get(std::string_view name) const = 0;
  // Adds or replaces a value. A name or value past the bounds above raises EVelmoraError and changes nothing.
  virtual void Set(std::string_view name, THiveValue value) = 0;
  // False when there was no such value.
  virtual bool Delete(std::string_view name) = 0;
  // The names of the values, sorted without regard to ASCII case.
  virtual std::vector<std::string> ValueNames() const = 0;

  // Typed reads: Value is changed only when the answer is Ok.
  THiveStatus ReadDWord(std::string_view name, uint32_t& value) const;
  THiveStatus ReadString(std::string_view name, std::string& value) const;
  THiveStatus ReadBinary(std::string_view name, std::string& value) const;

  void WriteDWord(std::string_view name, uint32_t value) { Set(name, THiveValue::DWord(value)); }
  void WriteString(std::string_view name, std::string text) {
    Set(name, THiveValue::String(std::move(text)));
  }
  void WriteBinary(std::string_view name, std::string bytes) {
    Set(name, THiveValue::Binary(std::move(bytes)));
  }
};

// The hive of the current user. Changes are kept in memory until Flush writes them to the backend's storage.
class THive {
 public:
  THive() = default;
  virtual ~THive() = default;
  THive(const THive&) = delete;  // keys hand out references into the hive
  THive& operator=(const THive&) = delete;

  // An existing key; nullptr when there is none or the path is empty.
  virtual std::unique_ptr<THiveKey> OpenKey(std::string_view path) = 0;
  // Opens the key, creating it and its parents when needed; nullptr when the key cannot be created.
  virtual std::unique_ptr<THiveKey> CreateKey(std::string_view path) = 0;
  // Stores the changes made since the last flush; a failure raises EVelmoraError with a readable message.
  virtual void Flush() = 0;
};

// Splits a key path into its names: backslashes separate them, empty names (a leading, trailing or doubled
// backslash) are dropped. None when a name is longer than 255 bytes or holds CR, LF or NUL, or the path is
// longer than the bound.
std::optional<std::vector<std::string>> SplitHiveKeyPath(std::string_view path);

}  // namespace velmora::platform

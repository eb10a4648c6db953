/*
 * Typed reads of hive values and the splitting of key paths. Each read fetches the value through
 * the key's Get, answers Missing or WrongType without touching the output, and copies the value
 * only when its kind matches.
 */
#include "platform/Hive.h"

namespace velmora::platform {

namespace {

// The registry's own limit for one key name.
constexpr size_t kMaxKeyNameBytes = 255;

THiveStatus ReadKind(const THiveKey& key, std::string_view name, THiveValueKind kind, std::string& value) {
  const std::optional<THiveValue> stored = key.Get(name);
  if (!stored)
    return THiveStatus::Missing;
  if (stored->Kind != kind)
    return THiveStatus::WrongType;
  value = stored->Bytes;
  return THiveStatus::Ok;
}

}  // namespace

THiveStatus THiveKey::ReadDWord(std::string_view name, uint32_t& value) const {
  const std::optional<THiveValue> stored = Get(name);
  if (!stored)
    return THiveStatus::Missing;
  if (stored->Kind != THiveValueKind::DWord)
    return THiveStatus::WrongType;
  value = stored->Number;
  return THiveStatus::Ok;
}

THiveStatus THiveKey::ReadString(std::string_view name, std::string& value) const {
  return ReadKind(*this, name, THiveValueKind::String, value);
}

THiveStatus THiveKey::ReadBinary(std::string_view name, std::string& value) const {
  return ReadKind(*this, name, THiveValueKind::Binary, value);
}

std::optional<std::vector<std::string>> SplitHiveKeyPath(std::string_view path) {
  // The whole-path bound is checked before splitting, so an overlong path fails even when every
  // name in it is short.
  if (path.size() > kMaxHiveKeyPathBytes)
    return std::nullopt;
  std::vector<std::string> names;
  size_t start = 0;
  // Running while start <= size takes the name after the last backslash. Example:
  // "\Software\\Morvex\" gives {"Software", "Morvex"}, as the empty names are skipped by end >
  // start.
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos)
      end = path.size();
    if (end > start) {
      const std::string_view name = path.substr(start, end - start);
      // A line break or NUL could not be written as a key line of the hive file.
      if (name.size() > kMaxKeyNameBytes || name.find_first_of(std::string_view("\r\n\0", 3)) != name.npos)
        return std::nullopt;
      names.emplace_back(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return names;
}

}  // namespace velmora::platform

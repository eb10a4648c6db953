/*
 * Keeps the hive's keys in a map from each key's backslash-joined path to its values, ordered by
 * case-insensitive ASCII comparison. OpenKey looks up an existing key, while CreateKey builds the
 * key and any missing parents through MakeKey. Both hand out TStoreKey handles that read and write
 * one key's values in place; these handles hold references into the map, whose nodes stay put
 * until RemoveKeyTree erases them. Setting or deleting a value through a handle, creating a key in
 * MakeKey and erasing one in RemoveKeyTree all set the modified flag.
 */
#include "platform/HiveStore.h"

#include <algorithm>

#include "model/Errors.h"

namespace velmora::platform {

namespace {

char LowerAscii(char c) {
  // Only A to Z are folded, so 'Q' becomes 'q', while bytes of 0x80 and above, such as those of
  // UTF-8 letters, compare as they are.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A handle on one key of a store.
class TStoreKey final : public THiveKey {
 public:
  TStoreKey(THiveStore& store, THiveKeyData& data) : FStore(store), FData(data) {}

  std::string Path() const override { return FData.Path; }

  std::optional<THiveValue> Get(std::string_view name) const override {
    const auto found = FData.Values.find(name);
    if (found == FData.Values.end())
      return std::nullopt;
    return found->second;
  }

  void Set(std::string_view name, THiveValue value) override {
    if (name.size() > kMaxHiveNameBytes)
      throw EVelmoraError("The settings value name \"" + std::string(name.substr(0, 64)) +
                          "...\" is too long.");
    if (value.Bytes.size() > kMaxHiveValueBytes)
      throw EVelmoraError("The settings value \"" + std::string(name) + "\" is too large to be stored.");
    // The transparent comparator finds an entry spelled in another case without building a string,
    // so Set("width") over an existing "Width" replaces the value but keeps the name "Width".
    const auto found = FData.Values.find(name);
    if (found != FData.Values.end())
      found->second = std::move(value);
    else
      FData.Values.emplace(std::string(name), std::move(value));
    // The flag is set even when the new value equals the old one.
    FStore.SetModified(true);
  }

  bool Delete(std::string_view name) override {
    const auto found = FData.Values.find(name);
    if (found == FData.Values.end())
      return false;
    FData.Values.erase(found);
    FStore.SetModified(true);
    return true;
  }

  // Names come out in the map's case-insensitive order, not in the order they were set.
  std::vector<std::string> ValueNames() const override {
    std::vector<std::string> names;
    names.reserve(FData.Values.size());
    for (const auto& [name, value] : FData.Values)
      names.push_back(name);
    return names;
  }

 private:
  THiveStore& FStore;
  THiveKeyData& FData;  // map nodes stay where they are until their key is removed
};

}  // namespace

bool TLessNoCase::operator()(std::string_view left, std::string_view right) const {
  // Characters are compared as unsigned after folding, and a prefix sorts first, so "Key" comes
  // before "Key 2", and both come before "Key\Child" because ' ' (0x20) is lower than '\' (0x5C).
  return std::lexicographical_compare(
      left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        return static_cast<unsigned char>(LowerAscii(a)) < static_cast<unsigned char>(LowerAscii(b));
      });
}

// No escaping is done: {"Software","Prefs"} gives "Software\Prefs", and an empty list gives an
// empty string.
std::string JoinHiveKeyPath(const std::vector<std::string>& names) {
  std::string path;
  for (const std::string& name : names) {
    if (!path.empty())
      path += '\\';
    path += name;
  }
  return path;
}

THiveKeyData* THiveStore::FindKey(std::string_view path) {
  const auto names = SplitHiveKeyPath(path);
  if (!names || names->empty())
    return nullptr;
  // Re-joining the split names yields the same form as the map keys, so "software\prefs" finds a
  // key stored as "Software\Prefs".
  const auto found = FKeys.find(JoinHiveKeyPath(*names));
  return found == FKeys.end() ? nullptr : &found->second;
}

THiveKeyData& THiveStore::MakeKey(const std::vector<std::string>& names) {
  std::string path;
  THiveKeyData* data = nullptr;
  for (const std::string& name : names) {
    if (!path.empty())
      path += '\\';
    path += name;
    auto found = FKeys.find(path);
    if (found == FKeys.end()) {
      found = FKeys.emplace(path, THiveKeyData{path, {}}).first;
      FModified = true;
    }
    data = &found->second;
    // Because of this step, with "Software" already stored, the names {"SOFTWARE","Prefs"} create
    // "Software\Prefs", and every child takes its parent's first spelling.
    path = data->Path;  // keep the spelling of an existing parent
  }
  return *data;
}

void THiveStore::RemoveKeyTree(std::string_view path) {
  const auto names = SplitHiveKeyPath(path);
  if (!names || names->empty())
    return;
  const std::string joined = JoinHiveKeyPath(*names);
  auto equal = [](std::string_view a, std::string_view b) {
    return !TLessNoCase()(a, b) && !TLessNoCase()(b, a);
  };
  // A linear pass: siblings such as "Key 2" sort between "Key" and "Key\Child", and hives are small.
  for (auto it = FKeys.begin(); it != FKeys.end();) {
    const std::string_view key = it->first;
    // A key matches when it equals the path or extends it at a backslash, so removing "Key" drops
    // "key" and "Key\Child" but keeps "Key 2".
    const bool inside = equal(key, joined) || (key.size() > joined.size() && key[joined.size()] == '\\' &&
                                               equal(key.substr(0, joined.size()), joined));
    if (inside) {
      it = FKeys.erase(it);
      FModified = true;
    } else {
      ++it;
    }
  }
}

// A missing key gives null; nothing is created and the modified flag is left unchanged.
std::unique_ptr<THiveKey> THiveStore::OpenKey(std::string_view path) {
  THiveKeyData* data = FindKey(path);
  if (!data)
    return nullptr;
  return std::make_unique<TStoreKey>(*this, *data);
}

std::unique_ptr<THiveKey> THiveStore::CreateKey(std::string_view path) {
  const auto names = SplitHiveKeyPath(path);
  if (!names || names->empty())
    return nullptr;
  return std::make_unique<TStoreKey>(*this, MakeKey(*names));
}

}  // namespace velmora::platform

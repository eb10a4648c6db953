// The in-memory tree of keys and values that every hive backend keeps; the backends add the storage.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Hive.h"

namespace velmora::platform {

// Orders names as the registry compares them: ASCII letters without regard to case, other bytes as they are.
struct TLessNoCase {
  using is_transparent = void;
  bool operator()(std::string_view left, std::string_view right) const;
};

struct THiveKeyData {
  std::string Path;  // the names joined by backslashes, spelled as when the key was first created
  std::map<std::string, THiveValue, TLessNoCase> Values;
};

// Implements OpenKey and CreateKey over the tree; Flush is the backend's.
class THiveStore : public THive {
 public:
  std::unique_ptr<THiveKey> OpenKey(std::string_view path) override;
  std::unique_ptr<THiveKey> CreateKey(std::string_view path) override;

  // For the backends: the tree itself. A key's path is its map key, so parents sort before children.
  using TKeys = std::map<std::string, THiveKeyData, TLessNoCase>;
  const TKeys& Keys() const { return FKeys; }
  THiveKeyData* FindKey(std::string_view path);
  // Creates the key named by Names and its parents; Names must not be empty.
  THiveKeyData& MakeKey(const std::vector<std::string>& names);
  // Removes the key and every key below it.
  void RemoveKeyTree(std::string_view path);
  void Clear() { FKeys.clear(); }

  // Set by every change through a key or the tree; the backend clears it once the change is stored.
  bool Modified() const { return FModified; }
  void SetModified(bool modified) { FModified = modified; }

 private:
  TKeys FKeys;
  bool FModified = false;
};

// Joins key names with backslashes.
std::string JoinHiveKeyPath(const std::vector<std::string>& names);

}  // namespace velmora::platform

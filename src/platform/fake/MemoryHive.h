// A settings hive in memory for tests: counts flushes and can refuse to create keys or to store.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/HiveStore.h"

namespace velmora::platform {

class TMemoryHive final : public THiveStore {
 public:
  std::unique_ptr<THiveKey> CreateKey(std::string_view path) override;
  void Flush() override;

  // For testing.
  void SetRefuseCreate(bool refuse) { FRefuseCreate = refuse; }
  // A non-empty message makes every Flush raise it.
  void SetFlushError(std::string message) { FFlushError = std::move(message); }
  int FlushCount() const { return FFlushCount; }

 private:
  bool FRefuseCreate = false;
  std::string FFlushError;
  int FFlushCount = 0;
};

}  // namespace velmora::platform

/*
 * CreateKey returns null while refusing. Flush throws the set message, or else counts the flush
 * and clears the modified flag.
 */
#include "platform/fake/MemoryHive.h"

#include "model/Errors.h"

namespace velmora::platform {

std::unique_ptr<THiveKey> TMemoryHive::CreateKey(std::string_view path) {
  if (FRefuseCreate)
    return nullptr;
  return THiveStore::CreateKey(path);
}

void TMemoryHive::Flush() {
  if (!FFlushError.empty())
    throw EVelmoraError(FFlushError);
  ++FFlushCount;
  SetModified(false);
}

}  // namespace velmora::platform

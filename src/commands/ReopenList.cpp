/*
 * Wraps a file history list capped at kReopenListMaxCount entries, loaded from and saved to one
 * fixed hive key.
 */
#include "commands/ReopenList.h"

namespace velmora::commands {

TReopenList::TReopenList() {
  FList.SetMaxSavedCount(kReopenListMaxCount);
}

void TReopenList::Load(platform::THive& hive) {
  FList.LoadFromHive(hive, kReopenListKeyPath);
}

bool TReopenList::Save(platform::THive& hive) const {
  return FList.SaveToHive(hive, kReopenListKeyPath);
}

}  // namespace velmora::commands

// The reopen list of collections: the files opened last, newest first, at most 100, kept in the settings
// under "Software\Morvex\Velmora\HistoryClipOpen".
#pragma once

#include "components/HistoryList.h"
#include "platform/Hive.h"

namespace velmora::commands {

inline constexpr char kReopenListKeyPath[] = "Software\\Morvex\\Velmora\\HistoryClipOpen";
inline constexpr int kReopenListMaxCount = 100;

class TReopenList {
 public:
  TReopenList();

  components::TFileHistoryList& List() { return FList; }
  const components::TFileHistoryList& List() const { return FList; }

  // Reads the stored list; a missing key gives an empty one.
  void Load(platform::THive& hive);
  // Writes the list; false when the key could not be written (the hive is flushed by its owner).
  bool Save(platform::THive& hive) const;

 private:
  components::TFileHistoryList FList;
};

}  // namespace velmora::commands

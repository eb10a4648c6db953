// Prints a line-index entry as (start,kind) in test failures.
#pragma once

#include <ostream>

#include "editor/LineIndex.h"

namespace velmora::editor {

inline void PrintTo(const TLineEntry& entry, std::ostream* out) {
  *out << "(" << entry.Start << "," << static_cast<int>(entry.Kind) << ")";
}

}  // namespace velmora::editor

// Finding the line breaks of a text: CR LF, LF and lone CR, and which of them dominates.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "editor/LineIndex.h"

namespace velmora::editor {

// How many breaks of each kind a text holds, indexed by TBreakKind (index 0 unused).
struct TBreakCounts {
  std::array<int64_t, 4> Count{};

  // The most frequent kind, ties going to CR LF, then LF, then CR; CR LF when there is no break at all.
  uint8_t Dominant() const;
  // At most one kind occurs.
  bool Uniform() const;
  bool operator==(const TBreakCounts&) const = default;
};

// Appends to Out an entry (position after the break, kind) for every break whose last byte lies in Bytes,
// which hold the positions Base..Base+size-1 of a text. Before is the byte at Base-1 and After the byte
// at Base+size (0 where there is none): a CR at the end of Bytes followed by After = LF is not a break of
// its own, and an LF at the start after Before = CR completes a CR LF. Counts gains each break's kind.
void FindBreaks(std::string_view bytes, int32_t base, char before, char after, std::vector<TLineEntry>& out,
                TBreakCounts& counts);

}  // namespace velmora::editor

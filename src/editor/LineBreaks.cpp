// The break scanner runs over whole files on load, so it jumps between breaks with memchr.
#include "editor/LineBreaks.h"

#include <cstring>

namespace velmora::editor {

uint8_t TBreakCounts::Dominant() const {
  uint8_t best = kBreakCrLf;
  for (uint8_t kind : {kBreakLf, kBreakCr})
    if (Count[kind] > Count[best])
      best = kind;
  return best;
}

bool TBreakCounts::Uniform() const {
  return (Count[1] > 0) + (Count[2] > 0) + (Count[3] > 0) <= 1;
}

void FindBreaks(std::string_view bytes, int32_t base, char before, char after, std::vector<TLineEntry>& out,
                TBreakCounts& counts) {
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  auto byteAt = [&](const char* p) { return p < begin ? before : p >= end ? after : *p; };
  auto position = [&](const char* p) { return base + static_cast<int32_t>(p - begin); };
  auto next = [end](const char* from, char ch) {
    const void* found = from < end ? std::memchr(from, ch, static_cast<size_t>(end - from)) : nullptr;
    return found ? static_cast<const char*>(found) : end;
  };
  const char* lf = next(begin, '\n');
  const char* cr = next(begin, '\r');
  while (lf < end || cr < end) {
    if (lf < cr) {
      const uint8_t kind = byteAt(lf - 1) == '\r' ? kBreakCrLf : kBreakLf;
      out.push_back({position(lf) + 1, kind});
      ++counts.Count[kind];
      lf = next(lf + 1, '\n');
    } else {
      // A CR followed by an LF is counted when the LF is reached.
      if (byteAt(cr + 1) != '\n') {
        out.push_back({position(cr) + 1, kBreakCr});
        ++counts.Count[kBreakCr];
      }
      cr = next(cr + 1, '\r');
    }
  }
}

}  // namespace velmora::editor

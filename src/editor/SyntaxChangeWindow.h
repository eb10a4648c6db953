// Where the text changed since it was last coloured, in current positions.
#pragma once

#include <cstdint>

namespace velmora::editor {

// The union of the edits made since the colouring was last brought up to date, kept in the positions of
// the text as it is now: Start..End-1 holds everything that is new, text before Start is untouched, and a
// position P at or after End was P - Delta before the first of the edits. Any number of edits in any
// order fold into it, so a later edit before the window (or one that deletes the window's start) moves it
// instead of leaving it stale.
class TSyntaxChangeWindow {
 public:
  bool Empty() const { return !FPending; }
  int32_t Start() const { return FStart; }
  int32_t End() const { return FEnd; }
  int32_t Delta() const { return FDelta; }

  void Inserted(int32_t position, int32_t count);
  void Deleted(int32_t position, int32_t count);
  void Clear() { *this = TSyntaxChangeWindow(); }

 private:
  bool FPending = false;
  int32_t FStart = 0;
  int32_t FEnd = 0;  // exclusive
  int32_t FDelta = 0;
};

}  // namespace velmora::editor

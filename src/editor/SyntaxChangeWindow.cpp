// Folding edits into the change window.
#include "editor/SyntaxChangeWindow.h"

#include <algorithm>

namespace velmora::editor {

void TSyntaxChangeWindow::Inserted(int32_t position, int32_t count) {
  if (count <= 0)
    return;
  if (!FPending) {
    FPending = true;
    FStart = position;
    FEnd = position + count;
    FDelta = count;
    return;
  }
  // Positions from Position on moved by Count; the new text joins the window.
  FStart = std::min(FStart, position);
  FEnd = std::max(FEnd >= position ? FEnd + count : FEnd, position + count);
  FDelta += count;
}

void TSyntaxChangeWindow::Deleted(int32_t position, int32_t count) {
  if (count <= 0)
    return;
  if (!FPending) {
    FPending = true;
    FStart = FEnd = position;
    FDelta = -count;
    return;
  }
  // Positions inside the deleted bytes fall to Position, those after them move back by Count.
  const auto map = [&](int32_t at) { return at <= position ? at : std::max(at - count, position); };
  FStart = std::min(map(FStart), position);
  FEnd = std::max(map(FEnd), position);
  FDelta -= count;
}

}  // namespace velmora::editor

// Clips and folders dropped onto the ClipHistory list or a tree page: where they go, whether they are
// moved or copied, and the dragged items leaving their page after a move into another page. Every change
// reaches the page row by row and goes through the placing steps of the clip commands, so a sorted
// collection stays sorted.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "commands/ClipCommandContext.h"

namespace velmora::commands {

enum class TDropAction : uint8_t { None, Copy, Move, Link };

// The actions a drag source allows.
struct TOfferedActions {
  bool Copy = true;
  bool Move = true;
  bool Link = false;
};

// The action of a drop onto a list or tree: none when the page takes no drops (the All Collections view);
// for a drag from this program copy with Ctrl, else move (copy when the source offers no move); for a drag
// from another application Proposed when it is offered, else the first offered of copy, move and link.
TDropAction ClipDropAction(bool takesDrops, bool fromProgram, bool ctrl, TOfferedActions offered,
                           TDropAction proposed);

// Whether a page of Kind takes dropped clips at all.
bool PageTakesDrops(shell::TPageKind kind);

struct TClipDrop {
  // False for a drop on the page control: no point, so no item under it.
  bool AtPoint = true;
  // The item under the point; null over empty space.
  model::TClipItem* Target = nullptr;
  // The drag started in this very list or tree.
  bool FromThisPage = false;
  // Ctrl was held: the dropped items are copied even within the page.
  bool Copy = false;
  // What the drag carries; a move within the page works on the page's selection instead.
  std::unique_ptr<model::TClipFile> Items;
};

// True when A comes before B in tree order (a folder before its children); both are in one tree.
bool PrecedesInTreeOrder(const model::TClipItem& a, const model::TClipItem& b);

// Carries out a drop onto Page; the dropped items end up selected, the collection marked modified. Gives
// whether anything changed.
bool DropClips(TClipCommandContext& context, TClipPage& page, TClipDrop drop);

// The IDs of dragged items, so that they are found again when the drag has ended.
std::vector<uint32_t> DraggedIds(const std::vector<model::TClipItem*>& items);
// A drag from Page ended as a move into another page of this program: the dragged items still in Page's
// collection are deleted. Drags out of the All Collections view are copies and leave it alone. Gives
// whether anything was deleted.
bool RemoveMovedItems(TClipCommandContext& context, TClipPage& page, const std::vector<uint32_t>& ids);

}  // namespace velmora::commands

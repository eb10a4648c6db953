// What a drag of clips carries and what a drop takes from it. A drag offers the dragged items as a
// collection stream, as one clip record, and as text for other applications (the rectangular marker format
// and the binary text format carry the text itself here, unlike on the clipboard). A drop takes the first
// format present in this order: "Velmora Collection", "Velmora Clip", "Plain Text Column Selection", "Text
// with binary characters", standard text.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ClipFile.h"

namespace velmora::commands {

struct TDragBlock {
  std::string Format;
  std::string Bytes;
};

// The before and after texts of a tree of clips: the plain clips' texts and the before texts in tree order,
// the after texts in reverse order, pieces joined by CR LF, so that the first clip's texts end up outermost.
struct TBeforeAfter {
  std::string Before;
  std::string After;
};
TBeforeAfter BeforeAfterOf(model::TClipFolder& root);

// The blocks of a drag of Items (in their order), most preferred first; the text for other applications
// is under platform::kTextFormat. An empty list gives no blocks.
std::vector<TDragBlock> MakeDragBlocks(const std::vector<model::TClipItem*>& items);

// Answers the block under a format, or none when the drag does not offer it.
using TDragBlockReader = std::function<std::optional<std::string>(std::string_view format)>;

// The dropped items as a new collection, or null when the drag offers nothing to take. A collection
// stream that cannot be read is passed over for the next format; a damaged clip record raises.
std::unique_ptr<model::TClipFile> ReadDroppedItems(const TDragBlockReader& read);

// One clip per file, in the order given, labelled with the file's name and holding its text. Files that
// cannot be read make no clip; their errors are returned, one per line.
std::unique_ptr<model::TClipFile> ReadDroppedFiles(const std::vector<std::string>& paths,
                                                   std::string& refused);

}  // namespace velmora::commands

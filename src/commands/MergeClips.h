// Merging clips: the texts of the selected clips, and of every clip inside selected folders, are joined
// with a delimiter into the current clip, and the other merged clips and the emptied folders are deleted.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Clip.h"

namespace velmora::commands {

// The texts merged so far. Each text grows by appending, so a merge costs time in proportion to the
// merged text, however many clips take part.
class TMergeAccumulator {
 public:
  explicit TMergeAccumulator(std::string delimiter) : FDelimiter(std::move(delimiter)) {}

  // Adds a clip's texts: an empty clip adds nothing, not even a delimiter. A before-and-after clip makes
  // the result a before-and-after text (what was merged before goes in front of its before text);
  // rectangular blocks and binary data are added as plain text.
  void Add(const model::TClip& clip);

  uint8_t Kind() const { return FKind; }
  const std::string& Text() const { return FText; }
  const std::string& BeforeText() const { return FBeforeText; }
  const std::string& AfterText() const { return FAfterText; }

  // Gives the result to Clip: kind and the three texts; label, abbreviation, indent and place stay.
  void MoveInto(model::TClip& clip);

 private:
  void Join(std::string& into, std::string_view part) const;

  std::string FDelimiter;
  uint8_t FKind = model::kPlainText;
  std::string FText;
  std::string FBeforeText;
  std::string FAfterText;
};

// The selected items that take part, in chain order: null entries, repeats and items inside another
// selected folder are left out (they are merged with that folder). The order is that of the chain of the
// first item's parent, so a list selection is merged from top to bottom.
std::vector<model::TClipItem*> OrderedSelection(std::span<model::TClipItem* const> selected);

// The clips of Items in merge order: each clip itself, each folder's clips depth first in chain order.
std::vector<model::TClip*> ClipsToMerge(std::span<model::TClipItem* const> items);

// Merges Selected into Current with Delimiter: Current takes the merged texts and is told (Changed), then
// every other merged clip and every selected folder is deleted. A folder holding Current is kept, with
// Current in it; the rest of its subtree goes. Removing is told about each item just before it is
// deleted. When Current is not among the merged clips nothing changes and the result is false: merging
// into a clip the user did not select would overwrite its text.
bool MergeSelection(std::span<model::TClipItem* const> selected, model::TClip& current, std::string delimiter,
                    const std::function<void(const model::TClipItem&)>& removing);

}  // namespace velmora::commands

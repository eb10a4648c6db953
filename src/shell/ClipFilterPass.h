// Filtering a large collection without stopping the window: the clips are tested a slice at a time, and a
// text that extends the one filtered last only tests the clips that matched it (a clip that did not hold
// "quok" cannot hold "quokka"), unless the clip changed since. What a finished pass found stays usable for
// showing the page without testing the texts again.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/ClipSearch.h"

namespace velmora::model {
class TClip;
class TClipFolder;
}  // namespace velmora::model

namespace velmora::shell {

// Which clips matched a filter text when they were tested.
class TClipFilterResult {
 public:
  const std::string& Text() const { return FText; }
  // Whether Clip matches the text, when the result still knows: the clip was tested and its searched
  // fields have not changed since (their fold is the one tested). While no clip anywhere was edited and
  // no tree changed, a clip the result does not list is known not to match.
  std::optional<bool> Lookup(const model::TClip& clip) const;
  size_t MatchCount() const { return FMatchCount; }
  // Nothing changed since the result was made (no clip edited, no tree changed) and it covered the
  // whole collection: MatchedClips are then exactly the clips that match.
  bool KnowsAll() const { return FWholeCollection && Unchanged(); }
  // The clips that matched, in tree order; to be used only while KnowsAll.
  std::vector<const model::TClip*> MatchedClips() const;
  size_t TestedCount() const { return FEntries.size(); }

 private:
  friend class TClipFilterPass;
  struct TEntry {
    uint32_t ID;
    bool Matched;
    uint8_t Fields;       // of the fold tested, which stays as it is while no clip is edited
    uint64_t FoldSerial;  // of the clip's fold that was tested
    const model::TClip* Clip;
    const char* Folded;  // the fold's text; null when the clip was tested without one
    std::array<size_t, 4> Ends;
  };
  std::optional<bool> LookupAt(size_t index, const model::TClip& clip) const;
  // Nothing changed since the result was made: it still tells every clip of its collection.
  bool Unchanged() const;

  std::string FText;
  std::string FFolded;  // the text folded, to tell whether another text extends it
  bool FFoldable = false;
  std::vector<TEntry> FEntries;  // in tree order
  size_t FMatchCount = 0;
  uint32_t FRootID = 0;
  uint64_t FTreeChanges = 0;  // the counts when the pass began
  uint64_t FClipEdits = 0;
  bool FWholeCollection = false;                        // every clip not listed is known not to match
  bool FListsAll = false;                               // every clip of the collection has an entry
  mutable std::unordered_map<uint32_t, size_t> FIndex;  // ID to entry, made on the first lookup by ID
};

class TClipFilterPass {
 public:
  // Prepares filtering the clips of Root by Text. Previous, a finished result for the same collection,
  // is used when Text extends its text. The clips are listed now; clips deleted before their turn are
  // passed over, clips added later are not part of the pass.
  TClipFilterPass(const model::TClipFolder& root, std::string text,
                  std::shared_ptr<const TClipFilterResult> previous);

  const std::string& Text() const { return FResult->FText; }
  // The text extends the previous result's, whose matches are all this pass tests.
  bool Narrowing() const { return FNarrowing; }
  bool Done() const { return FNext >= FClips.size(); }
  // Tests clips until Deadline has passed (looked at every few clips); true when all are tested.
  bool Step(std::chrono::steady_clock::time_point deadline);
  // Runs the pass to its end.
  void Finish() { Step(std::chrono::steady_clock::time_point::max()); }
  // The finished result.
  std::shared_ptr<const TClipFilterResult> Result() const { return Done() ? FResult : nullptr; }

 private:
  struct TListed {
    uint32_t ID;
    const model::TClip* Clip;
    const TClipFilterResult::TEntry* Known;  // its entry in the result the list came from
  };

  std::vector<TListed> FClips;
  size_t FNext = 0;
  uint64_t FTreeChanges = 0;  // when the clips were listed or last checked
  model::TClipSearch FSearch;
  std::shared_ptr<const TClipFilterResult> FPrevious;
  std::shared_ptr<const TClipFilterResult> FSource;  // the result the clips were listed from
  bool FNarrowing = false;
  std::shared_ptr<TClipFilterResult> FResult;
};

}  // namespace velmora::shell

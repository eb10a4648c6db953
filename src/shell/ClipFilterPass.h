// Filtering a large collection without stopping the window. The clips' searched fields are folded into
// one arena (a slice at a time the first time; later arenas copy the folds of clips not edited since),
// which is then scanned in slices; a text that extends the one filtered last only tests the clips that
// matched it (a clip that did not hold "quok" cannot hold "quokka"). What a finished pass found stays
// usable for showing the page without testing the texts again.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ClipSearch.h"

namespace velmora::model {
class TClip;
class TClipFolder;
class TFoldedArena;
class TFoldedArenaBuilder;
}  // namespace velmora::model

namespace velmora::shell {

// The time a slice of filtering may take before the window's event loop gets its turn.
constexpr std::chrono::milliseconds kFilterSliceTime{12};

// Which clips matched a filter text when they were tested.
class TClipFilterResult {
 public:
  TClipFilterResult();
  ~TClipFilterResult();

  const std::string& Text() const { return FText; }
  // Whether Clip matches the text, when the result still knows: the clip was tested and its searched
  // fields have not changed since. While no clip anywhere was edited and no tree changed, a clip the
  // result does not list is known not to match.
  std::optional<bool> Lookup(const model::TClip& clip) const;
  // Lookup for clips asked about in tree order while nothing changed: Cursor, where the clip asked about
  // last was listed, spares finding each clip by its ID (and reading the clip).
  std::optional<bool> LookupInOrder(const model::TClip& clip, size_t& cursor) const;
  size_t MatchCount() const { return FMatchCount; }
  // Nothing changed since the result was made (no clip edited, no tree changed): MatchedClips are then
  // exactly the clips that match.
  bool KnowsAll() const;
  // The clips that matched, in tree order; to be used only while KnowsAll.
  std::vector<const model::TClip*> MatchedClips() const;
  size_t TestedCount() const { return FTestedCount; }
  // How many runs of clips, in tree order, match one of the two results and not the other, counted up
  // to just past Limit; nullopt when the two were not found in the same folded texts.
  std::optional<size_t> RunsChangedFrom(const TClipFilterResult& before, size_t limit) const;
  // The folded texts the result was found in; a later pass starts from them.
  const std::shared_ptr<const model::TFoldedArena>& Arena() const { return FArena; }

 private:
  friend class TClipFilterPass;

  std::string FText;
  std::string FFolded;  // the text folded, to tell whether another text extends it
  bool FFoldable = false;
  std::shared_ptr<const model::TFoldedArena> FArena;
  std::vector<uint8_t> FMatched;  // per clip of the arena
  size_t FMatchCount = 0;
  size_t FTestedCount = 0;
};

class TClipFilterPass {
 public:
  // Prepares filtering the clips of Root by Text. Previous, a finished result for the same collection,
  // lends its folded texts, and its matches when Text extends its text and nothing changed since.
  TClipFilterPass(const model::TClipFolder& root, std::string text,
                  std::shared_ptr<const TClipFilterResult> previous);
  ~TClipFilterPass();

  const std::string& Text() const { return FResult->FText; }
  // The text extends the previous result's text.
  bool Narrowing() const { return FNarrowing; }
  bool Done() const { return FDone; }
  // Folds and tests clips until Deadline has passed (looked at every few clips); true when all are done.
  bool Step(std::chrono::steady_clock::time_point deadline);
  // Runs the pass to its end.
  void Finish() { Step(std::chrono::steady_clock::time_point::max()); }
  // The finished result.
  std::shared_ptr<const TClipFilterResult> Result() const { return Done() ? FResult : nullptr; }

 private:
  void Mark(size_t index, bool matched);
  // The three ways of testing, each from FNext on until the deadline: the arena scanned for the text,
  // the previous matches tested again, or each clip tested by itself (a text that is not valid UTF-8
  // cannot be searched in folded texts).
  bool Scan(std::chrono::steady_clock::time_point deadline);
  bool Narrow(std::chrono::steady_clock::time_point deadline);
  bool TestEach(std::chrono::steady_clock::time_point deadline);

  model::TClipSearch FSearch;
  std::unique_ptr<model::TFoldedArenaBuilder> FBuilder;
  std::shared_ptr<const TClipFilterResult> FPrevious;  // narrowed: the same arena, nothing changed
  bool FNarrowing = false;
  bool FDone = false;
  size_t FNext = 0;
  std::shared_ptr<TClipFilterResult> FResult;
};

}  // namespace velmora::shell

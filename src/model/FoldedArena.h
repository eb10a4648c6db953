// The searched fields of every clip of a collection folded into one buffer, in tree order. Filtering a
// large collection is then one pass over contiguous memory with a fast byte search, instead of a visit
// to each clip's own fold somewhere else in memory; a hit is mapped back to its clip by the clips'
// start offsets. An arena is never changed once made: a filter result may keep it, and the next arena
// copies the folds of the clips not edited since instead of folding them again.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/FoldedText.h"

namespace velmora::model {

class TClip;
class TClipFolder;
class TClipSearch;

class TFoldedArena {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  // Nothing changed since the clips were listed: no clip edited, no item linked, unlinked or freed.
  // The arena then holds every clip of its collection, each with its current fields.
  bool Current() const;
  uint32_t RootID() const { return FRootID; }
  size_t ClipCount() const { return FClips.size(); }
  // The clip at Index, which may have been freed since unless the arena is Current; its ID stays known.
  const TClip* ClipAt(size_t index) const { return FClips[index].Clip; }
  uint32_t IDAt(size_t index) const { return FClips[index].ID; }
  // Whether the fold at Index is Clip's fold of its current fields: the same clip, not edited since.
  bool HoldsFoldOf(size_t index, const TClip& clip) const;
  // Where Clip is listed, or npos.
  size_t IndexOf(const TClip& clip) const;

  // The first clip from First on, before Last, whose fields hold Search (a foldable search); Last when
  // none does. A match never runs from one field or one clip into the next.
  size_t FindClip(const TClipSearch& search, size_t first, size_t last) const;
  bool ClipHolds(const TClipSearch& search, size_t index) const {
    return FindClip(search, index, index + 1) == index;
  }

  // The folded texts with the listing, for reporting memory.
  size_t MemoryBytes() const;
  size_t TextBytes() const { return FText.size(); }

 private:
  friend class TFoldedArenaBuilder;
  struct TListed {
    const TClip* Clip;
    uint32_t ID;
    uint32_t FirstField;  // in FFieldEnds; the clip's fields run up to the next clip's first
    uint64_t Stamp;       // the clip's EditStamp when it was folded
  };
  // The first clip from First on, before Last, whose fold may hold Search by the bytes beyond ASCII it
  // holds, and the end of the run of such clips from there.
  std::pair<size_t, size_t> NextCandidates(const TClipSearch& search, size_t first, size_t last) const;
  // FindClip over clips that all may hold Search.
  size_t FindClipIn(const TClipSearch& search, size_t first, size_t last) const;
  size_t FieldsEnd(size_t index) const {
    return index + 1 < FClips.size() ? FClips[index + 1].FirstField : FFieldEnds.size();
  }
  // Whether the match of Length bytes at At, inside the clip at Index, lies within one of its fields.
  bool WithinField(size_t index, size_t at, size_t length) const;

  std::string FText;
  std::vector<TListed> FClips;
  std::vector<size_t> FStarts;         // where each clip's fold begins, then where the last one ends
  std::vector<size_t> FFieldEnds;      // where each field ends in FText, clip after clip
  std::vector<THighBytes> FHighBytes;  // per clip
  uint32_t FRootID = 0;
  uint64_t FTreeChanges = 0;  // the counts when the clips were listed
  uint64_t FClipEdits = 0;
  mutable std::unordered_map<uint32_t, uint32_t> FIndex;  // clip ID to index, made on the first lookup
};

// Makes an arena a slice at a time, so that folding a large collection for the first time does not
// stop the window.
class TFoldedArenaBuilder {
 public:
  // Lists the clips of Root now; clips deleted before their turn are left out, clips added later are
  // not part of the arena. Previous, an arena of the same collection, lends the folds of the clips not
  // edited since it was made.
  TFoldedArenaBuilder(const TClipFolder& root, std::shared_ptr<const TFoldedArena> previous);

  bool Done() const { return FNext >= FListed.size(); }
  // Folds clips until Deadline has passed (looked at every few clips); true when all are folded.
  bool Step(std::chrono::steady_clock::time_point deadline);
  // The finished arena; null before.
  std::shared_ptr<const TFoldedArena> Result() const { return Done() ? FArena : nullptr; }

 private:
  // Appends the fold of Clip: copied from the previous arena when it still holds it, else made now.
  void Add(const TClip& clip);

  std::shared_ptr<TFoldedArena> FArena;
  std::shared_ptr<const TFoldedArena> FPrevious;
  std::vector<const TClip*> FListed;
  std::vector<uint32_t> FListedIDs;
  size_t FNext = 0;
  size_t FPreviousNext = 0;  // where the previous arena's next clip is expected
};

}  // namespace velmora::model

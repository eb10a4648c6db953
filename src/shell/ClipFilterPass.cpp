#include "shell/ClipFilterPass.h"

#include <algorithm>

#include "model/Clip.h"
#include "model/ClipFolder.h"
#include "model/FoldedArena.h"

namespace velmora::shell {

using model::TClip;
using model::TClipFolder;
using model::TFoldedArena;
using Clock = std::chrono::steady_clock;

namespace {

// How many clips are tested between two looks at the clock.
constexpr size_t kClipsPerClockCheck = 64;
// How many clips one scan of the arena covers between two looks at the clock: about 4 MB of text.
constexpr size_t kClipsPerScan = 4096;

}  // namespace

TClipFilterResult::TClipFilterResult() = default;
TClipFilterResult::~TClipFilterResult() = default;

bool TClipFilterResult::KnowsAll() const {
  return FArena != nullptr && FArena->Current();
}

std::vector<const TClip*> TClipFilterResult::MatchedClips() const {
  std::vector<const TClip*> clips;
  clips.reserve(FMatchCount);
  for (size_t index = 0; index < FMatched.size(); ++index) {
    if (FMatched[index] != 0)
      clips.push_back(FArena->ClipAt(index));
  }
  return clips;
}

std::optional<bool> TClipFilterResult::Lookup(const TClip& clip) const {
  if (FArena == nullptr)
    return std::nullopt;
  const size_t index = FArena->IndexOf(clip);
  if (index != TFoldedArena::npos) {
    if (FArena->HoldsFoldOf(index, clip))
      return FMatched[index] != 0;
    return std::nullopt;
  }
  // Every clip of the collection is listed while nothing changed.
  if (FArena->Current())
    return false;
  return std::nullopt;
}

std::optional<bool> TClipFilterResult::LookupInOrder(const TClip& clip, size_t& cursor) const {
  if (FArena != nullptr && FArena->Current()) {
    // The arena lists the clips in tree order: the clip is further on, mostly not far.
    for (size_t index = cursor; index < FMatched.size(); ++index) {
      if (FArena->ClipAt(index) == &clip) {
        cursor = index + 1;
        return FMatched[index] != 0;
      }
    }
  }
  return Lookup(clip);
}

std::optional<size_t> TClipFilterResult::RunsChangedFrom(const TClipFilterResult& before,
                                                         size_t limit) const {
  if (FArena == nullptr || FArena != before.FArena || FMatched.size() != before.FMatched.size())
    return std::nullopt;
  size_t runs = 0;
  bool inRun = false;
  for (size_t index = 0; index < FMatched.size() && runs <= limit; ++index) {
    const bool changed = FMatched[index] != before.FMatched[index];
    runs += changed && !inRun ? 1 : 0;
    inRun = changed;
  }
  return runs;
}

TClipFilterPass::TClipFilterPass(const TClipFolder& root, std::string text,
                                 std::shared_ptr<const TClipFilterResult> previous)
    : FSearch(text), FResult(std::make_shared<TClipFilterResult>()) {
  FResult->FText = std::move(text);
  FResult->FFoldable = FSearch.Foldable();
  FResult->FFolded = FSearch.Folded();
  std::shared_ptr<const TFoldedArena> arena;
  if (previous != nullptr && previous->FArena != nullptr && previous->FArena->RootID() == root.ID())
    arena = previous->FArena;
  // Only a text that holds the previous one can narrow its result, compared folded, so that typing
  // "Quo" after "quo" narrows too.
  FNarrowing = arena != nullptr && previous->FFoldable && FSearch.Foldable() &&
               FSearch.Folded().starts_with(previous->FFolded);
  if (arena != nullptr && arena->Current()) {
    // The same clips in the same places, none edited: the arena serves again, and a longer text need
    // only test the clips that held the shorter one.
    FResult->FArena = std::move(arena);
    if (FNarrowing)
      FPrevious = std::move(previous);
  } else {
    FBuilder = std::make_unique<model::TFoldedArenaBuilder>(root, std::move(arena));
  }
}

TClipFilterPass::~TClipFilterPass() = default;

void TClipFilterPass::Mark(size_t index, bool matched) {
  FResult->FMatched[index] = matched ? 1 : 0;
  FResult->FMatchCount += matched ? 1 : 0;
  ++FResult->FTestedCount;
}

bool TClipFilterPass::Step(Clock::time_point deadline) {
  if (FDone)
    return true;
  if (FBuilder != nullptr) {
    if (!FBuilder->Step(deadline))
      return false;
    FResult->FArena = FBuilder->Result();
    FBuilder.reset();
  }
  if (FResult->FMatched.size() != FResult->FArena->ClipCount())
    FResult->FMatched.assign(FResult->FArena->ClipCount(), 0);
  if (!FSearch.Foldable())
    FDone = TestEach(deadline);
  else if (FPrevious != nullptr)
    FDone = Narrow(deadline);
  else
    FDone = Scan(deadline);
  if (FDone)
    FPrevious.reset();
  return FDone;
}

bool TClipFilterPass::Scan(Clock::time_point deadline) {
  const TFoldedArena& arena = *FResult->FArena;
  const size_t count = arena.ClipCount();
  while (FNext < count) {
    const size_t end = std::min(count, FNext + kClipsPerScan);
    // Each hit moves on to the clip after it: the rest of a matching clip is not searched.
    for (size_t found = arena.FindClip(FSearch, FNext, end); found < end;
         found = arena.FindClip(FSearch, found + 1, end))
      FResult->FMatched[found] = 1;
    FNext = end;
    if (FNext < count && Clock::now() >= deadline)
      return false;
  }
  FResult->FMatchCount =
      static_cast<size_t>(std::count(FResult->FMatched.begin(), FResult->FMatched.end(), 1));
  FResult->FTestedCount = count;
  return true;
}

bool TClipFilterPass::Narrow(Clock::time_point deadline) {
  const TFoldedArena& arena = *FResult->FArena;
  const std::vector<uint8_t>& before = FPrevious->FMatched;
  const size_t count = before.size();
  while (FNext < count) {
    const size_t end = std::min(count, FNext + kClipsPerScan);
    // Each run of clips that held the shorter text is scanned in one go.
    while (FNext < end) {
      while (FNext < end && before[FNext] == 0)
        ++FNext;
      size_t runEnd = FNext;
      while (runEnd < end && before[runEnd] != 0)
        ++runEnd;
      FResult->FTestedCount += runEnd - FNext;
      for (size_t found = arena.FindClip(FSearch, FNext, runEnd); found < runEnd;
           found = arena.FindClip(FSearch, found + 1, runEnd)) {
        FResult->FMatched[found] = 1;
        ++FResult->FMatchCount;
      }
      FNext = runEnd;
    }
    if (FNext < count && Clock::now() >= deadline)
      return false;
  }
  return true;
}

bool TClipFilterPass::TestEach(Clock::time_point deadline) {
  const TFoldedArena& arena = *FResult->FArena;
  const size_t count = arena.ClipCount();
  while (FNext < count) {
    const size_t end = std::min(count, FNext + kClipsPerClockCheck);
    for (; FNext < end; ++FNext) {
      // A clip deleted since the arena was made is not touched; while the arena is current, none was.
      if (!arena.Current() && model::FindItemByID(arena.IDAt(FNext)) != arena.ClipAt(FNext))
        continue;
      Mark(FNext, arena.ClipAt(FNext)->Matches(FSearch));
    }
    if (FNext < count && Clock::now() >= deadline)
      return false;
  }
  return true;
}

}  // namespace velmora::shell

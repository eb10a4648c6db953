#include "shell/ClipFilterPass.h"

#include "model/Clip.h"
#include "model/ClipFolder.h"
#include "model/FoldedText.h"

#include <span>
#include <string_view>

namespace velmora::shell {

using model::TClip;
using model::TClipFolder;
using model::TClipItem;

namespace {

// How many clips are tested between two looks at the clock.
constexpr size_t kClipsPerClockCheck = 64;

}  // namespace

std::optional<bool> TClipFilterResult::LookupAt(size_t index, const TClip& clip) const {
  const TEntry& entry = FEntries[index];
  if (entry.ID != clip.ID() || entry.FoldSerial == 0 || entry.FoldSerial != clip.FoldSerial())
    return std::nullopt;
  return entry.Matched;
}

bool TClipFilterResult::Unchanged() const {
  return FTreeChanges == model::TreeChanges() && FClipEdits == model::ClipEdits();
}

std::vector<const TClip*> TClipFilterResult::MatchedClips() const {
  std::vector<const TClip*> clips;
  clips.reserve(FMatchCount);
  for (const TEntry& entry : FEntries) {
    if (entry.Matched)
      clips.push_back(entry.Clip);
  }
  return clips;
}

std::optional<bool> TClipFilterResult::Lookup(const TClip& clip) const {
  if (FIndex.empty() && !FEntries.empty()) {
    FIndex.reserve(FEntries.size());
    for (size_t index = 0; index < FEntries.size(); ++index)
      FIndex.emplace(FEntries[index].ID, index);
  }
  const auto found = FIndex.find(clip.ID());
  if (found != FIndex.end())
    return LookupAt(found->second, clip);
  if (FWholeCollection && Unchanged())
    return false;
  return std::nullopt;
}

TClipFilterPass::TClipFilterPass(const TClipFolder& root, std::string text,
                                 std::shared_ptr<const TClipFilterResult> previous)
    : FSearch(text), FResult(std::make_shared<TClipFilterResult>()) {
  FResult->FText = std::move(text);
  FResult->FFoldable = FSearch.Foldable();
  FResult->FFolded = FSearch.Folded();
  FResult->FRootID = root.ID();
  FResult->FTreeChanges = FTreeChanges = model::TreeChanges();
  FResult->FClipEdits = model::ClipEdits();
  // Only a text that holds the previous one can narrow its result, compared folded, so that typing
  // "Quo" after "quo" narrows too.
  const bool extends = previous != nullptr && previous->FFoldable && FSearch.Foldable() &&
                       previous->FRootID == root.ID() && FSearch.Folded().starts_with(previous->FFolded);
  FNarrowing = extends;
  const bool reusable = previous != nullptr && previous->FWholeCollection && previous->Unchanged() &&
                        previous->FRootID == root.ID();
  if (reusable && (extends || previous->FListsAll)) {
    // The same clips in the same places, none edited: they are listed from the last result, with the
    // folds it tested; when the text extends its text only those that held the shorter text can hold
    // this one, and the others are known not to.
    for (const TClipFilterResult::TEntry& entry : previous->FEntries) {
      if (!extends || entry.Matched)
        FClips.push_back({entry.ID, entry.Clip, &entry});
    }
    FResult->FListsAll = !extends;
    FSource = std::move(previous);
  } else {
    if (extends)
      FPrevious = std::move(previous);
    FResult->FListsAll = true;
    // Tree order with an explicit stack of the items still to visit.
    std::vector<const TClipItem*> pending;
    for (const TClipItem* item = root.LastChild(); item != nullptr; item = item->PrevSibling())
      pending.push_back(item);
    while (!pending.empty()) {
      const TClipItem* item = pending.back();
      pending.pop_back();
      if (const TClip* clip = item->AsClip()) {
        FClips.push_back({clip->ID(), clip, nullptr});
      } else if (const TClipFolder* folder = item->AsFolder()) {
        for (const TClipItem* child = folder->LastChild(); child != nullptr; child = child->PrevSibling())
          pending.push_back(child);
      }
    }
  }
  FResult->FEntries.reserve(FClips.size());
}

bool TClipFilterPass::Step(std::chrono::steady_clock::time_point deadline) {
  std::vector<TClipFilterResult::TEntry>& entries = FResult->FEntries;
  const bool sameOrder = FPrevious != nullptr && FPrevious->FEntries.size() == FClips.size();
  while (FNext < FClips.size()) {
    const size_t end = std::min(FClips.size(), FNext + kClipsPerClockCheck);
    // The folds listed with the clips stay valid while no clip is edited and no tree changes.
    const bool foldsValid = FSearch.Foldable() && FResult->FClipEdits == model::ClipEdits() &&
                            FResult->FTreeChanges == model::TreeChanges();
    for (; FNext < end; ++FNext) {
      const TListed& listed = FClips[FNext];
      if (foldsValid && listed.Known != nullptr && listed.Known->Folded != nullptr) {
        const TClipFilterResult::TEntry& known = *listed.Known;
        if (FNext + 4 < FClips.size() && FClips[FNext + 4].Known != nullptr)
          __builtin_prefetch(FClips[FNext + 4].Known->Folded);
        TClipFilterResult::TEntry entry = known;
        entry.Matched = FSearch.FoundInFields(std::string_view(known.Folded, known.Ends[known.Fields - 1]),
                                              std::span<const size_t>(known.Ends.data(), known.Fields));
        entries.push_back(entry);
        FResult->FMatchCount += entry.Matched ? 1 : 0;
        continue;
      }
      // A clip deleted since the list was made is not touched; while no tree changed, none was.
      if (FTreeChanges != model::TreeChanges() && model::FindItemByID(listed.ID) != listed.Clip)
        continue;
      const TClip& clip = *listed.Clip;
      std::optional<bool> before;
      if (FPrevious != nullptr)
        before = sameOrder ? FPrevious->LookupAt(FNext, clip) : std::nullopt;
      if (FPrevious != nullptr && !before)
        before = FPrevious->Lookup(clip);
      // Without the shorter text the longer one cannot be there either.
      const bool matched = before == false ? false : clip.Matches(FSearch);
      TClipFilterResult::TEntry entry{listed.ID, matched, 0, clip.FoldSerial(), listed.Clip, nullptr, {}};
      if (entry.FoldSerial != 0) {
        const model::TFoldedClipText& folded = clip.FoldedText();
        if (folded.Fields > 0) {
          entry.Folded = folded.Text.data();
          entry.Fields = folded.Fields;
          entry.Ends = folded.Ends;
        }
      }
      entries.push_back(entry);
      FResult->FMatchCount += matched ? 1 : 0;
    }
    if (FNext < FClips.size() && std::chrono::steady_clock::now() >= deadline)
      return false;
  }
  FPrevious.reset();
  // Listed from the whole collection, or from a result that was, with nothing changed meanwhile: what
  // is not listed does not match.
  FResult->FWholeCollection = FResult->FTreeChanges == model::TreeChanges();
  return true;
}

}  // namespace velmora::shell

#include "model/FoldedArena.h"

#include <algorithm>

#include "model/Clip.h"
#include "model/ClipFolder.h"
#include "model/ClipSearch.h"
#include "model/FoldedText.h"

namespace velmora::model {

namespace {

// How many clips are folded between two looks at the clock.
constexpr size_t kClipsPerClockCheck = 64;

}  // namespace

bool TFoldedArena::Current() const {
  return FTreeChanges == TreeChanges() && FClipEdits == ClipEdits();
}

bool TFoldedArena::HoldsFoldOf(size_t index, const TClip& clip) const {
  const TListed& listed = FClips[index];
  return listed.Clip == &clip && listed.ID == clip.ID() && listed.Stamp == clip.EditStamp();
}

size_t TFoldedArena::IndexOf(const TClip& clip) const {
  if (FIndex.empty() && !FClips.empty()) {
    FIndex.reserve(FClips.size());
    for (size_t index = 0; index < FClips.size(); ++index)
      FIndex.emplace(FClips[index].ID, static_cast<uint32_t>(index));
  }
  const auto found = FIndex.find(clip.ID());
  if (found == FIndex.end() || FClips[found->second].Clip != &clip)
    return npos;
  return found->second;
}

bool TFoldedArena::WithinField(size_t index, size_t at, size_t length) const {
  const auto first = FFieldEnds.begin() + FClips[index].FirstField;
  const auto last = FFieldEnds.begin() + static_cast<std::ptrdiff_t>(FieldsEnd(index));
  // The field holding At is the first one that ends after it.
  const auto field = std::upper_bound(first, last, at);
  return field != last && at + length <= *field;
}

std::pair<size_t, size_t> TFoldedArena::NextCandidates(const TClipSearch& search, size_t first,
                                                       size_t last) const {
  const THighBytes& needed = search.HighBytes();
  while (first < last && !FHighBytes[first].HoldsAll(needed))
    ++first;
  size_t end = first;
  while (end < last && FHighBytes[end].HoldsAll(needed))
    ++end;
  return {first, end};
}

size_t TFoldedArena::FindClip(const TClipSearch& search, size_t first, size_t last) const {
  last = std::min(last, FClips.size());
  if (first >= last)
    return last;
  if (search.Folded().empty())
    return first;
  if (search.HighBytes().Empty())
    return FindClipIn(search, first, last);
  // Only the runs of clips that hold every byte beyond ASCII of the search text are searched.
  while (first < last) {
    const auto [from, to] = NextCandidates(search, first, last);
    if (from == to)
      break;
    if (const size_t found = FindClipIn(search, from, to); found < to)
      return found;
    first = to;
  }
  return last;
}

size_t TFoldedArena::FindClipIn(const TClipSearch& search, size_t first, size_t last) const {
  const size_t length = search.Folded().size();
  // The search never reads past the last clip asked about.
  const std::string_view text(FText.data(), FStarts[last]);
  size_t clip = first;
  for (size_t at = search.FindInFolded(text, FStarts[first]); at != std::string_view::npos;) {
    // The clip holding At: the last one that starts at or before it (empty clips share its start).
    // Hits are mostly in the clip the search started in or the next few: look there before searching.
    size_t probe = clip + 1;
    while (probe < last && probe < clip + 4 && FStarts[probe] <= at)
      ++probe;
    if (probe < last && probe == clip + 4)
      probe = static_cast<size_t>(std::upper_bound(FStarts.begin() + static_cast<std::ptrdiff_t>(probe),
                                                   FStarts.begin() + static_cast<std::ptrdiff_t>(last), at) -
                                  FStarts.begin());
    clip = probe - 1;
    if (WithinField(clip, at, length))
      return clip;
    at = search.FindInFolded(text, at + 1);
  }
  return last;
}

size_t TFoldedArena::MemoryBytes() const {
  return FText.capacity() + FClips.capacity() * sizeof(TListed) + FStarts.capacity() * sizeof(size_t) +
         FFieldEnds.capacity() * sizeof(size_t) + FHighBytes.capacity() * sizeof(THighBytes);
}

TFoldedArenaBuilder::TFoldedArenaBuilder(const TClipFolder& root,
                                         std::shared_ptr<const TFoldedArena> previous)
    : FArena(std::make_shared<TFoldedArena>()) {
  FArena->FRootID = root.ID();
  FArena->FTreeChanges = TreeChanges();
  FArena->FClipEdits = ClipEdits();
  if (previous != nullptr && previous->FRootID == root.ID())
    FPrevious = std::move(previous);
  // Tree order with an explicit stack of the items still to visit; the bytes to hold are summed on the
  // way so that the buffer is allocated once (folding keeps almost every text at its length).
  size_t bytes = 0;
  std::vector<const TClipItem*> pending;
  for (const TClipItem* item = root.LastChild(); item != nullptr; item = item->PrevSibling())
    pending.push_back(item);
  while (!pending.empty()) {
    const TClipItem* item = pending.back();
    pending.pop_back();
    if (const TClip* clip = item->AsClip()) {
      FListed.push_back(clip);
      FListedIDs.push_back(clip->ID());
      const TClip::TSearchedFields fields = clip->SearchedFields();
      for (uint8_t field = 0; field < fields.Count; ++field)
        bytes += fields.Fields[field].size();
    } else if (const TClipFolder* folder = item->AsFolder()) {
      for (const TClipItem* child = folder->LastChild(); child != nullptr; child = child->PrevSibling())
        pending.push_back(child);
    }
  }
  FArena->FText.reserve(bytes + bytes / 64);
  FArena->FClips.reserve(FListed.size());
  FArena->FStarts.reserve(FListed.size() + 1);
  FArena->FFieldEnds.reserve(FListed.size() * 3);
  FArena->FHighBytes.reserve(FListed.size());
  if (Done())
    FArena->FStarts.push_back(0);
}

void TFoldedArenaBuilder::Add(const TClip& clip) {
  TFoldedArena& arena = *FArena;
  const size_t start = arena.FText.size();
  arena.FStarts.push_back(start);
  arena.FClips.push_back(
      {&clip, clip.ID(), static_cast<uint32_t>(arena.FFieldEnds.size()), clip.EditStamp()});
  // The previous arena lists the clips in the same order unless the tree changed: look at the next one
  // there first, then look the clip up.
  size_t known = TFoldedArena::npos;
  if (FPrevious != nullptr) {
    if (FPreviousNext < FPrevious->FClips.size() && FPrevious->HoldsFoldOf(FPreviousNext, clip))
      known = FPreviousNext;
    else if (const size_t found = FPrevious->IndexOf(clip);
             found != TFoldedArena::npos && FPrevious->HoldsFoldOf(found, clip))
      known = found;
  }
  if (known != TFoldedArena::npos) {
    FPreviousNext = known + 1;
    const TFoldedArena& from = *FPrevious;
    const size_t fromStart = from.FStarts[known];
    arena.FText.append(from.FText, fromStart, from.FStarts[known + 1] - fromStart);
    for (size_t field = from.FClips[known].FirstField; field < from.FieldsEnd(known); ++field)
      arena.FFieldEnds.push_back(from.FFieldEnds[field] - fromStart + start);
    arena.FHighBytes.push_back(from.FHighBytes[known]);
    return;
  }
  const TClip::TSearchedFields fields = clip.SearchedFields();
  for (uint8_t field = 0; field < fields.Count; ++field) {
    AppendFolded(arena.FText, fields.Fields[field]);
    arena.FFieldEnds.push_back(arena.FText.size());
  }
  THighBytes& high = arena.FHighBytes.emplace_back();
  high.Add(std::string_view(arena.FText).substr(start));
}

bool TFoldedArenaBuilder::Step(std::chrono::steady_clock::time_point deadline) {
  while (FNext < FListed.size()) {
    const size_t end = std::min(FListed.size(), FNext + kClipsPerClockCheck);
    for (; FNext < end; ++FNext) {
      // A clip deleted since the list was made is not touched; while no tree changed, none was.
      if (FArena->FTreeChanges != TreeChanges() && FindItemByID(FListedIDs[FNext]) != FListed[FNext])
        continue;
      Add(*FListed[FNext]);
    }
    if (FNext < FListed.size() && std::chrono::steady_clock::now() >= deadline)
      return false;
  }
  if (FArena->FStarts.size() == FArena->FClips.size())
    FArena->FStarts.push_back(FArena->FText.size());
  FPrevious.reset();
  return true;
}

}  // namespace velmora::model

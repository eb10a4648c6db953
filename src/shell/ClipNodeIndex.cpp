#include "shell/ClipNodeIndex.h"

#include <algorithm>
#include <bit>

namespace velmora::shell {

namespace {

// At most this share of the slots is used (in eighths), so that probe runs stay short.
constexpr size_t kMaxLoadEighths = 5;
constexpr size_t kMinCapacity = 16;

}  // namespace

size_t TClipNodeIndex::Home(const model::TClipItem* item) const {
  // Fibonacci hashing of the address: items are allocated at aligned, nearby addresses, which the
  // multiplication spreads over the high bits.
  const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item));
  const uint64_t mixed = address * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(mixed >> (64 - std::countr_zero(FSlots.size())));
}

TClipNode* TClipNodeIndex::Find(const model::TClipItem* item) const {
  if (FCount == 0 || item == nullptr)
    return nullptr;
  const size_t mask = FSlots.size() - 1;
  for (size_t slot = Home(item);; slot = (slot + 1) & mask) {
    if (FSlots[slot].Item == item)
      return FSlots[slot].Node;
    if (FSlots[slot].Item == nullptr)
      return nullptr;
  }
}

void TClipNodeIndex::Set(const model::TClipItem* item, TClipNode* node) {
  if (item == nullptr)
    return;
  if ((FCount + 1) * 8 > FSlots.size() * kMaxLoadEighths)
    Rehash(std::max(kMinCapacity, FSlots.size() * 2));
  const size_t mask = FSlots.size() - 1;
  size_t slot = Home(item);
  while (FSlots[slot].Item != nullptr && FSlots[slot].Item != item)
    slot = (slot + 1) & mask;
  if (FSlots[slot].Item == nullptr) {
    FSlots[slot].Item = item;
    ++FCount;
  }
  FSlots[slot].Node = node;
}

void TClipNodeIndex::Erase(const model::TClipItem* item, const TClipNode* node) {
  if (FCount == 0 || item == nullptr)
    return;
  const size_t mask = FSlots.size() - 1;
  size_t hole = Home(item);
  while (FSlots[hole].Item != item) {
    if (FSlots[hole].Item == nullptr)
      return;
    hole = (hole + 1) & mask;
  }
  if (FSlots[hole].Node != node)
    return;
  // Entries after the hole that could not sit at their home for the entries before them move back
  // into it, so that no probe run has a gap.
  for (size_t next = (hole + 1) & mask; FSlots[next].Item != nullptr; next = (next + 1) & mask) {
    const size_t home = Home(FSlots[next].Item);
    const bool homeBetween = hole <= next ? hole < home && home <= next : hole < home || home <= next;
    if (homeBetween)
      continue;
    FSlots[hole] = FSlots[next];
    hole = next;
  }
  FSlots[hole] = TSlot{};
  --FCount;
}

void TClipNodeIndex::Clear() {
  std::fill(FSlots.begin(), FSlots.end(), TSlot{});
  FCount = 0;
}

void TClipNodeIndex::Reserve(size_t count) {
  const size_t needed = std::bit_ceil(std::max(kMinCapacity, count * 8 / kMaxLoadEighths + 1));
  if (needed > FSlots.size())
    Rehash(needed);
}

void TClipNodeIndex::Rehash(size_t capacity) {
  std::vector<TSlot> old(capacity);
  old.swap(FSlots);
  FCount = 0;
  for (const TSlot& slot : old) {
    if (slot.Item != nullptr)
      Set(slot.Item, slot.Node);
  }
}

}  // namespace velmora::shell

// The node of each shown item, found by the item's address. An open-addressed table in one block: a
// list of 100,000 rows is indexed without an allocation per row, and dropping most of them (a narrower
// filter) empties the table in one sweep instead of freeing each entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velmora::model {
class TClipItem;
}

namespace velmora::shell {

struct TClipNode;

class TClipNodeIndex {
 public:
  TClipNodeIndex() = default;
  // A moved-from index is empty.
  TClipNodeIndex(TClipNodeIndex&& other) noexcept { *this = std::move(other); }
  TClipNodeIndex& operator=(TClipNodeIndex&& other) noexcept {
    FSlots = std::exchange(other.FSlots, {});
    FCount = std::exchange(other.FCount, 0);
    return *this;
  }

  TClipNode* Find(const model::TClipItem* item) const;
  // Makes Node the node of Item.
  void Set(const model::TClipItem* item, TClipNode* node);
  // Forgets Item when Node is its node.
  void Erase(const model::TClipItem* item, const TClipNode* node);
  void Clear();
  void Reserve(size_t count);
  size_t Size() const { return FCount; }
  // The first node that Test accepts, in no particular order; null when none does.
  template <typename TTest>
  TClipNode* FindIf(TTest test) const {
    for (const TSlot& slot : FSlots) {
      if (slot.Item != nullptr && test(*slot.Node))
        return slot.Node;
    }
    return nullptr;
  }

 private:
  struct TSlot {
    const model::TClipItem* Item = nullptr;  // null: empty
    TClipNode* Node = nullptr;
  };
  size_t Home(const model::TClipItem* item) const;
  // Resizes to Capacity slots (a power of two) and places the entries again.
  void Rehash(size_t capacity);

  std::vector<TSlot> FSlots;
  size_t FCount = 0;
};

}  // namespace velmora::shell

// A clip text shared between copies until one of them sets a new one, so that the view clips of the All
// Collections page and cloned clips cost no copy of texts that can run to megabytes.
//
// A handle is one pointer and a shared text one block holding its count and the string: every clip has
// five of these handles, most of them empty, and a large ClipHistory holds a hundred thousand clips, where
// a std::shared_ptr (two pointers, and a block with a second count and a vtable) would cost about 60 bytes
// more per clip.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace velmora::model {

class TSharedText {
 public:
  TSharedText() = default;
  ~TSharedText() { Release(); }
  TSharedText(const TSharedText& other) : FBlock(other.FBlock) { Retain(); }
  TSharedText(TSharedText&& other) noexcept : FBlock(std::exchange(other.FBlock, nullptr)) {}
  TSharedText& operator=(const TSharedText& other) {
    TSharedText copy(other);
    std::swap(FBlock, copy.FBlock);
    return *this;
  }
  TSharedText& operator=(TSharedText&& other) noexcept {
    TSharedText taken(std::move(other));
    std::swap(FBlock, taken.FBlock);
    return *this;
  }

  const std::string& Get() const { return FBlock ? FBlock->Text : Empty(); }
  void Set(std::string_view text) { Replace(text.empty() ? nullptr : new TBlock{{1}, std::string(text)}); }
  void Set(std::string&& text) { Replace(text.empty() ? nullptr : new TBlock{{1}, std::move(text)}); }

 private:
  struct TBlock {
    std::atomic<uint32_t> Owners;
    const std::string Text;  // never changed in place
  };

  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  void Retain() {
    if (FBlock)
      FBlock->Owners.fetch_add(1, std::memory_order_relaxed);
  }
  void Release() {
    if (FBlock && FBlock->Owners.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete FBlock;
    FBlock = nullptr;
  }
  void Replace(TBlock* block) {
    Release();
    FBlock = block;
  }

  TBlock* FBlock = nullptr;  // null for the empty text
};

}  // namespace velmora::model

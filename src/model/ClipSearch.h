// A search text prepared for finding it in many texts regardless of case, per code point, without
// allocating per text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/FoldedText.h"

namespace velmora::model {

class TClipSearch {
 public:
  explicit TClipSearch(std::string_view searchText);

  // True when the search text occurs in Text ignoring case; an empty search text occurs everywhere.
  bool FoundIn(std::string_view text) const;
  bool Empty() const { return FNeedle.empty(); }

  // A search text that is valid UTF-8 is found in folded texts (FoldText) byte for byte: a match of
  // whole characters there is a match of the same characters ignoring case in the original.
  bool Foldable() const { return FFoldable; }
  const std::string& Folded() const { return FFolded; }
  // The bytes from 0x80 up that Folded holds.
  const THighBytes& HighBytes() const { return FHighBytes; }
  // True when the folded search text occurs in Folded; only for a foldable search.
  bool FoundInFolded(std::string_view folded) const;
  // Where it occurs first at or after From; npos when nowhere.
  size_t FindInFolded(std::string_view folded, size_t from) const;
  // True when it occurs within one of the fields that Folded holds back to back, each ending at the
  // offset Ends gives.
  bool FoundInFields(std::string_view folded, std::span<const size_t> ends) const;

 private:
  std::vector<char32_t> FNeedle;  // folded code points; an invalid byte b is kInvalidByteBase + b
  bool FAsciiStart[256] = {};  // bytes that may begin a match (ASCII equal to the first one, any non-ASCII)
  bool FFoldable = false;
  std::string FFolded;
  THighBytes FHighBytes;
  // The two places in FFolded whose bytes are rarest in ordinary text: a start is worth comparing only
  // where both are in place.
  size_t FRare1 = 0;
  size_t FRare2 = 0;
};

}  // namespace velmora::model

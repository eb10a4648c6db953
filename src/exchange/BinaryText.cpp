// Encoding and checked decoding of the binary text block.
#include "exchange/BinaryText.h"

#include <cstdint>
#include <limits>

#include "exchange/LittleEndian.h"
#include "model/Errors.h"

namespace velmora::exchange {

// A text is refused above INT32_MAX bytes so that its count fits the signed field. "ab" encodes as
// the count 2 in four bytes, then "ab", six bytes in all.
std::string EncodeBinaryText(std::string_view text) {
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw EVelmoraError(kTextTooLargeMessage);
  std::string block;
  block.reserve(kBinaryTextCountSize + text.size());
  detail::AppendUint32(block, static_cast<uint32_t>(text.size()));
  block.append(text);
  return block;
}

std::optional<std::string_view> DecodeBinaryText(std::string_view block) {
  if (block.size() < kBinaryTextCountSize)
    return std::nullopt;
  const int32_t count = detail::ReadInt32At(block, 0);
  // The subtraction cannot wrap because of the size check above. A 6-byte block with count 3 is
  // refused; with count 2 it yields its last 2 bytes.
  if (count <= 0 || static_cast<size_t>(count) > block.size() - kBinaryTextCountSize)
    return std::nullopt;
  // The view points into Block and is valid only while the caller's block lives.
  return block.substr(kBinaryTextCountSize, static_cast<size_t>(count));
}

}  // namespace velmora::exchange

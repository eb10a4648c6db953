// The "Text with binary characters" block: the decoded text lies inside the block and survives encoding.
#include "FuzzCheck.h"
#include "exchange/BinaryText.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view block = fuzz::Bytes(data, size);
  const auto text = exchange::DecodeBinaryText(block);
  if (!text)
    return 0;
  fuzz::Check(text->data() >= block.data() && text->data() + text->size() <= block.data() + block.size(),
              "the text is a view into the block");
  const std::string encoded = exchange::EncodeBinaryText(*text);
  const auto again = exchange::DecodeBinaryText(encoded);
  fuzz::Check(again && *again == *text, "a text survives encoding and decoding");
  return 0;
}

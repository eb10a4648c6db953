// A clip tree from the clipboard: every failure is the one "newer version" error, and a tree that was read
// encodes to a block that decodes and encodes to the same bytes.
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "exchange/ClipRecord.h"
#include "exchange/CollectionBlock.h"
#include "model/Errors.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<model::TClipFile> root;
  try {
    root = exchange::DecodeCollection(fuzz::Bytes(data, size));
  } catch (const EVelmoraError& error) {
    fuzz::Check(std::string(error.what()) == exchange::kNewerClipMessage, "every failure says the same");
    return 0;
  }
  const std::string encoded = exchange::EncodeCollection(*root);
  const std::unique_ptr<model::TClipFile> again = exchange::DecodeCollection(encoded);
  fuzz::Check(exchange::EncodeCollection(*again) == encoded, "an encoded tree decodes to the same tree");
  return 0;
}

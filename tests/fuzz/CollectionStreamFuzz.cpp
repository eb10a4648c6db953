// A whole collection file: read from memory and through a source that hands out a few bytes at a time (both
// must agree), then written, read and written again: the two writes must give the same bytes.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "model/ClipFile.h"
#include "model/CollectionStream.h"
#include "model/Errors.h"

using namespace velmora;

namespace {

// Delivers the bytes in pieces of at most Step bytes, so every read crosses window boundaries.
class TTrickleSource final : public model::TByteSource {
 public:
  TTrickleSource(std::string_view data, size_t step) : FData(data), FStep(step) {}
  size_t ReadSome(char* into, size_t count) override {
    const size_t piece = std::min({count, FStep, FData.size()});
    std::memcpy(into, FData.data(), piece);
    FData.remove_prefix(piece);
    return piece;
  }

 private:
  std::string_view FData;
  size_t FStep;
};

// The bytes the collection in Reader is written as, or none when the reader refuses it.
std::optional<std::string> ReadAndWrite(model::TStreamReader& reader) {
  model::TClipFile root;
  try {
    root.LoadFromStream(reader);
  } catch (const EVelmoraError&) {
    return std::nullopt;
  }
  model::TStringStreamWriter writer;
  root.SaveToStream(writer);
  return writer.TakeData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  model::TStreamReader fromMemory(bytes);
  const std::optional<std::string> first = ReadAndWrite(fromMemory);

  TTrickleSource source(bytes, 1 + size % 7);
  model::TStreamReader fromSource(source, bytes.size());
  const std::optional<std::string> trickled = ReadAndWrite(fromSource);
  fuzz::Check(first == trickled, "a file read from a source reads as it does from memory");
  if (!first)
    return 0;

  model::TStreamReader again(*first);
  const std::optional<std::string> second = ReadAndWrite(again);
  fuzz::Check(second.has_value(), "a written collection reads back");
  fuzz::Check(*second == *first, "read, write, read, write gives the same bytes twice");
  return 0;
}

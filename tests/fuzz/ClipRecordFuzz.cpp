// The clip record of the clipboard: the header check, then the clip; a decoded clip encodes and decodes to
// the same clip.
#include <memory>

#include "FuzzCheck.h"
#include "exchange/ClipRecord.h"
#include "model/Clip.h"
#include "model/Errors.h"

using namespace velmora;

namespace {

// Only these fields decide whether a clip survives the round trip.
bool SameClip(const model::TClip& a, const model::TClip& b) {
  return a.Kind() == b.Kind() && a.Indent() == b.Indent() && a.Label() == b.Label() &&
         a.Abbreviation() == b.Abbreviation() && a.Text() == b.Text() && a.BeforeText() == b.BeforeText() &&
         a.AfterText() == b.AfterText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view block = fuzz::Bytes(data, size);
  std::unique_ptr<model::TClip> clip;
  try {
    const exchange::TClipRecordHeader header = exchange::ReadClipRecordHeader(block);
    // DataOffset is tested first, so the subtraction on the right cannot wrap.
    fuzz::Check(header.DataOffset <= block.size() &&
                    header.LabelLength + header.AbbreviationLength + header.ContentLength() <=
                        block.size() - header.DataOffset,
                "the header's strings lie inside the block");
    clip = exchange::DecodeClip(block, header);
  } catch (const EVelmoraError&) {
    return 0;
  }
  fuzz::Check(clip != nullptr, "an accepted record gives a clip");
  const std::string encoded = exchange::EncodeClip(*clip);
  // The encoded clip is decoded through the one-argument overload, with no header read here.
  const std::unique_ptr<model::TClip> again = exchange::DecodeClip(encoded);
  fuzz::Check(again && SameClip(*clip, *again), "a clip survives encoding and decoding");
  return 0;
}

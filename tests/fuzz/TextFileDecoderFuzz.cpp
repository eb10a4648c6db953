// A text file as it is opened in the editor: the byte-order mark chooses the decoding; the result is the
// same whatever the block size, is valid UTF-8 for a marked file, and keeps valid UTF-8 byte for byte.
#include <string>

#include "FuzzCheck.h"
#include "editor/TextFileDecoder.h"
#include "model/Utf8.h"

using namespace velmora;
using editor::TTextFileEncoding;

namespace {

std::string DecodeInBlocks(TTextFileEncoding encoding, std::string_view body, size_t blockSize) {
  editor::TTextFileDecoder decoder(encoding);
  std::string out;
  for (size_t at = 0; at < body.size(); at += blockSize) {
    const size_t before = out.size();
    const std::string_view block = body.substr(at, blockSize);
    decoder.Decode(block, out);
    fuzz::Check(out.size() - before <= editor::TTextFileDecoder::MaxOutputSize(block.size()),
                "a block never gives more than MaxOutputSize bytes");
  }
  decoder.Finish(out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  const editor::TByteOrderMark mark = editor::DetectByteOrderMark(bytes);
  fuzz::Check(mark.Length <= bytes.size(), "the mark lies inside the file");
  const std::string_view body = bytes.substr(mark.Length);

  const std::string whole = DecodeInBlocks(mark.Encoding, body, body.size() + 1);
  const size_t blockSize = size == 0 ? 1 : 1 + data[size - 1] % 5;
  fuzz::Check(DecodeInBlocks(mark.Encoding, body, blockSize) == whole,
              "block boundaries do not change the text");
  if (mark.Encoding == TTextFileEncoding::Bytes) {
    fuzz::Check(whole == body, "unmarked bytes pass through unchanged");
    return 0;
  }
  fuzz::Check(model::IsValidUtf8(whole), "a marked file decodes to valid UTF-8");
  if (mark.Encoding == TTextFileEncoding::Utf8 && model::IsValidUtf8(body))
    fuzz::Check(whole == body, "valid UTF-8 is kept byte for byte");
  return 0;
}

// A message from a second instance, arriving in pieces: the reader's answer does not depend on how the
// bytes were split, and an accepted message encodes to a frame that reads back as the same message.
#include <string>

#include "FuzzCheck.h"
#include "model/Errors.h"
#include "platform/InstanceMessage.h"

using namespace velmora;
using TState = platform::TInstanceMessageReader::TState;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  platform::TInstanceMessageReader whole;
  const TState state = whole.Feed(bytes);

  // The same bytes in pieces whose sizes the first byte chooses.
  platform::TInstanceMessageReader pieces;
  const size_t step = size == 0 ? 1 : 1 + data[0] % 13;
  for (size_t at = 0; at < size; at += step)
    pieces.Feed(bytes.substr(at, step));
  fuzz::Check(pieces.State() == state, "splitting the bytes does not change the answer");
  if (state != TState::Complete)
    return 0;
  fuzz::Check(pieces.Message() == whole.Message(), "splitting the bytes does not change the message");

  std::string frame;
  try {
    frame = platform::EncodeInstanceMessage(whole.Message());
  } catch (const EVelmoraError&) {
    fuzz::Check(false, "an accepted message can be sent again");
  }
  platform::TInstanceMessageReader again;
  fuzz::Check(again.Feed(frame) == TState::Complete && again.Message() == whole.Message(),
              "an accepted message survives encoding and decoding");
  return 0;
}

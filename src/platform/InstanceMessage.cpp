/*
 * Turns instance messages into frames and reads them back from a stream of bytes.
 * EncodeInstanceMessage builds the payload (a kind byte, and for OpenFiles a count followed by
 * length-prefixed names), checks each name and the total size, then puts the magic and the
 * little-endian payload length in front. TInstanceMessageReader::Feed first collects the 8-byte
 * header and checks its magic and length. It then buffers exactly the declared payload before
 * DecodePayload checks it and fills the message. Every failure goes through Refuse, which records
 * the reason and frees the buffer. From then on, as after Complete, Feed returns the state without
 * reading anything.
 */
#include "platform/InstanceMessage.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "model/Errors.h"

namespace velmora::platform {

namespace {

// Little-endian, so 0x12345678 is appended as the bytes 78 56 34 12.
void AppendUInt32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out += static_cast<char>((value >> shift) & 0xff);
}

// Walks from the highest byte down to rebuild the little-endian number. Callers must make sure
// that four bytes exist from At onwards.
uint32_t ReadUInt32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

// The encoder and the reader apply the same test, so a name that Encode accepts is never refused
// on arrival.
bool IsAcceptableName(std::string_view name) {
  return !name.empty() && name.front() == '/' && name.find('\0') == std::string_view::npos;
}

}  // namespace

TInstanceMessage TInstanceMessage::ForFiles(std::vector<std::string> files) {
  TInstanceMessage message;
  // An empty list leaves the kind as BringToFront.
  if (!files.empty()) {
    message.Kind = TInstanceMessageKind::OpenFiles;
    message.Files = std::move(files);
  }
  return message;
}

std::string EncodeInstanceMessage(const TInstanceMessage& message) {
  std::string payload;
  payload += static_cast<char>(message.Kind);
  if (message.Kind == TInstanceMessageKind::OpenFiles) {
    // This counts the kind byte and the count field, and each name adds 4 plus its length: "/a"
    // and "/bc" give 1+4+6+7 = 18. The size is checked before anything is reserved.
    size_t total = 1 + 4;
    for (const std::string& name : message.Files) {
      if (!IsAcceptableName(name))
        throw EVelmoraError("Cannot hand over the file name \"" + name + "\": it is not a full path.");
      total += 4 + name.size();
    }
    if (total > kMaxInstancePayloadBytes)
      throw EVelmoraError("The list of " + std::to_string(message.Files.size()) +
                          " files is too long to hand over to the running Velmora.");
    payload.reserve(total);
    // The 32-bit casts cannot truncate, because the total has already been held to
    // kMaxInstancePayloadBytes.
    AppendUInt32(payload, static_cast<uint32_t>(message.Files.size()));
    for (const std::string& name : message.Files) {
      AppendUInt32(payload, static_cast<uint32_t>(name.size()));
      payload += name;
    }
  }
  // Four magic bytes plus four length bytes make up the kInstanceHeaderBytes of 8. The payload
  // always holds the kind byte, so the length written here is never 0.
  std::string frame(kInstanceMagic, sizeof kInstanceMagic);
  AppendUInt32(frame, static_cast<uint32_t>(payload.size()));
  return frame + payload;
}

// Returns Refused, so a caller can return it directly; shrink_to_fit gives back the memory of a
// partial frame.
TInstanceMessageReader::TState TInstanceMessageReader::Refuse(std::string problem) {
  FProblem = std::move(problem);
  FBuffer.clear();
  FBuffer.shrink_to_fit();
  return FState = TState::Refused;
}

TInstanceMessageReader::TState TInstanceMessageReader::Feed(std::string_view bytes) {
  if (FState != TState::NeedMore)
    return FState;
  // Never buffer more than the header plus the declared payload.
  if (FBuffer.size() < kInstanceHeaderBytes) {
    // Only the bytes that complete the header are taken at first, so the magic and the length are
    // checked before any payload is buffered.
    const size_t take = std::min(bytes.size(), kInstanceHeaderBytes - FBuffer.size());
    FBuffer.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (FBuffer.size() < kInstanceHeaderBytes)
      return FState;
    if (std::memcmp(FBuffer.data(), kInstanceMagic, sizeof kInstanceMagic) != 0)
      return Refuse("not a Velmora instance message");
    FPayloadBytes = ReadUInt32(FBuffer, 4);
    if (FPayloadBytes == 0)
      return Refuse("empty message");
    if (FPayloadBytes > kMaxInstancePayloadBytes)
      return Refuse("message of " + std::to_string(FPayloadBytes) + " bytes is too large");
  }
  // The buffer never grows beyond the header plus the payload, so this difference is never
  // negative; any bytes past the frame are dropped.
  const size_t missing = kInstanceHeaderBytes + FPayloadBytes - FBuffer.size();
  FBuffer.append(bytes.substr(0, std::min(bytes.size(), missing)));
  if (FBuffer.size() < kInstanceHeaderBytes + FPayloadBytes)
    return FState;
  return DecodePayload();
}

TInstanceMessageReader::TState TInstanceMessageReader::DecodePayload() {
  const std::string_view payload = std::string_view(FBuffer).substr(kInstanceHeaderBytes);
  // Safe to index, because a length of 0 was refused, so the payload holds at least the kind byte.
  const uint8_t kind = static_cast<uint8_t>(payload[0]);
  if (kind == static_cast<uint8_t>(TInstanceMessageKind::BringToFront) ||
      kind == static_cast<uint8_t>(TInstanceMessageKind::AutomationStart)) {
    if (payload.size() != 1)
      return Refuse("message of kind " + std::to_string(kind) + " carries extra bytes");
    FMessage = {static_cast<TInstanceMessageKind>(kind), {}};
  } else if (kind == static_cast<uint8_t>(TInstanceMessageKind::OpenFiles)) {
    if (payload.size() < 5)
      return Refuse("file list without a count");
    const uint32_t count = ReadUInt32(payload, 1);
    size_t at = 5;
    // Each name takes at least its length and one byte, so the count is bounded by what remains.
    if (count == 0 || count > (payload.size() - at) / 5)
      return Refuse("file count " + std::to_string(count) + " does not fit the message");
    std::vector<std::string> files;
    files.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      if (payload.size() - at < 4)
        return Refuse("file list cut short");
      const uint32_t length = ReadUInt32(payload, at);
      at += 4;
      // Comparing against what remains, rather than adding Length to At, keeps a huge length from
      // wrapping around.
      if (length > payload.size() - at)
        return Refuse("file name runs past the end of the message");
      std::string name(payload.substr(at, length));
      at += length;
      if (!IsAcceptableName(name))
        return Refuse("file name is not a full path");
      files.push_back(std::move(name));
    }
    // A valid count followed by leftover bytes is still refused, so every byte of the payload has
    // to be accounted for.
    if (at != payload.size())
      return Refuse("bytes after the file list");
    // The count is at least 1 here, so ForFiles always yields OpenFiles.
    FMessage = TInstanceMessage::ForFiles(std::move(files));
  } else {
    return Refuse("unknown message kind " + std::to_string(kind));
  }
  FBuffer.clear();
  FBuffer.shrink_to_fit();
  return FState = TState::Complete;
}

}  // namespace velmora::platform

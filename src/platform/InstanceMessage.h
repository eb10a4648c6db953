// What a second instance of the program tells the first one, and how it travels over the local socket.
//
// A message is one frame: the magic "VLMI", a 32-bit little-endian payload length, then the payload: a kind
// byte (alone for BringToFront and AutomationStart), and for a file list a 32-bit count followed by each name
// as a 32-bit length and its bytes. The first instance answers with one byte (TInstanceAnswer) and closes the
// connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

enum class TInstanceMessageKind : uint8_t {
  BringToFront = 1,
  OpenFiles = 2,
  // A process started for an automation client found the program running: the running one serves the
  // client already, so nothing is shown.
  AutomationStart = 3,
};

struct TInstanceMessage {
  TInstanceMessageKind Kind = TInstanceMessageKind::BringToFront;
  std::vector<std::string> Files;  // absolute paths; only for OpenFiles, never empty then

  static TInstanceMessage BringToFront() { return {}; }
  static TInstanceMessage AutomationStart() { return {TInstanceMessageKind::AutomationStart, {}}; }
  // Bring to front when Files is empty, else open them.
  static TInstanceMessage ForFiles(std::vector<std::string> files);

  bool operator==(const TInstanceMessage&) const = default;
};

// The first instance's answer byte.
enum class TInstanceAnswer : uint8_t {
  Accepted = 0,       // taken; the first instance will come to the front itself
  AcceptedModal = 1,  // taken, but one of its modal dialogs is open, so it does not steal the foreground
  Refused = 2,        // the frame was malformed or too large; nothing was done
};

inline constexpr char kInstanceMagic[4] = {'V', 'L', 'M', 'I'};
inline constexpr size_t kInstanceHeaderBytes = 8;
// The largest payload either side accepts: thousands of long paths, but never an absurd allocation.
inline constexpr size_t kMaxInstancePayloadBytes = 4 * 1024 * 1024;

// The frame of Message. Raises EVelmoraError when it would exceed kMaxInstancePayloadBytes or a name is
// not an absolute path without NUL bytes (the receiver would refuse it).
std::string EncodeInstanceMessage(const TInstanceMessage& message);

// Takes the bytes of one connection as they arrive and says when a whole, valid frame is there. The length
// in the header is checked against kMaxInstancePayloadBytes before anything is reserved, and every count and
// length inside against the bytes that remain.
class TInstanceMessageReader {
 public:
  enum class TState { NeedMore, Complete, Refused };

  // Appends Bytes; bytes after a complete frame, or after a refusal, are ignored.
  TState Feed(std::string_view bytes);

  TState State() const { return FState; }
  // The message once State() is Complete.
  const TInstanceMessage& Message() const { return FMessage; }
  // Why the frame was refused, for a log line.
  const std::string& Problem() const { return FProblem; }

 private:
  TState Refuse(std::string problem);
  TState DecodePayload();

  TState FState = TState::NeedMore;
  std::string FBuffer;
  size_t FPayloadBytes = 0;  // known once the header is in
  TInstanceMessage FMessage;
  std::string FProblem;
};

}  // namespace velmora::platform

// Frames between a later instance and the first: what goes out comes back whole, however the bytes are
// split, and anything malformed or oversized is refused before memory is reserved for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Errors.h"
#include "platform/InstanceMessage.h"

namespace velmora::platform {
namespace {

using TState = TInstanceMessageReader::TState;

std::string Header(uint32_t payloadLength) {
  std::string frame = "VLMI";
  for (int shift = 0; shift < 32; shift += 8)
    frame += static_cast<char>((payloadLength >> shift) & 0xff);
  return frame;
}

std::string UInt32(uint32_t value) {
  return Header(value).substr(4);
}

TEST(InstanceMessage, RoundTripsWholeAndByteByByte) {
  const std::vector<TInstanceMessage> messages = {
      TInstanceMessage::BringToFront(),
      TInstanceMessage::AutomationStart(),
      TInstanceMessage::ForFiles({"/home/u/notes.vmc"}),
      // Blanks, a line break and a non-UTF-8 byte are all legal in Linux file names.
      TInstanceMessage::ForFiles(
          {"/home/u/my notes.vmc", "/tmp/two\nlines.vmc", "/tmp/caf\xc3\xa9.vmc", "/x\xff"}),
  };
  for (const TInstanceMessage& message : messages) {
    SCOPED_TRACE(static_cast<int>(message.Kind) * 100 + message.Files.size());
    const std::string frame = EncodeInstanceMessage(message);

    TInstanceMessageReader whole;
    ASSERT_EQ(whole.Feed(frame + "ignored trailing bytes"), TState::Complete);
    EXPECT_EQ(whole.Message(), message);

    TInstanceMessageReader pieces;
    for (size_t i = 0; i + 1 < frame.size(); ++i)
      ASSERT_EQ(pieces.Feed(frame.substr(i, 1)), TState::NeedMore) << "at byte " << i;
    ASSERT_EQ(pieces.Feed(frame.substr(frame.size() - 1)), TState::Complete);
    EXPECT_EQ(pieces.Message(), message);
  }
}

TEST(InstanceMessage, NoFilesMeansBringToFront) {
  EXPECT_EQ(TInstanceMessage::ForFiles({}), TInstanceMessage::BringToFront());
}

TEST(InstanceMessage, RefusesMalformedFrames) {
  const std::string file = "/a.vmc";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"wrong magic", "VLMX" + UInt32(1) + "\x01"},
      {"empty payload", Header(0)},
      // Refused on the header alone: the 4 GiB are never reserved or awaited.
      {"absurd length", Header(0xffffffff)},
      {"one byte over the limit", Header(kMaxInstancePayloadBytes + 1)},
      {"unknown kind", Header(1) + "\x07"},
      {"bring to front with extra bytes", Header(2) + "\x01x"},
      {"automation start with extra bytes", Header(2) + "\x03x"},
      {"file list without count", Header(3) + std::string("\x02\x01\x00", 3)},
      {"count of zero", Header(5) + "\x02" + UInt32(0)},
      {"count larger than the bytes allow", Header(5 + 4 + 6) + "\x02" + UInt32(1000000) + UInt32(6) + file},
      {"name runs past the end", Header(5 + 4 + 6) + "\x02" + UInt32(1) + UInt32(7) + file},
      {"relative name", Header(5 + 4 + 5) + "\x02" + UInt32(1) + UInt32(5) + "a.vmc"},
      {"NUL in a name", Header(5 + 4 + 3) + "\x02" + UInt32(1) + UInt32(3) + std::string("/a\0", 3)},
      {"bytes after the list", Header(5 + 4 + 6 + 1) + "\x02" + UInt32(1) + UInt32(6) + file + "!"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    TInstanceMessageReader reader;
    EXPECT_EQ(reader.Feed(test.bytes), TState::Refused);
    EXPECT_FALSE(reader.Problem().empty());
    EXPECT_EQ(reader.Feed(EncodeInstanceMessage(TInstanceMessage::BringToFront())), TState::Refused)
        << "a refused connection stays refused";
  }
}

TEST(InstanceMessage, EncodingRefusesWhatTheReaderWouldRefuse) {
  EXPECT_THROW(EncodeInstanceMessage(TInstanceMessage::ForFiles({"relative.vmc"})), EVelmoraError);
  EXPECT_THROW(EncodeInstanceMessage(TInstanceMessage::ForFiles({std::string("/a\0b", 4)})), EVelmoraError);
  // 5000 names of 1 KiB: over the limit, refused with a message rather than sent.
  std::vector<std::string> many(5000, "/" + std::string(1023, 'n'));
  EXPECT_THROW(EncodeInstanceMessage(TInstanceMessage::ForFiles(many)), EVelmoraError);
  many.resize(4000);  // 4000 * (4 + 1024) + 5 bytes: just under
  TInstanceMessageReader reader;
  EXPECT_EQ(reader.Feed(EncodeInstanceMessage(TInstanceMessage::ForFiles(many))), TState::Complete);
  EXPECT_EQ(reader.Message().Files.size(), 4000u);
}

}  // namespace
}  // namespace velmora::platform

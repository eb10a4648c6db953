// A reader of the CLIPBOARD selection held by another X11 client, over an X connection of its own so that
// every wait has a deadline and every block arrives byte for byte.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ClipboardSnapshot.h"
#include "platform/x11/XcbConnection.h"

namespace velmora::platform {

// Qt's own selection reader waits without bound for an owner that never answers and turns text targets
// into QString, which replaces bytes that are not UTF-8. This one asks the owner directly: a request the
// owner does not answer within the timeout gives none, and the bytes are returned as the owner sent them,
// also when they arrive in INCR chunks.
class TSelectionReader final : public TSelectionSource {
 public:
  // The largest block read by default. An owner may announce any size or send INCR chunks without end;
  // a block beyond the limit is refused before it is allocated, so no owner can exhaust our memory.
  static constexpr size_t kDefaultMaxBytes = size_t{1} << 30;

  // Connects to the display named by DISPLAY; Timeout bounds each wait for the owner, MaxBytes each block.
  explicit TSelectionReader(std::chrono::milliseconds timeout, size_t maxBytes = kDefaultMaxBytes);
  ~TSelectionReader() override;
  TSelectionReader(const TSelectionReader&) = delete;
  TSelectionReader& operator=(const TSelectionReader&) = delete;

  bool Connected() const { return FConnection.Connected(); }
  // True when some client owns the selection.
  bool HasOwner();
  // The owner's target names; empty when there is no owner, none when the owner did not answer in time.
  std::optional<std::vector<std::string>> Targets() override;
  // The block under Target; none when the owner refused it, did not deliver it in time, or it is larger
  // than MaxBytes.
  std::optional<std::string> Read(std::string_view target);
  // The same within MaxBytes, telling a refused or late block from one that is too large. An INCR transfer
  // that announces more than MaxBytes is refused at once; one that sends more is refused at the chunk that
  // passes the bound.
  TBlockRead ReadBlock(std::string_view target, size_t maxBytes) override;

 private:
  // Our requestor window, whose property receives the transfers.
  void CreateWindow();
  // Ends an INCR transfer that failed halfway: the owner may still be sending.
  void AbandonTransfer();
  // Waits until Deadline for the next event of ResponseType (for property notifications: a new value of
  // our property), which it discards; false on timeout or a broken connection. A selection notification
  // is copied to Notify, 32 bytes.
  bool WaitFor(uint8_t responseType, std::chrono::steady_clock::time_point deadline, void* notify = nullptr);
  // Asks the owner to convert the selection to Target into our property; false when it refused or did
  // not answer in time.
  bool Convert(uint32_t target);
  // Takes and deletes our property, appending its value to Bytes; Type receives its type. Failed when the
  // property could not be read, TooLarge when Bytes would grow beyond MaxBytes (the property is deleted all
  // the same); Block receives the status and the size the property was known to reach.
  bool TakeProperty(uint32_t& type, std::string& bytes, size_t maxBytes, TBlockRead& block);

  TXcbConnection FConnection;
  uint32_t FWindow = 0;
  uint32_t FSelection = 0;
  uint32_t FProperty = 0;
  std::chrono::milliseconds FTimeout;
  size_t FMaxBytes;
};

}  // namespace velmora::platform

// What another application's clipboard content holds, read once in the background after each change so
// that the program's capture, which runs on the user-interface thread, never waits for that application.
// The snapshot has the blocks a capture reads, each within a bound; what an owner refused, sent too
// slowly or sent too much of is recorded as such.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// The largest block a snapshot holds: the largest capture size limit (100,000 bytes) with ample room for
// a clip record's label and abbreviation. A larger block is refused after its first part arrives.
inline constexpr size_t kSnapshotBlockBytes = size_t{2} << 20;

// One block read from another owner.
struct TBlockRead {
  enum class TStatus : uint8_t {
    Delivered,  // Bytes holds the block
    TooLarge,   // the block is larger than the bound; SizeAtLeast says how large it is known to be
    Failed,     // the owner refused it or did not deliver it in time
  };
  TStatus Status = TStatus::Failed;
  std::string Bytes;
  uint64_t SizeAtLeast = 0;

  bool operator==(const TBlockRead&) const = default;
};

// The other owner's side of a transfer, as the snapshot reads it.
class TSelectionSource {
 public:
  virtual ~TSelectionSource() = default;
  // The owner's targets; empty when no one owns the clipboard, none when the owner did not answer.
  virtual std::optional<std::vector<std::string>> Targets() = 0;
  // The block under Target, refused as TooLarge beyond MaxBytes before more than MaxBytes are kept.
  virtual TBlockRead ReadBlock(std::string_view target, size_t maxBytes) = 0;
};

class TClipboardSnapshot {
 public:
  // Reads from Source what a capture needs: the ignore marker and the column marker by their presence;
  // the password manager's hint; the clip record; and, unless the record arrived, the binary text and the
  // text. Each block is bounded by MaxBlockBytes.
  static TClipboardSnapshot Take(TSelectionSource& source, size_t maxBlockBytes = kSnapshotBlockBytes);

  // False when the owner did not tell its targets in time: nothing can be read from it.
  bool Answered() const { return FAnswered; }
  const std::vector<std::string>& Targets() const { return FTargets; }
  // The block read for Format; null when it was not read (a later read may still ask the owner).
  const TBlockRead* Block(std::string_view format) const;

  bool operator==(const TClipboardSnapshot&) const = default;

 private:
  void Fetch(TSelectionSource& source, std::string_view format, size_t maxBytes);

  bool FAnswered = false;
  std::vector<std::string> FTargets;
  std::map<std::string, TBlockRead, std::less<>> FBlocks;
};

// Whether a snapshot is announced as a change of the content. One read after a change always is, also when
// the same text was copied again. A follow-up read, made because the content changed while the read
// before it ran, is not when it finds what the last announced snapshot held: that read saw the change
// already, and announcing it twice would capture it twice (Auto Append takes repeats).
bool AnnouncesChange(const TClipboardSnapshot& snapshot, bool followUp,
                     const TClipboardSnapshot* lastAnnounced);

}  // namespace velmora::platform

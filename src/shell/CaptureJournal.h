// The capture journal: every clip the ClipHistory captures, and every Auto Append, is appended to a file
// beside the ClipHistory file at once and made durable, because captured text does not mark the ClipHistory
// modified and the file itself is written only at shutdown. A start after a crash replays the journal; a
// successful save of the ClipHistory empties it.
//
// Layout (little-endian): the 8-byte header "VLMJRNL" and a version byte 1, then records. A record is a
// kind byte (1: a clip, in the collection stream's clip encoding; 2: bytes appended to the newest clip's
// text; 3: the ClipHistory file is being replaced by the file of this identity, see RecordSaved), the body
// as a counted string (32-bit length, bytes) and a CRC-32 of the kind byte and the body. A record that is
// cut short or fails its check ends the journal: it and everything after it are cut off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/AtomicFile.h"
#include "model/Clock.h"

namespace velmora::model {
class TClip;
class TClipFolder;
class TStreamReader;
}  // namespace velmora::model

namespace velmora::shell {

inline constexpr char kJournalSuffix[] = ".journal";
// The header of a journal file: a magic and the version byte.
inline constexpr char kJournalHeader[] = "VLMJRNL\x01";
inline constexpr size_t kJournalHeaderBytes = sizeof(kJournalHeader) - 1;

// What opening the journal found and did.
struct TJournalReplay {
  size_t ClipsReplayed = 0;
  size_t AppendsReplayed = 0;
  size_t RecordsAlreadySaved = 0;  // records the ClipHistory file held already (see RecordSaved)
  uint64_t BytesCut = 0;           // a damaged tail of this many bytes was cut off
  std::vector<uint32_t> Trimmed;   // clips the item limit removed after the replay
  std::string SetAsidePath;        // a file that was not a journal was renamed to this
  std::string Problem;             // the journal cannot be used this run (the message says why)
};

class TCaptureJournal {
 public:
  // The journal of the ClipHistory file HistoryFile: HistoryFile + ".journal".
  explicit TCaptureJournal(const std::string& historyFile);
  ~TCaptureJournal();
  TCaptureJournal(const TCaptureJournal&) = delete;  // owns the open file
  TCaptureJournal& operator=(const TCaptureJournal&) = delete;

  // Replays the journal's records into History (newest first, as they were captured), trims History to
  // ItemLimit, cuts a damaged tail and keeps the file open (created private, 0600) for appending. A file
  // that is not a journal is renamed aside (see SetAsideDamagedFile) and a new journal started.
  TJournalReplay Open(model::TClipFolder& history, int32_t itemLimit, const model::TClock& clock);
  // Starts an empty journal without replaying: a file already at the path is renamed aside (its path is
  // returned; empty when there was none). Raises EVelmoraError when the journal cannot be created.
  std::string OpenEmpty(const model::TClock& clock);
  bool IsOpen() const { return FDescriptor >= 0; }
  void Close();

  // Append one record and wait until it is on the disk; a failure raises EVelmoraError and leaves the
  // journal as it was before the record. Without an open journal nothing is recorded.
  void RecordClip(const model::TClip& clip);
  void RecordAppend(std::string_view appended);
  // The ClipHistory file is about to be replaced by the complete file of this identity, which holds every
  // record so far; made durable at once. A crash after the replacement and before Clear then replays none
  // of those records a second time: the file with this identity already holds them.
  void RecordSaved(const model::TFileIdentity& file);
  // With deferred syncing a record is written at once (a crash of the program cannot lose it) but waits for
  // SyncPending to reach the disk, so the capture need not wait for the device (about 4 ms per record on
  // a virtual disk) before the list shows the clip. The caller syncs right after, from its event loop.
  void SetDeferSync(bool defer) { FDeferSync = defer; }
  bool SyncPending() const { return FSyncPending; }
  // Makes the records written so far durable; raises EVelmoraError when the disk refuses.
  void Sync();
  // After the ClipHistory was saved: drops every record. Raises EVelmoraError when that fails.
  void Clear();

  const std::string& Path() const { return FPath; }
  // The file's size as this object keeps it: the header and the whole records.
  uint64_t Size() const { return FSize; }

 private:
  void Append(uint8_t kind, std::string_view body);
  void CreateNew();

  std::string FPath;
  int FDescriptor = -1;
  uint64_t FSize = 0;
  bool FDeferSync = false;
  bool FSyncPending = false;
};

// Applies the records that follow the header in Reader to History (newest first) and returns the position
// after the last whole record that was read. A record cut short, failing its check or of a kind this
// journal does not write ends the replay; the caller cuts the file there. HistoryFile is the identity of
// the ClipHistory file History was loaded from: the records before the last RecordSaved of that identity
// are in it already and are not applied.
uint64_t ReplayJournalRecords(model::TStreamReader& reader, model::TClipFolder& history,
                              TJournalReplay& replay,
                              const std::optional<model::TFileIdentity>& historyFile = std::nullopt);

// The CRC-32 (IEEE 802.3) of Bytes continued from Crc.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

}  // namespace velmora::shell

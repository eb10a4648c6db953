/*
 * Keeps an append-only journal beside the ClipHistory file so that clips captured since the last
 * save survive a crash. Append writes each record at FSize as a kind byte, a 4-byte little-endian
 * body length, the body and a CRC-32 over the kind byte then the body, and forces it to disk
 * unless syncing is deferred. Open replays the records newer than the last saved marker that names
 * the current history file, cuts off a torn tail and trims the history. RecordSaved writes such a
 * marker after a save, and Clear empties the journal back to its header. Until Open or OpenEmpty
 * has given a descriptor, the record calls do nothing.
 */
#include "shell/CaptureJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include "model/Clip.h"
#include "model/ClipFolder.h"
#include "model/CollectionStream.h"
#include "model/Errors.h"
#include "model/FileSource.h"
#include "platform/XdgFolders.h"
#include "shell/ClipHistoryCapture.h"
#include "shell/DamagedFile.h"

namespace velmora::shell {

namespace {

constexpr const char* kHeader = kJournalHeader;
constexpr size_t kHeaderBytes = kJournalHeaderBytes;
// Record kinds; replay stops at any other kind, and at a saved record whose body is not
// kIdentityBytes long.
constexpr uint8_t kClipRecord = 1;
constexpr uint8_t kAppendRecord = 2;
constexpr uint8_t kSavedRecord = 3;
// Four 64-bit identity fields of eight bytes each.
constexpr size_t kIdentityBytes = 32;

// Little-endian whatever the host, so a journal reads back the same on any machine; e.g. Size
// 0x0102 gives 02 01 then six zero bytes.
std::string EncodeIdentity(const model::TFileIdentity& file) {
  std::string bytes;
  for (const uint64_t field : {file.Device, file.Inode, static_cast<uint64_t>(file.Size),
                               static_cast<uint64_t>(file.ModifiedNanoseconds)})
    for (int shift = 0; shift < 64; shift += 8)
      bytes.push_back(static_cast<char>((field >> shift) & 0xff));
  return bytes;
}

// The caller checks that the body holds kIdentityBytes; byte i goes into field i / 8 at bit 8 * (i
// % 8), undoing EncodeIdentity.
model::TFileIdentity DecodeIdentity(std::string_view bytes) {
  uint64_t fields[4] = {};
  for (size_t i = 0; i < kIdentityBytes; ++i)
    fields[i / 8] |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i % 8));
  return {fields[0], fields[1], static_cast<int64_t>(fields[2]), static_cast<int64_t>(fields[3])};
}

std::string SystemReason(int error) {
  return std::string(std::strerror(error)) + ".";
}

// E.g. "/home/u/clips.vcl" gives "/home/u/", and a bare "clips.vcl" gives ".".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Syncs the directory so a newly created file's directory entry is on disk as well as its data; a
// folder that cannot be opened is passed over.
void SyncFolderOf(const std::string& path) {
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

// Writes all of Bytes at Offset; false with errno set on failure.
bool WriteAllAt(int descriptor, std::string_view bytes, uint64_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      // A write of zero bytes sets no errno and would loop forever, so it is reported as EIO.
      if (written == 0)
        errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
    offset += static_cast<uint64_t>(written);
  }
  return true;
}

// Eight tables for the slicing-by-8 CRC: a 5 MB copy is checked eight bytes per step.
using TCrcTables = std::array<std::array<uint32_t, 256>, 8>;

const TCrcTables& CrcTables() {
  // Built once, on first use; the language makes that initialisation run a single time even across
  // threads.
  static const TCrcTables tables = [] {
    TCrcTables entries{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int bit = 0; bit < 8; ++bit)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[0][n] = c;
    }
    for (uint32_t n = 0; n < 256; ++n)
      for (size_t slice = 1; slice < 8; ++slice)
        entries[slice][n] = (entries[slice - 1][n] >> 8) ^ entries[0][entries[slice - 1][n] & 0xff];
    return entries;
  }();
  return tables;
}

// Kind, text, the before and after texts, and the label must all match.
bool SameClip(const model::TClip& a, const model::TClip& b) {
  return a.Kind() == b.Kind() && a.Text() == b.Text() && a.BeforeText() == b.BeforeText() &&
         a.AfterText() == b.AfterText() && a.Label() == b.Label();
}

// A clip or append record read from the journal, applied once the whole journal is read.
struct TPendingRecord {
  std::unique_ptr<model::TClip> Clip;  // a clip record's clip; null for an append
  std::string Appended;
};

void ApplyRecord(TPendingRecord& record, model::TClipFolder& history, TJournalReplay& replay) {
  model::TClipItem* first = history.FirstChild();
  model::TClip* newest = first ? first->AsClip() : nullptr;
  if (record.Clip) {
    // The ClipHistory was saved with this clip just before a crash emptied the journal: not twice.
    if (newest && SameClip(*newest, *record.Clip))
      return;
    model::TClipItem::LinkAfter(std::move(record.Clip), nullptr, &history);
    ++replay.ClipsReplayed;
    return;
  }
  // An append extends the first clip; with an empty history it becomes a new plain-text clip of
  // its own.
  if (newest)
    newest->SetText(newest->Text() + record.Appended);
  else
    model::TClipItem::LinkAfter(std::make_unique<model::TClip>(model::kPlainText, record.Appended), nullptr,
                                &history);
  ++replay.AppendsReplayed;
}

}  // namespace

uint64_t ReplayJournalRecords(model::TStreamReader& reader, model::TClipFolder& history,
                              TJournalReplay& replay,
                              const std::optional<model::TFileIdentity>& historyFile) {
  // Records are held until the end because a saved marker later in the file decides which earlier
  // ones are already in the history.
  std::vector<TPendingRecord> records;
  size_t firstUnsaved = 0;
  // Starts after the header, so a journal holding only its header returns its own length.
  uint64_t wholeRecords = reader.Position();
  while (!reader.AtEnd()) {
    try {
      const uint8_t kind = reader.ReadByte();
      const std::string body = reader.ReadString();
      const auto stored = static_cast<uint32_t>(reader.ReadInt32());
      const char kindByte = static_cast<char>(kind);
      // A CRC mismatch marks a torn or damaged record; it and everything after it are left out and
      // later cut.
      if (Crc32(body, Crc32(std::string_view(&kindByte, 1))) != stored)
        break;
      if (kind == kClipRecord) {
        auto clip = std::make_unique<model::TClip>();
        model::TStreamReader clipReader(body);
        clip->LoadFromStream(clipReader);
        // A clip body must be consumed exactly, or the record counts as damaged.
        if (!clipReader.AtEnd())
          break;
        records.push_back({std::move(clip), {}});
      } else if (kind == kAppendRecord) {
        records.push_back({nullptr, body});
      } else if (kind == kSavedRecord && body.size() == kIdentityBytes) {
        // A marker for another file identity is ignored, so the records before it are still
        // replayed.
        if (historyFile && DecodeIdentity(body) == *historyFile)
          firstUnsaved = records.size();
      } else {
        break;
      }
    } catch (const EVelmoraError&) {
      break;  // cut short: the record was being written when the program ended
    }
    // Advanced only once a record is fully accepted, so the return value ends on a record
    // boundary.
    wholeRecords = reader.Position();
  }
  replay.RecordsAlreadySaved = firstUnsaved;
  for (size_t i = firstUnsaved; i < records.size(); ++i)
    ApplyRecord(records[i], history, replay);
  return wholeRecords;
}

uint32_t Crc32(std::string_view bytes, uint32_t crc) {
  const TCrcTables& t = CrcTables();
  // Inverted on the way in and out, so passing an earlier result as crc continues it: Crc32(body,
  // Crc32(kind)) is the CRC of kind followed by body.
  crc = ~crc;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t left = bytes.size();
  for (; left >= 8; left -= 8, p += 8) {
    // The first four bytes are folded into the CRC little-endian; the byte furthest from the end
    // of the block takes table 7.
    const uint32_t low =
        crc ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
    crc = t[7][low & 0xff] ^ t[6][(low >> 8) & 0xff] ^ t[5][(low >> 16) & 0xff] ^ t[4][low >> 24] ^
          t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
  }
  // The last 0 to 7 bytes go one at a time through table 0.
  for (; left > 0; --left, ++p)
    crc = t[0][(crc ^ *p) & 0xff] ^ (crc >> 8);
  return ~crc;
}

// Open recovers the history file's path by stripping this suffix again.
TCaptureJournal::TCaptureJournal(const std::string& historyFile) : FPath(historyFile + kJournalSuffix) {}

TCaptureJournal::~TCaptureJournal() {
  Close();
}

void TCaptureJournal::Close() {
  if (FDescriptor >= 0) {
    // Records written with syncing deferred are forced to disk before the descriptor goes.
    if (FSyncPending)
      ::fdatasync(FDescriptor);
    ::close(FDescriptor);
  }
  FSyncPending = false;
  FDescriptor = -1;
  FSize = 0;
}

void TCaptureJournal::CreateNew() {
  // The ClipHistory's folder (the user's documents folder by default) may not exist yet on a new account.
  platform::MakeFolderOf(FPath);
  // O_EXCL never truncates an existing file; 0600 since it holds captured text.
  const int descriptor = ::open(FPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0)
    throw EVelmoraError("Cannot create the capture journal \"" + FPath + "\". " + SystemReason(errno));
  // The header is on disk before the file counts as created.
  if (!WriteAllAt(descriptor, std::string_view(kHeader, kHeaderBytes), 0) || ::fdatasync(descriptor) != 0) {
    const int error = errno;
    ::close(descriptor);
    ::unlink(FPath.c_str());
    throw EVelmoraError("Cannot write the capture journal \"" + FPath + "\". " + SystemReason(error));
  }
  SyncFolderOf(FPath);
  FDescriptor = descriptor;
  FSize = kHeaderBytes;
}

TJournalReplay TCaptureJournal::Open(model::TClipFolder& history, int32_t itemLimit,
                                     const model::TClock& clock) {
  Close();
  TJournalReplay replay;
  try {
    // O_NOFOLLOW makes a symbolic link at the journal's path fail to open, and that failure is
    // reported as the Problem.
    const int descriptor = ::open(FPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
      if (errno != ENOENT)
        throw EVelmoraError("Cannot open the capture journal \"" + FPath + "\". " + SystemReason(errno));
      CreateNew();
      return replay;
    }
    FDescriptor = descriptor;

    model::TFileSource source(FPath);
    model::TStreamReader reader(source, source.Size());
    std::string header;
    // A file shorter than the header gives a shorter string rather than an error.
    for (size_t i = 0; i < kHeaderBytes && !reader.AtEnd(); ++i)
      header += static_cast<char>(reader.ReadByte());
    // A header cut short is a journal whose creation was interrupted; anything else is not ours.
    const std::string_view expected(kHeader, kHeaderBytes);
    // E.g. an empty file gives "", a prefix of the header, and is kept; a full-length header that
    // differs is set aside.
    if (header != expected && !expected.starts_with(header)) {
      // Not a journal of ours: keep it for the user and start afresh.
      Close();
      // Closed first because the descriptor refers to the file being moved away.
      replay.SetAsidePath = SetAsideDamagedFile(FPath, clock);
      CreateNew();
      return replay;
    }

    // The history file's identity as it is now lets replay recognise the markers of its last save;
    // sizeof counts the suffix's terminating NUL, hence the minus one.
    const uint64_t wholeRecords = std::max<uint64_t>(
        ReplayJournalRecords(
            reader, history, replay,
            model::IdentityOfFile(FPath.substr(0, FPath.size() - (sizeof kJournalSuffix - 1)))),
        kHeaderBytes);
    // E.g. header plus two whole records plus 3 bytes of a torn third: the 3 bytes are cut and
    // BytesCut is 3.
    if (wholeRecords < source.Size()) {
      if (::ftruncate(FDescriptor, static_cast<off_t>(wholeRecords)) != 0)
        throw EVelmoraError("Cannot repair the capture journal \"" + FPath + "\". " + SystemReason(errno));
      replay.BytesCut = source.Size() - wholeRecords;
    }
    // A file cut inside its header is given the whole header again.
    if (source.Size() < kHeaderBytes && !WriteAllAt(FDescriptor, std::string_view(kHeader, kHeaderBytes), 0))
      throw EVelmoraError("Cannot write the capture journal \"" + FPath + "\". " + SystemReason(errno));
    ::fchmod(FDescriptor, 0600);  // it holds captured text
    // Synced only when the file was changed by the cut.
    if (replay.BytesCut > 0)
      ::fdatasync(FDescriptor);
    FSize = std::max<uint64_t>(wholeRecords, kHeaderBytes);
  } catch (const EVelmoraError& error) {
    // On any failure the journal stays closed and the record calls do nothing; the replayed clips
    // stay in the history.
    Close();
    replay.Problem = error.what();
  }
  // Runs even after a failure, since replayed clips can push the history past its item limit.
  replay.Trimmed = TrimHistory(history, itemLimit);
  return replay;
}

std::string TCaptureJournal::OpenEmpty(const model::TClock& clock) {
  Close();
  struct stat info {};
  std::string setAside;
  // lstat so that a symbolic link or any other entry at the path is set aside too, not followed.
  if (::lstat(FPath.c_str(), &info) == 0)
    setAside = SetAsideDamagedFile(FPath, clock);
  CreateNew();
  return setAside;
}

void TCaptureJournal::Append(uint8_t kind, std::string_view body) {
  if (FDescriptor < 0)
    return;
  // The length goes into four bytes that replay reads as a signed 32-bit integer.
  if (body.size() > static_cast<size_t>(INT32_MAX))
    throw EVelmoraError("The capture journal cannot record a text of 2 GiB or more.");
  const char kindByte = static_cast<char>(kind);
  // Bytes 1 to 4 receive the length below.
  char head[5] = {kindByte};
  char tail[4];
  const auto putUInt32 = [](char* into, uint32_t value) {
    for (int i = 0; i < 4; ++i)
      into[i] = static_cast<char>((value >> (8 * i)) & 0xff);
  };
  putUInt32(head + 1, static_cast<uint32_t>(body.size()));
  putUInt32(tail, Crc32(body, Crc32(std::string_view(&kindByte, 1))));
  // E.g. kind 2 with body "ab" takes 5 + 2 + 4 = 11 bytes.
  const uint64_t recordBytes = sizeof head + body.size() + sizeof tail;

  // One system call for the whole record, without copying the text.
  iovec parts[3] = {{head, sizeof head}, {const_cast<char*>(body.data()), body.size()}, {tail, sizeof tail}};
  ssize_t written;
  do
    written = ::pwritev(FDescriptor, parts, 3, static_cast<off_t>(FSize));
  while (written < 0 && errno == EINTR);
  bool ok = written >= 0;
  // The rest of a short write is rebuilt as one string and written from where the write stopped.
  if (ok && static_cast<uint64_t>(written) < recordBytes) {
    // A short write: the rest goes after it.
    std::string record(head, sizeof head);
    record.append(body).append(tail, sizeof tail);
    ok = WriteAllAt(FDescriptor, std::string_view(record).substr(static_cast<size_t>(written)),
                    FSize + static_cast<uint64_t>(written));
  }
  // With FDeferSync set, the sync is left to Sync or Close.
  if (!ok || (!FDeferSync && ::fdatasync(FDescriptor) != 0)) {
    // Saved before ftruncate, which may change errno.
    const int error = errno;
    // Drop a partly written record so that later records stay readable.
    if (::ftruncate(FDescriptor, static_cast<off_t>(FSize)) != 0) {
      // Cannot even cut it: the replay will stop at the damaged record.
    }
    throw EVelmoraError("Cannot write the capture journal \"" + FPath + "\". " + SystemReason(error));
  }
  // FSize grows only once the whole record is written.
  FSize += recordBytes;
  FSyncPending = FDeferSync;
}

void TCaptureJournal::Sync() {
  if (FDescriptor < 0 || !FSyncPending)
    return;
  if (::fdatasync(FDescriptor) != 0)
    throw EVelmoraError("Cannot write the capture journal \"" + FPath + "\". " + SystemReason(errno));
  FSyncPending = false;
}

// Checked here as well so that a closed journal does not serialise the clip.
void TCaptureJournal::RecordClip(const model::TClip& clip) {
  if (FDescriptor < 0)
    return;
  model::TStringStreamWriter writer;
  clip.SaveToStream(writer);
  // The body is exactly what replay's LoadFromStream must consume.
  Append(kClipRecord, writer.Data());
}

void TCaptureJournal::RecordAppend(std::string_view appended) {
  Append(kAppendRecord, appended);
}

void TCaptureJournal::RecordSaved(const model::TFileIdentity& file) {
  if (FDescriptor < 0)
    return;
  // The marker is forced to disk at once even when syncing is deferred, together with any records
  // still pending before it.
  Append(kSavedRecord, EncodeIdentity(file));
  Sync();
}

void TCaptureJournal::Clear() {
  if (FDescriptor < 0)
    return;
  // The header stays, so the emptied file is still recognised as a journal.
  if (::ftruncate(FDescriptor, static_cast<off_t>(kHeaderBytes)) != 0 || ::fdatasync(FDescriptor) != 0)
    throw EVelmoraError("Cannot empty the capture journal \"" + FPath + "\". " + SystemReason(errno));
  FSize = kHeaderBytes;
  FSyncPending = false;
}

}  // namespace velmora::shell

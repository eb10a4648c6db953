/*
 * Implements the collection file, the root of a clip tree. Its stream starts with the signature, a
 * version byte, a revision byte and the sorted flag, followed by the folder's own record. Unsaved
 * edits are tracked with two clocks: the wall time of the last change, and the monotonic tick of
 * the first unsaved change, which NeedsAutoSave compares against a delay. EnsurePath and FindPath
 * find the folder here whose path of names matches a folder of another tree.
 */
#include "model/ClipFile.h"

#include <cstring>
#include <vector>

#include "model/AtomicFile.h"
#include "model/CollectionStream.h"
#include "model/Errors.h"
#include "model/FileSource.h"

namespace velmora::model {

namespace {

constexpr uint8_t kFormatVersion = 1;
constexpr uint8_t kFormatRevision = 1;
constexpr size_t kSignatureLength = sizeof(kCollectionSignature) - 1;

}  // namespace

TClipFile::TClipFile() {
  const TClock& clock = CurrentClock();
  FLastChanged = clock.Now();
  FFirstUnsavedChange = FLastChanged;
  FFirstUnsavedTick = clock.Monotonic();
}

void TClipFile::LoadFromStream(TStreamReader& reader) {
  char signature[kSignatureLength];
  for (char& c : signature)
    c = static_cast<char>(reader.ReadByte());
  if (std::memcmp(signature, kCollectionSignature, kSignatureLength) != 0) {
    throw EVelmoraError(kNotACollectionMessage);
  }
  // Any version byte other than 1 raises the newer-version message, while a wrong revision reads
  // as not a collection.
  if (reader.ReadByte() != kFormatVersion)
    throw EVelmoraError(kNewerVersionMessage);
  if (reader.ReadByte() != kFormatRevision)
    throw EVelmoraError(kNotACollectionMessage);
  FSorted = reader.ReadByte() != 0;
  TClipFolder::LoadFromStream(reader);
}

void TClipFile::SaveToStream(TStreamWriter& writer) const {
  writer.Write(kCollectionSignature, kSignatureLength);
  writer.WriteByte(kFormatVersion);
  writer.WriteByte(kFormatRevision);
  writer.WriteByte(FSorted ? 1 : 0);
  TClipFolder::SaveToStream(writer);
}

void TClipFile::LoadFromFile(const std::string& path) {
  // Read through a window rather than into one buffer of the file's size: a large collection is copied
  // once, into its clips.
  TFileSource source(path);
  SetFileName(path);
  TStreamReader reader(source, source.Size());
  LoadFromStream(reader);
  // The last-change time becomes the file's own modification time, and the loaded file counts as
  // unmodified.
  FLastChanged = LocalDateTimeFromUnix(source.ModifiedSeconds(), source.ModifiedNanoseconds());
  FModified = false;
}

void TClipFile::SaveToFile(const std::string& path,
                           const std::function<void(const TFileIdentity&)>& beforeReplace) {
  // The file name and modified flag change only after the write succeeded; a failure raises from
  // WriteFileAtomically and leaves both as they were.
  WriteFileAtomically(
      path, [this](TStreamWriter& writer) { SaveToStream(writer); }, beforeReplace);
  SetFileName(path);
  FModified = false;
}

void TClipFile::SetFileName(const std::string& path) {
  FFileName = path;
  const size_t slash = path.rfind('/');
  // For /x/Work.notes.clips the name becomes Work.notes, and a name with no dot is kept whole.
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = base.rfind('.');
  if (dot != std::string::npos)
    base.resize(dot);
  SetName(base);
}

void TClipFile::MarkModified() {
  const TClock& clock = CurrentClock();
  FLastChanged = clock.Now();
  // Only the first change after a load or save sets the start of the unsaved period, so autosave
  // waits from the first edit, not the last.
  if (!FModified) {
    FModified = true;
    FFirstUnsavedChange = FLastChanged;
    FFirstUnsavedTick = clock.Monotonic();
  }
}

bool TClipFile::NeedsAutoSave(std::chrono::nanoseconds delay) const {
  // With a 30 s delay and a first unsaved edit at tick 100 s, this is true after 130 s however
  // many edits follow.
  return FModified && CurrentClock().Monotonic() - FFirstUnsavedTick > delay;
}

void TClipFile::SetSorted(bool value) {
  if (value == FSorted)
    return;
  FSorted = value;
  // Turning sorting on sorts the whole tree at once; turning it off keeps the current order.
  if (value)
    SortAll();
}

namespace {

// The folders from Folder up to, not including, Root, outermost first.
std::vector<const TClipFolder*> PathBelow(const TClipFolder& root, const TClipFolder& folder) {
  std::vector<const TClipFolder*> path;
  // Stops at Root, or, for a folder not under Root, at the top of its tree.
  for (const TClipFolder* node = &folder; node && node != &root; node = node->Parent())
    path.push_back(node);
  return {path.rbegin(), path.rend()};
}

}  // namespace

TClipFolder* TClipFile::EnsurePath(const TClipFolder& sourceRoot, const TClipFolder& sourceFolder) {
  TClipFolder* current = this;
  for (const TClipFolder* source : PathBelow(sourceRoot, sourceFolder)) {
    TClipFolder* next = current->FindSubfolder(source->Name());
    if (!next) {
      // Each missing level is created. In a sorted collection it is linked at the position
      // FindSortedPosition gives for its name.
      TClipItem* position = FSorted ? current->FindSortedPosition(source->Name()) : nullptr;
      next = LinkAfter(std::make_unique<TClipFolder>(), position, current);
      next->SetName(source->Name());  // also an empty name, which the constructor would replace
    }
    current = next;
  }
  return current;
}

TClipFolder* TClipFile::FindPath(const TClipFolder& sourceRoot, const TClipFolder& sourceFolder) {
  TClipFolder* current = this;
  for (const TClipFolder* source : PathBelow(sourceRoot, sourceFolder)) {
    // Creates nothing, and when any level is missing it falls back to the root, not to the deepest
    // folder found.
    current = current->FindSubfolder(source->Name());
    if (!current)
      return this;
  }
  return current;
}

void MarkCollectionOf(TClipItem& item) {
  // An item that belongs to no file is ignored; otherwise its file is flagged for refresh and
  // marked modified.
  if (TClipFile* file = item.File()) {
    file->SetNeedsRefresh(true);
    file->MarkModified();
  }
}

}  // namespace velmora::model

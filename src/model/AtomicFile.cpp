/*
 * Saves a file by writing its whole new content to a temporary file beside the real target,
 * syncing it and renaming it over the target; it also clears away such temporary files that a
 * killed process left behind. ResolveTarget and TemporaryPlaceOf are shared by the writer and the
 * cleaner, so both agree on the folder and on the name pattern: a dot, the base name, a dot, then
 * mkostemp's six characters. TFileStreamWriter is the stream handed to the produce callback, and
 * its buffer must be flushed before the file is synced. Failures raise EVelmoraError carrying the
 * system's message.
 */
#include "model/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "model/Errors.h"

namespace velmora::model {

namespace {

std::string SystemError(int error) {
  return std::strerror(error);
}

// The message is What, the path in quotes, then the system's text for Error, each sentence ending
// with a period. Path is the name the caller gave, not the resolved target.
[[noreturn]] void RaiseFileError(const char* what, const std::string& path, int error) {
  throw EVelmoraError(std::string(what) + " \"" + path + "\". " + SystemError(error) + ".");
}

// Buffers small writes and passes large ones straight through to the descriptor.
class TFileStreamWriter final : public TStreamWriter {
 public:
  explicit TFileStreamWriter(int descriptor) : FDescriptor(descriptor) { FBuffer.reserve(kBufferSize); }

  // With the 1 MiB buffer holding 900 KiB, a 200 KiB write overflows it: the 900 KiB are written
  // out and the 200 KiB are then buffered. A write of 1 MiB or more bypasses the buffer after that
  // flush. A write that fits is only appended, so nothing reaches the descriptor until Flush.
  void Write(const void* data, size_t count) override {
    if (FBuffer.size() + count > kBufferSize) {
      Flush();
      if (count >= kBufferSize) {
        WriteAll(static_cast<const char*>(data), count);
        return;
      }
    }
    FBuffer.insert(FBuffer.end(), static_cast<const char*>(data), static_cast<const char*>(data) + count);
  }

  void Flush() {
    WriteAll(FBuffer.data(), FBuffer.size());
    FBuffer.clear();
  }

 private:
  static constexpr size_t kBufferSize = 1 << 20;

  // Loops because write may store fewer bytes than asked. An interrupted call is retried, while
  // any other failure or a zero-byte result raises the stream write error.
  void WriteAll(const char* data, size_t count) {
    while (count > 0) {
      const ssize_t written = ::write(FDescriptor, data, count);
      if (written < 0 && errno == EINTR)
        continue;
      if (written <= 0)
        throw EVelmoraError(kStreamWriteError);
      data += written;
      count -= static_cast<size_t>(written);
    }
  }

  int FDescriptor;
  std::vector<char> FBuffer;
};

// The file a write to Path really changes: symbolic links are followed, also to a target that does not
// exist yet, so the link survives and is never replaced by a regular file.
std::string ResolveTarget(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {  // the kernel's own limit on links in a row
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
      return current;
    // A result that fills the whole PATH_MAX buffer may have been cut short, so it is reported as
    // too long rather than used.
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size())
      RaiseFileError("Cannot create file", path, length < 0 ? errno : ENAMETOOLONG);
    target.resize(static_cast<size_t>(length));
    // A relative link target counts from the link's own folder: a link dir/a pointing to b
    // resolves to dir/b.
    if (target.front() != '/') {
      const size_t slash = current.rfind('/');
      target = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + target;
    }
    current = std::move(target);
  }
  // Reached only after 40 links in a row, which is taken as a loop.
  RaiseFileError("Cannot create file", path, ELOOP);
}

// Where writes of Target keep their temporary file, and the start of its name; mkostemp adds six characters.
struct TTemporaryPlace {
  std::string Folder;  // ends with '/'
  std::string Prefix;
};
// For /home/u/list.clips the temporary files are /home/u/.list.clips.XXXXXX, and a bare name uses
// the current folder. Staying in the target's folder keeps the rename within one file system.
TTemporaryPlace TemporaryPlaceOf(const std::string& target) {
  const size_t slash = target.rfind('/');
  if (slash == std::string::npos)
    return {"./", "." + target + "."};
  return {target.substr(0, slash + 1), "." + target.substr(slash + 1) + "."};
}

// The modification time becomes nanoseconds since the epoch, so two writes within the same second
// still give different identities.
TFileIdentity IdentityOf(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
          static_cast<int64_t>(info.st_size),
          static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

}  // namespace

std::optional<TFileIdentity> IdentityOfFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return std::nullopt;
  return IdentityOf(info);
}

void WriteFileAtomically(const std::string& path, const std::function<void(TStreamWriter&)>& produce,
                         const std::function<void(const TFileIdentity&)>& beforeReplace) {
  // Resolved first so that the temporary file lands beside the real file and the rename replaces
  // that file, not a link to it.
  const std::string target = ResolveTarget(path);
  const TTemporaryPlace place = TemporaryPlaceOf(target);
  const std::string& folder = place.Folder;
  std::string temporary = folder + place.Prefix + "XXXXXX";

  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);  // created with mode 0600
  if (descriptor < 0)
    RaiseFileError("Cannot create file", path, errno);
  auto discard = [&] {
    ::close(descriptor);
    ::unlink(temporary.c_str());
  };
  try {
    struct stat existing {};
    // An existing target passes on its permission bits, including setuid, setgid and sticky; a new
    // file keeps mkostemp's 0600.
    if (::stat(target.c_str(), &existing) == 0)
      ::fchmod(descriptor, existing.st_mode & 07777);
    TFileStreamWriter writer(descriptor);
    produce(writer);
    // Must come before fsync, or buffered bytes would not be part of the data synced.
    writer.Flush();
    if (::fsync(descriptor) != 0)
      throw EVelmoraError(kStreamWriteError);
    if (beforeReplace) {
      struct stat written {};
      if (::fstat(descriptor, &written) != 0)
        throw EVelmoraError(kStreamWriteError);
      // The identity is taken from the descriptor after the sync, so it describes the finished
      // file that rename then only puts under the target's name.
      beforeReplace(IdentityOf(written));
    }
  } catch (...) {
    discard();
    throw;
  }
  // close is checked on its own because it can report a deferred write error. Past this point
  // discard cannot be used, since it would close the descriptor a second time.
  if (::close(descriptor) != 0) {
    ::unlink(temporary.c_str());
    throw EVelmoraError(kStreamWriteError);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    // errno is saved before unlink can overwrite it.
    const int error = errno;
    ::unlink(temporary.c_str());
    RaiseFileError("Cannot create file", path, error);
  }
  // Make the rename itself durable.
  const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened or synced is ignored, since the new file is already in place.
  if (folderDescriptor >= 0) {
    ::fsync(folderDescriptor);
    ::close(folderDescriptor);
  }
}

int RemoveLeftoverTemporaryFiles(const std::string& path) {
  TTemporaryPlace place;
  try {
    // Recomputes the same folder and prefix that WriteFileAtomically uses, so only names it could
    // have made are matched.
    place = TemporaryPlaceOf(ResolveTarget(path));
  } catch (const EVelmoraError&) {
    return 0;  // a link loop: there is no file to have written
  }
  const std::string& prefix = place.Prefix;
  DIR* listing = ::opendir(place.Folder.c_str());
  if (listing == nullptr)
    return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name(entry->d_name);
    // mkostemp's six characters follow the prefix, nothing else.
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix ||
        !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      continue;
    struct stat info {};
    // A name that matches is then checked without following links: links, files that are not
    // regular and files of another user are left alone.
    if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
      continue;
    // Counted only when the unlink succeeds.
    if (::unlinkat(::dirfd(listing), entry->d_name, 0) == 0)
      ++removed;
  }
  ::closedir(listing);
  return removed;
}

}  // namespace velmora::model

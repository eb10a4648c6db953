/*
 * Opens regular files for reading and tells what kind of thing a path names when it is not one.
 * The file source opens without blocking so that a named pipe cannot stall, rejects anything but a
 * regular file, then records its size and modification time. ReadWholeFile reads from such a
 * source until end of file, so the result holds what was there at the end, whether the file grew
 * or shrank since opening.
 */
#include "model/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/Errors.h"

namespace velmora::model {

namespace {

// The message holds What, the quoted path and the system's text for Error.
[[noreturn]] void RaiseFileError(const char* what, const std::string& path, int error) {
  throw EVelmoraError(std::string(what) + " \"" + path + "\". " + std::strerror(error) + ".");
}

const char* KindOfNonFile(mode_t mode) {
  if (S_ISREG(mode))
    return nullptr;
  if (S_ISDIR(mode))
    return "a folder";
  if (S_ISFIFO(mode))
    return "a named pipe";
  if (S_ISSOCK(mode))
    return "a socket";
  // Any other type, character or block, counts as a device.
  return "a device";
}

}  // namespace

std::string NonFileKind(const std::string& path) {
  struct stat info {};
  // When stat fails, the result is empty, the same as for a regular file.
  if (::stat(path.c_str(), &info) != 0)
    return {};
  const char* kind = KindOfNonFile(info.st_mode);
  return kind ? kind : "";
}

TFileSource::TFileSource(const std::string& path) : FPath(path) {
  // O_NONBLOCK: opening a named pipe for reading would wait until another program opens it for writing.
  FDescriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (FDescriptor < 0)
    RaiseFileError("Cannot open file", path, errno);
  struct stat info {};
  if (::fstat(FDescriptor, &info) != 0) {
    // errno is saved first because close may change it.
    const int error = errno;
    ::close(FDescriptor);
    RaiseFileError("Cannot open file", path, error);
  }
  // Blocking reads are restored after this check, so later reads wait for data.
  if (!S_ISREG(info.st_mode)) {
    ::close(FDescriptor);
    if (S_ISDIR(info.st_mode))
      RaiseFileError("Cannot open file", path, EISDIR);
    throw EVelmoraError("Cannot open file \"" + path + "\". It is not a regular file.");
  }
  ::fcntl(FDescriptor, F_SETFL, ::fcntl(FDescriptor, F_GETFL) & ~O_NONBLOCK);
  FSize = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
  FModifiedSeconds = info.st_mtim.tv_sec;
  FModifiedNanoseconds = info.st_mtim.tv_nsec;
}

TFileSource::~TFileSource() {
  ::close(FDescriptor);
}

size_t TFileSource::ReadSome(char* into, size_t count) {
  for (;;) {
    // A read interrupted by a signal is retried; zero means end of file.
    const ssize_t got = ::read(FDescriptor, into, count);
    if (got >= 0)
      return static_cast<size_t>(got);
    if (errno != EINTR)
      RaiseFileError("Cannot read file", FPath, errno);
  }
}

TFileContents ReadWholeFile(const std::string& path) {
  TFileSource source(path);
  TFileContents contents;
  contents.ModifiedSeconds = source.ModifiedSeconds();
  contents.ModifiedNanoseconds = source.ModifiedNanoseconds();
  // Read into a buffer of the file's size; only a file that grew meanwhile needs more room.
  contents.Bytes.resize(source.Size());
  size_t used = 0;
  for (;;) {
    // Once the buffer is full, a 64 KiB probe shows whether the file grew. For a 10-byte file
    // grown to 12, the first read gets 10, the probe gets 2, and the next probe gets 0.
    if (used == contents.Bytes.size()) {
      char probe[65536];
      const size_t got = source.ReadSome(probe, sizeof probe);
      if (got == 0)
        break;
      contents.Bytes.append(probe, got);
      used += got;
      continue;
    }
    const size_t got = source.ReadSome(contents.Bytes.data() + used, contents.Bytes.size() - used);
    if (got == 0)
      break;
    used += got;
  }
  // This trims the unused tail when the file shrank after it was opened.
  contents.Bytes.resize(used);
  return contents;
}

}  // namespace velmora::model

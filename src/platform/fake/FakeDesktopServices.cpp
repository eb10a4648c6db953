/*
 * Trashes a file by renaming it into the test's trash folder and records each trashed path or
 * opened URL. A set fail switch makes the call throw EVelmoraError, and nothing is recorded then.
 */
#include "platform/fake/FakeDesktopServices.h"

#include <filesystem>
#include <system_error>

#include "model/Errors.h"

namespace velmora::platform {

void TFakeDesktopServices::MoveToTrash(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // symlink_status makes a dangling link count as present. A missing path, or a set fail switch,
  // ends up in the same throw as a failed rename.
  if (!FTrashFails && fs::exists(fs::symlink_status(path, error)))
    fs::rename(path, fs::path(FTrashFolder) / fs::path(path).filename(), error);
  else
    error = std::make_error_code(std::errc::no_such_file_or_directory);
  if (FTrashFails || error)
    throw EVelmoraError("Cannot move \"" + path + "\" to the trash.");
  FTrashed.push_back(path);
}

void TFakeDesktopServices::OpenUrl(const std::string& url) {
  if (FOpenFails || url.empty())
    throw EVelmoraError("Cannot open " + url + ".");
  FOpenedUrls.push_back(url);
}

}  // namespace velmora::platform

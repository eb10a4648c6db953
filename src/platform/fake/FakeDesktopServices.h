// Desktop services for tests: trashing moves the file into a folder of the test's choosing, opened URLs are
// recorded, and either can be made to fail.
#pragma once

#include <string>
#include <vector>

#include "platform/DesktopServices.h"

namespace velmora::platform {

class TFakeDesktopServices final : public TDesktopServices {
 public:
  // Trashed files are renamed into TrashFolder (which must exist).
  explicit TFakeDesktopServices(std::string trashFolder) : FTrashFolder(std::move(trashFolder)) {}

  void MoveToTrash(const std::string& path) override;
  void OpenUrl(const std::string& url) override;

  // For testing.
  const std::vector<std::string>& Trashed() const { return FTrashed; }
  const std::vector<std::string>& OpenedUrls() const { return FOpenedUrls; }
  void SetTrashFails(bool fails) { FTrashFails = fails; }
  void SetOpenFails(bool fails) { FOpenFails = fails; }

 private:
  std::string FTrashFolder;
  std::vector<std::string> FTrashed;
  std::vector<std::string> FOpenedUrls;
  bool FTrashFails = false;
  bool FOpenFails = false;
};

}  // namespace velmora::platform

// Trash and URL opening through Qt: QFile::moveToTrash (the freedesktop trash in the user's data folder)
// and QDesktopServices::openUrl (xdg-open, or xdg-email for mailto:).
#pragma once

#include "platform/DesktopServices.h"

namespace velmora::platform {

class TQtDesktopServices final : public TDesktopServices {
 public:
  void MoveToTrash(const std::string& path) override;
  void OpenUrl(const std::string& url) override;
};

}  // namespace velmora::platform

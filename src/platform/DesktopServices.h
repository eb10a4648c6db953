// Services of the desktop session: moving a file to the user's trash and opening a URL or a mailto: address
// with the user's preferred application.
#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

class TDesktopServices {
 public:
  TDesktopServices() = default;
  virtual ~TDesktopServices() = default;
  TDesktopServices(const TDesktopServices&) = delete;
  TDesktopServices& operator=(const TDesktopServices&) = delete;

  // Moves the file or folder at Path into the trash, where the user can restore it. Raises EVelmoraError
  // "Cannot move "PATH" to the trash." when it does not exist or the trash cannot take it; the file then
  // stays where it was.
  virtual void MoveToTrash(const std::string& path) = 0;

  // Hands Url (http:, https:, file:, mailto:) to the desktop's handler for its scheme without waiting for
  // it. Raises EVelmoraError "Cannot open URL." when the URL is not valid or no handler could be started.
  virtual void OpenUrl(const std::string& url) = 0;
};

// "mailto:" Address with "?subject=" Subject appended when Subject is not empty; characters outside the
// unreserved set (blanks, "&", "?", non-ASCII bytes) are percent-encoded so the subject arrives whole.
std::string MailtoUrl(std::string_view address, std::string_view subject);

// Every byte of Text other than ASCII letters, digits, "-._~" and the ones in Keep as %XX.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

}  // namespace velmora::platform

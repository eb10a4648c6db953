// What a double click on a link does: web and mail links go to the desktop at once, any other link
// (file:, or a scheme that may start a program) only after the user agreed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velmora::platform {
class TDesktopServices;
}

namespace velmora::editor {

// The URL a link's text stands for, and whether opening it needs the user's consent first.
struct TLinkTarget {
  std::string Url;
  bool AskFirst = true;
  bool operator==(const TLinkTarget&) const = default;
};

// Mail: an address, with or without "mailto:", becomes a mailto: URL. Otherwise the text is a URL: http,
// https, ftp and mailto open directly (the scheme in any case), everything else asks first.
TLinkTarget LinkTargetOf(bool mail, std::string_view text);

// The question shown before opening a link that asks first.
std::string LinkQuestion(const std::string& url);

class TLinkOpener {
 public:
  // Confirm shows Question and answers whether to go on; Report shows a failure's message. Services is
  // not owned and must outlive the opener.
  TLinkOpener(platform::TDesktopServices& services, std::function<bool(const std::string& question)> confirm,
              std::function<void(const std::string& message)> report);

  // Opens the link that Text names (asking first when it must); false when it was not opened because the
  // user declined or the desktop failed, which Report has shown.
  bool Open(bool mail, std::string_view text);

 private:
  platform::TDesktopServices& FServices;
  std::function<bool(const std::string&)> FConfirm;
  std::function<void(const std::string&)> FReport;
};

}  // namespace velmora::editor

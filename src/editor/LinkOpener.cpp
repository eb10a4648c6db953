// The decision and the opening of a clicked link.
#include "editor/LinkOpener.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>

#include "platform/DesktopServices.h"

namespace velmora::editor {

namespace {

// The schemes that name a web page, a download or a mail to write: nothing on this machine is run.
constexpr std::array<std::string_view, 4> kSafeSchemes{"http", "https", "ftp", "mailto"};

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return lower;
}

// The scheme of a URL, lower case; empty when it has none.
std::string SchemeOf(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0)
    return {};
  const std::string_view scheme = url.substr(0, colon);
  const bool valid =
      std::isalpha(static_cast<unsigned char>(scheme[0])) &&
      std::all_of(scheme.begin(), scheme.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '+' || ch == '-' || ch == '.';
      });
  return valid ? LowerAscii(scheme) : std::string();
}

// The characters a URL may hold as they are (RFC 3986: unreserved and reserved ones).
bool IsUrlCharacter(char ch) {
  return std::isalnum(static_cast<unsigned char>(ch)) ||
         std::string_view("-._~:/?#[]@!$&'()*+,;=").find(ch) != std::string_view::npos;
}

// Text as a URL the desktop accepts: characters a URL may not hold as they are ("|", "^", a "%" that starts
// no escape, a second "#") are percent-encoded, so that every link the editor highlights can be opened.
// Characters outside ASCII stay: the desktop encodes them itself, and host names in them are IDN names.
std::string EncodeForOpening(std::string_view text) {
  std::string url;
  url.reserve(text.size());
  bool fragment = false;
  for (size_t at = 0; at < text.size(); ++at) {
    const char ch = text[at];
    const bool escape = ch == '%' && at + 2 < text.size() &&
                        std::isxdigit(static_cast<unsigned char>(text[at + 1])) &&
                        std::isxdigit(static_cast<unsigned char>(text[at + 2]));
    const bool plain =
        static_cast<unsigned char>(ch) >= 0x80 || escape || (IsUrlCharacter(ch) && !(ch == '#' && fragment));
    fragment = fragment || ch == '#';
    url += plain ? std::string(1, ch) : platform::PercentEncode(text.substr(at, 1));
  }
  return url;
}

}  // namespace

TLinkTarget LinkTargetOf(bool mail, std::string_view text) {
  if (mail) {
    const bool prefixed = LowerAscii(text.substr(0, 7)) == "mailto:";
    return {prefixed ? std::string(text) : "mailto:" + std::string(text), false};
  }
  const std::string scheme = SchemeOf(text);
  const bool safe = std::find(kSafeSchemes.begin(), kSafeSchemes.end(), scheme) != kSafeSchemes.end();
  return {EncodeForOpening(text), !safe};
}

std::string LinkQuestion(const std::string& url) {
  return "Open this link?\n\n" + url +
         "\n\nIt is not a web or mail address: it may open a file or start a program. Open it only if you "
         "trust where the text came from.";
}

TLinkOpener::TLinkOpener(platform::TDesktopServices& services,
                         std::function<bool(const std::string& question)> confirm,
                         std::function<void(const std::string& message)> report)
    : FServices(services), FConfirm(std::move(confirm)), FReport(std::move(report)) {}

bool TLinkOpener::Open(bool mail, std::string_view text) {
  const TLinkTarget target = LinkTargetOf(mail, text);
  // Without a way to ask, a link that needs consent stays closed.
  if (target.AskFirst && (!FConfirm || !FConfirm(LinkQuestion(target.Url))))
    return false;
  try {
    FServices.OpenUrl(target.Url);
    return true;
  } catch (const std::exception& error) {
    if (FReport)
      FReport(error.what());
    return false;
  }
}

}  // namespace velmora::editor

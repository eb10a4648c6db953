/*
 * Builds percent-encoded text and mailto: URLs from it: MailtoUrl encodes the address with "@" and
 * "+" left plain, and the subject with only the unreserved set left plain.
 */
#include "platform/DesktopServices.h"

#include "model/HexDigits.h"

namespace velmora::platform {

std::string PercentEncode(std::string_view text, std::string_view keep) {
  constexpr const char* kHex = model::kUpperHexDigits;
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // The unsigned copy keeps bytes above 0x7F positive, so byte >> 4 and byte & 0x0f both stay
    // within 0..15 as indexes into kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                       keep.find(c) != std::string_view::npos;
    if (plain) {
      out += c;
    } else {
      out += '%';
      // High nibble first: a blank (0x20) indexes kHex at 2 and then at 0.
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0f];
    }
  }
  return out;
}

std::string MailtoUrl(std::string_view address, std::string_view subject) {
  // "@" and "+" are part of addresses and safe in the path of a mailto: URL.
  std::string url = "mailto:" + PercentEncode(address, "@+");
  if (!subject.empty())
    url += "?subject=" + PercentEncode(subject);
  return url;
}

}  // namespace velmora::platform

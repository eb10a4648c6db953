// Finds URLs and e-mail addresses in text in one linear pass, for the URL highlighter.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmora::editor {

enum class TLinkKind : uint8_t { Url = 1, Mail = 2 };

// A link found in a text: the bytes Start..End-1.
struct TLinkMatch {
  int32_t Start = 0;
  int32_t End = 0;
  TLinkKind Kind = TLinkKind::Url;
  constexpr bool operator==(const TLinkMatch&) const = default;
};

// Walks the links of Text from left to right, never overlapping, as a case-insensitive regular expression
// would find them one after another:
//   URL:    \b(https?|ftp|file)://[-A-Z0-9+&@#/%?=~_|!:,.;]*[-A-Z0-9+&@#/%=~_|]
//   e-mail: \b(mailto:)?[A-Z0-9._%+-]+@[A-Z0-9._%-]+\.[A-Z]{2,63}\b
// with these differences, each so that a click opens what the text means:
// - letters, digits and combining marks of any script count as letters (IDN hosts, paths, addresses);
// - a URL takes a ")" only when it closes a "(" inside the URL, as in Wikipedia links;
// - the local part of an address takes "+" (tagged addresses), and top-level domains may be longer than 4.
// A URL never ends in one of ? ! : , . ; and an address may start with "mailto:".
//
// No backtracking: URLs are found from each "://", addresses from each "@", and every byte is looked at a
// bounded number of times, so adversarial text (runs of "a-a-a-", "@@@@", "http://http://") stays linear.
class TLinkScanner {
 public:
  explicit TLinkScanner(std::string_view text_) : FText(text_) {}

  // The next link; false when there is none.
  bool Next(TLinkMatch& match);
  // Where scanning has come to, for progress.
  int32_t Position() const { return FFrom; }

 private:
  struct TCandidate {
    int32_t Anchor = -1;  // the "://" or the "@"; -1 when none is left
    int32_t Start = 0;
    int32_t End = 0;  // for addresses only: known as soon as the candidate is
  };

  void FindUrlCandidate(int32_t searchFrom);
  void FindMailCandidate(int32_t searchFrom);
  // The start of the address around the "@" at At that begins at or after the previous link's end, or -1.
  int32_t MailStart(int32_t at) const;
  // The end of the address's domain after the "@" at At, or -1 when it has no valid one.
  int32_t MailEnd(int32_t at) const;
  int32_t UrlEnd(int32_t bodyStart) const;
  bool UrlHasBody(int32_t bodyStart) const;

  std::string_view FText;
  int32_t FFrom = 0;  // the end of the previous link: the next one starts here or later
  TCandidate FUrl;
  TCandidate FMail;
  bool FStarted = false;
};

}  // namespace velmora::editor

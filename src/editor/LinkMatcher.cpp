// The linear URL and e-mail scanner.
#include "editor/LinkMatcher.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "model/Utf8.h"

namespace velmora::editor {

namespace {

// Byte classes of ASCII characters.
enum : uint8_t {
  kWord = 1 << 0,        // letters, digits, "_": the characters \b tells from the others
  kUrl = 1 << 1,         // may appear in a URL
  kUrlEnd = 1 << 2,      // may end a URL
  kMailLocal = 1 << 3,   // may appear before the "@" of an address
  kMailDomain = 1 << 4,  // may appear after it
  kLetter = 1 << 5,      // A-Z, a-z: top-level domains
};

constexpr std::array<uint8_t, 128> MakeAsciiClasses() {
  std::array<uint8_t, 128> classes{};
  for (int ch = 0; ch < 128; ++ch) {
    const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    const bool alnum = letter || (ch >= '0' && ch <= '9');
    uint8_t bits = 0;
    if (alnum || ch == '_')
      bits |= kWord;
    if (letter)
      bits |= kLetter;
    if (alnum || std::string_view("-+&@#/%=~_|").find(static_cast<char>(ch)) != std::string_view::npos)
      bits |= kUrl | kUrlEnd;
    if (std::string_view("?!:,.;").find(static_cast<char>(ch)) != std::string_view::npos)
      bits |= kUrl;
    if (alnum || std::string_view("._%-").find(static_cast<char>(ch)) != std::string_view::npos)
      bits |= kMailLocal | kMailDomain;
    if (ch == '+')
      bits |= kMailLocal;
    classes[static_cast<size_t>(ch)] = bits;
  }
  return classes;
}

constexpr std::array<uint8_t, 128> kAscii = MakeAsciiClasses();

// A character of a script other than Latin that belongs in a word, a host name or an address: a letter,
// a digit or a combining mark. Invalid bytes never do.
bool IsForeignWordChar(const model::TUtf8Char& ch) {
  if (!ch.Valid || ch.CodePoint < 0x80)
    return false;
  const auto codePoint = static_cast<UChar32>(ch.CodePoint);
  return u_isalnum(codePoint) || (U_GET_GC_MASK(codePoint) & U_GC_M_MASK) != 0;
}

bool IsForeignLetter(const model::TUtf8Char& ch) {
  if (!ch.Valid || ch.CodePoint < 0x80)
    return false;
  const auto codePoint = static_cast<UChar32>(ch.CodePoint);
  return u_isalpha(codePoint) || (U_GET_GC_MASK(codePoint) & U_GC_M_MASK) != 0;
}

// The classes of the character Ch; a character outside ASCII is a word character, a URL character that
// may end a URL, an address character and a letter when IsForeignWordChar says so, else none.
uint8_t ClassesOf(const model::TUtf8Char& ch) {
  if (ch.Valid && ch.CodePoint < 0x80)
    return kAscii[ch.CodePoint];
  if (!IsForeignWordChar(ch))
    return 0;
  return kWord | kUrl | kUrlEnd | kMailLocal | kMailDomain | (IsForeignLetter(ch) ? kLetter : 0);
}

int32_t Size(std::string_view text) {
  return static_cast<int32_t>(text.size());
}

model::TUtf8Char CharAt(std::string_view text, int32_t position) {
  return model::DecodeUtf8At(text, static_cast<size_t>(position));
}

// The start of the character before Position (which must be above 0).
int32_t PreviousStart(std::string_view text, int32_t position) {
  return static_cast<int32_t>(model::Utf8CharStart(text, static_cast<size_t>(position - 1)));
}

bool IsWordAt(std::string_view text, int32_t position) {
  return position < Size(text) && (ClassesOf(CharAt(text, position)) & kWord) != 0;
}

bool IsWordBefore(std::string_view text, int32_t position) {
  return position > 0 && (ClassesOf(CharAt(text, PreviousStart(text, position))) & kWord) != 0;
}

// A word boundary (\b) at Position.
bool IsBoundary(std::string_view text, int32_t position) {
  return IsWordAt(text, position) != IsWordBefore(text, position);
}

bool EqualsIgnoreCase(std::string_view text, int32_t position, std::string_view lower) {
  if (position < 0 || position + Size(lower) > Size(text))
    return false;
  for (size_t i = 0; i < lower.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[static_cast<size_t>(position) + i])) != lower[i])
      return false;
  return true;
}

constexpr int kMaxTopLevelDomain = 63;  // the longest label DNS allows

}  // namespace

bool TLinkScanner::Next(TLinkMatch& match) {
  if (!FStarted) {
    FStarted = true;
    FindUrlCandidate(0);
    FindMailCandidate(0);
  }
  if (FUrl.Anchor < 0 && FMail.Anchor < 0) {
    FFrom = Size(FText);
    return false;
  }
  // The leftmost candidate wins; both never start at the same place (a scheme is followed by ":"). A URL's
  // end is found only now, so a URL that loses costs no scan of its body.
  const bool url = FUrl.Anchor >= 0 && (FMail.Anchor < 0 || FUrl.Start < FMail.Start);
  if (url)
    match = {FUrl.Start, UrlEnd(FUrl.Anchor + 3), TLinkKind::Url};
  else
    match = {FMail.Start, FMail.End, TLinkKind::Mail};
  FFrom = match.End;
  // Candidates the link covered give way to the next ones. An address whose "@" lies beyond the link may
  // still begin after it. A kind with no candidate left has none further on either.
  if (url)
    FindUrlCandidate(match.End);
  else if (FUrl.Anchor >= 0 && FUrl.Start < FFrom)
    FindUrlCandidate(FUrl.Anchor + 1);
  if (!url)
    FindMailCandidate(FMail.Anchor + 1);
  else if (FMail.Anchor >= 0 && FMail.Anchor < FFrom)
    FindMailCandidate(match.End);
  else if (FMail.Anchor >= 0 && FMail.Start < FFrom)
    FindMailCandidate(FMail.Anchor);
  return true;
}

void TLinkScanner::FindUrlCandidate(int32_t searchFrom) {
  FUrl.Anchor = -1;
  size_t at = FText.find("://", static_cast<size_t>(searchFrom));
  for (; at != std::string_view::npos; at = FText.find("://", at + 1)) {
    const auto anchor = static_cast<int32_t>(at);
    int32_t start = -1;
    if (EqualsIgnoreCase(FText, anchor - 5, "https"))
      start = anchor - 5;
    else if (EqualsIgnoreCase(FText, anchor - 4, "http") || EqualsIgnoreCase(FText, anchor - 4, "file"))
      start = anchor - 4;
    else if (EqualsIgnoreCase(FText, anchor - 3, "ftp"))
      start = anchor - 3;
    if (start < FFrom || IsWordBefore(FText, start) || !UrlHasBody(anchor + 3))
      continue;
    FUrl = {anchor, start, 0};
    return;
  }
}

bool TLinkScanner::UrlHasBody(int32_t bodyStart) const {
  // Only characters that cannot end a URL (? ! : , . ; and "(") stand between "://" and its first one
  // that can; such a stretch holds no "//", so these checks never overlap.
  for (int32_t position = bodyStart; position < Size(FText);) {
    const model::TUtf8Char ch = CharAt(FText, position);
    const uint8_t classes = ClassesOf(ch);
    if (classes & kUrlEnd)
      return true;
    if (!(classes & kUrl) && ch.CodePoint != '(')
      return false;
    position += ch.Length;
  }
  return false;
}

int32_t TLinkScanner::UrlEnd(int32_t bodyStart) const {
  int32_t end = bodyStart;  // after the last character that may end a URL
  int open = 0;             // "(" not closed yet
  for (int32_t position = bodyStart; position < Size(FText);) {
    const model::TUtf8Char ch = CharAt(FText, position);
    const uint8_t classes = ClassesOf(ch);
    position += ch.Length;
    if (ch.Valid && ch.CodePoint == '(') {
      ++open;
    } else if (ch.Valid && ch.CodePoint == ')') {
      if (open == 0)
        break;
      --open;
      end = position;
    } else if (classes & kUrlEnd) {
      end = position;
    } else if (!(classes & kUrl)) {
      break;
    }
  }
  return end;
}

void TLinkScanner::FindMailCandidate(int32_t searchFrom) {
  const TCandidate previous = std::exchange(FMail, TCandidate{});
  for (size_t at = FText.find('@', static_cast<size_t>(std::max(searchFrom, 0)));
       at != std::string_view::npos; at = FText.find('@', at + 1)) {
    const auto anchor = static_cast<int32_t>(at);
    // The end is the same whatever the start; a candidate found again after a URL keeps it.
    const int32_t end = previous.Anchor == anchor ? previous.End : MailEnd(anchor);
    if (end < 0)
      continue;
    const int32_t start = MailStart(anchor);
    if (start < 0)
      continue;
    FMail = {anchor, start, end};
    return;
  }
}

int32_t TLinkScanner::MailStart(int32_t at) const {
  // The run of local-part characters before the "@", not reaching back into the previous link.
  int32_t runStart = at;
  while (runStart > FFrom) {
    const int32_t previous = PreviousStart(FText, runStart);
    if (previous < FFrom || !(ClassesOf(CharAt(FText, previous)) & kMailLocal))
      break;
    runStart = previous;
  }
  if (runStart == at)
    return -1;
  constexpr std::string_view kMailto = "mailto:";
  const int32_t prefix = runStart - static_cast<int32_t>(kMailto.size());
  if (prefix >= FFrom && EqualsIgnoreCase(FText, prefix, kMailto) && !IsWordBefore(FText, prefix))
    return prefix;
  for (int32_t start = runStart; start < at; start += CharAt(FText, start).Length)
    if (IsBoundary(FText, start))
      return start;
  return -1;
}

int32_t TLinkScanner::MailEnd(int32_t at) const {
  // The domain is the run of domain characters after the "@"; the address ends after the last "." in it
  // that has something before it and is followed by 2 to 63 letters and a word boundary.
  int32_t end = -1;
  const int32_t domainStart = at + 1;
  for (int32_t position = domainStart; position < Size(FText);) {
    const model::TUtf8Char ch = CharAt(FText, position);
    if (!(ClassesOf(ch) & kMailDomain))
      break;
    position += ch.Length;
    if (ch.CodePoint != '.' || position - 1 == domainStart)
      continue;
    int letters = 0;
    int32_t after = position;
    while (after < Size(FText) && letters <= kMaxTopLevelDomain) {
      const model::TUtf8Char letter = CharAt(FText, after);
      if (!(ClassesOf(letter) & kLetter))
        break;
      ++letters;
      after += letter.Length;
    }
    if (letters >= 2 && letters <= kMaxTopLevelDomain && !IsWordAt(FText, after))
      end = after;
  }
  return end;
}

}  // namespace velmora::editor

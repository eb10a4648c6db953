// What a double-clicked link opens, and when the user is asked first.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "editor/LinkOpener.h"
#include "platform/fake/FakeDesktopServices.h"

namespace velmora::editor {

// Google Test finds this PrintTo through argument-dependent lookup because it is in TLinkTarget's
// namespace, so a failed comparison prints "ask first: URL" or "open: URL" instead of raw bytes.
void PrintTo(const TLinkTarget& target, std::ostream* out) {
  *out << (target.AskFirst ? "ask first: " : "open: ") << target.Url;
}

namespace {

// The http, https, ftp and mailto schemes open directly in any letter case; file, javascript,
// unknown or missing schemes ask first. With Mail set, a bare address gets "mailto:" in front
// unless it already has that scheme in any case.
TEST(LinkOpener, WebAndMailLinksOpenDirectlyAndOthersAskFirst) {
  struct TRow {
    bool Mail;
    std::string_view Text;
    TLinkTarget Expected;
  };
  const std::vector<TRow> rows = {
      {false, "http://example.com", {"http://example.com", false}},
      {false, "HTTPS://example.com/a", {"HTTPS://example.com/a", false}},
      {false, "ftp://ftp.example.org/f", {"ftp://ftp.example.org/f", false}},
      {false, "mailto:ann@example.com", {"mailto:ann@example.com", false}},
      {false, "file:///usr/bin/xterm", {"file:///usr/bin/xterm", true}},
      {false, "FILE:///tmp/run.sh", {"FILE:///tmp/run.sh", true}},
      {false, "javascript:alert(1)", {"javascript:alert(1)", true}},
      {false, "httpx://example.com", {"httpx://example.com", true}},
      {false, "no scheme", {"no%20scheme", true}},
      // What a URL may not hold as it is gets percent-encoded; other scripts are the desktop's to encode.
      {false, "http://x.com/a|b^c", {"http://x.com/a%7Cb%5Ec", false}},
      {false, "http://x.com/%41%zz%", {"http://x.com/%41%25zz%25", false}},
      {false, "http://x.com/a#b#c", {"http://x.com/a#b%23c", false}},
      {false, "http://bücher.example/straße", {"http://bücher.example/straße", false}},
      {true, "ann@example.com", {"mailto:ann@example.com", false}},
      {true, "MailTo:ann@example.com", {"MailTo:ann@example.com", false}},
  };
  for (const TRow& row : rows) {
    // Names the input, so a failing row shows which text it came from.
    SCOPED_TRACE(std::string(row.Text));
    EXPECT_EQ(LinkTargetOf(row.Mail, row.Text), row.Expected);
  }
}

TEST(LinkOpener, OpensThroughTheDesktopOnlyWhatTheUserAllowed) {
  // The fake records every URL the opener hands it, in order, and can be told to fail.
  platform::TFakeDesktopServices services(std::filesystem::temp_directory_path().string());
  std::vector<std::string> questions;
  std::vector<std::string> reports;
  bool agree = false;
  // The asker records each question and answers with the current value of agree, so changing agree
  // later changes the answer for later opens. The reporter collects the failure messages.
  TLinkOpener opener(
      services,
      [&](const std::string& question) {
        questions.push_back(question);
        return agree;
      },
      [&](const std::string& message) { reports.push_back(message); });

  EXPECT_TRUE(opener.Open(false, "https://example.com"));
  EXPECT_TRUE(opener.Open(true, "ann@example.com"));
  EXPECT_TRUE(questions.empty());
  // Agree is false here, so the link is declined and never reaches the desktop.
  EXPECT_FALSE(opener.Open(false, "file:///usr/bin/xterm"));  // declined
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("file:///usr/bin/xterm"), std::string::npos);
  EXPECT_NE(questions[0].find("start a program"), std::string::npos);
  agree = true;
  EXPECT_TRUE(opener.Open(false, "file:///home/ann/notes.txt"));
  // Only the three allowed links were opened, in call order; the declined xterm link is not among
  // them.
  EXPECT_EQ(services.OpenedUrls(), (std::vector<std::string>{"https://example.com", "mailto:ann@example.com",
                                                             "file:///home/ann/notes.txt"}));
  // When the desktop fails to open a link, Open returns false and the reporter gets one message
  // that names the URL.
  services.SetOpenFails(true);
  EXPECT_FALSE(opener.Open(false, "http://example.com"));
  EXPECT_EQ(reports, std::vector<std::string>{"Cannot open http://example.com."});

  // Without a way to ask, a link that must ask stays closed.
  TLinkOpener silent(services, nullptr, nullptr);
  services.SetOpenFails(false);
  // With no asker, a link that must ask is refused without being opened.
  EXPECT_FALSE(silent.Open(false, "file:///usr/bin/xterm"));
  // Still the three earlier links: the refused link added nothing.
  EXPECT_EQ(services.OpenedUrls().size(), 3u);
}

}  // namespace
}  // namespace velmora::editor

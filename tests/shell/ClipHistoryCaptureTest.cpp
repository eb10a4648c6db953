// The capture rule: which copies become ClipHistory clips, duplicates, the size and item limits, the
// capture hotkey and Auto Append, against the fake clipboard.
#include "shell/ClipHistoryCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "model/ClipFile.h"

namespace velmora::shell {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::Texts;
using TKind = TCaptureChange::TKind;

class ClipHistoryCaptureTest : public ::testing::Test {
 protected:
  // Capture is built from Shell's clipboard and prefs and from History. Both are declared above
  // it, so they exist before this constructor runs; declaring Capture first would hand it
  // references to members not yet constructed.
  ClipHistoryCaptureTest() : Capture(Shell.Clipboard, Shell.Context.Prefs(), History, nullptr) {}

  // One simulated copy event: the text goes onto the fake clipboard, then Capture is told the
  // clipboard changed. The returned change lets tests check its kind, its clip and the removed
  // IDs.
  TCaptureChange CopyAndCapture(const std::string& text) {
    Shell.Copy(text);
    return Capture.ClipboardChanged();
  }
  // Fills the ClipHistory with plain clips, newest first.
  void Fill(const std::vector<std::string>& newestFirst) {
    // Clears the history first, so each case starts from exactly the listed clips.
    History.DeleteChildren();
    // Walks the list backwards, from the oldest entry to the newest.
    for (auto text = newestFirst.rbegin(); text != newestFirst.rend(); ++text)
      History.Add<model::TClip>(nullptr, model::kPlainText, *text);
  }

  testing::TShellFixture Shell;
  model::TClipFile History;
  TClipHistoryCapture Capture;
};

// Only a copy equal to the current newest clip is skipped. In A, B, A the second A follows B, so
// it becomes a third clip.
TEST_F(ClipHistoryCaptureTest, CopiesBecomeClipsNewestFirstAndOnlyConsecutiveDuplicatesAreSkipped) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Copies;
    std::vector<std::string> Expected;  // the ClipHistory afterwards, newest first
  };
  // In the byte-for-byte case, "a", "A" and "a " all differ from their predecessor, so three clips
  // result, listed newest first as "a ", "A", "a".
  const TCase cases[] = {
      {"A, B, A gives three clips", {"A", "B", "A"}, {"A", "B", "A"}},
      {"the same text twice gives one", {"A", "A"}, {"A"}},
      {"an empty text is not captured", {"A", ""}, {"A"}},
      {"duplicates compare byte for byte", {"a", "A", "a "}, {"a ", "A", "a"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Without this, the previous case's newest clip could make this case's first copy count as a
    // duplicate.
    History.DeleteChildren();
    for (const std::string& copy : c.Copies)
      CopyAndCapture(copy);
    EXPECT_EQ(Texts(History), c.Expected);
  }
}

// A capture reports the clip it inserted, which is the new first child, and leaves the history's
// modified flag unset. Copying "hello" again then reports Nothing, because it is a consecutive
// duplicate.
TEST_F(ClipHistoryCaptureTest, ReportsTheInsertedClipAndNeverMarksTheHistoryModified) {
  const TCaptureChange change = CopyAndCapture("hello");
  ASSERT_EQ(change.Kind, TKind::Inserted);
  EXPECT_EQ(change.Clip, History.FirstChild());
  EXPECT_EQ(change.Clip->GetCaption(), "hello");
  EXPECT_TRUE(change.RemovedIDs.empty());
  EXPECT_FALSE(History.Modified());
  EXPECT_EQ(CopyAndCapture("hello").Kind, TKind::Nothing);
}

// With a limit of 100, 100 bytes are kept because the limit is inclusive, and 101 bytes are
// dropped. The 50-byte copy is kept, so two clips remain and the newest has size 50.
TEST_F(ClipHistoryCaptureTest, SizeLimitIsInclusiveAndCountsBytes) {
  Shell.Context.Prefs().ClipHistorySizeLimit = 100;
  CopyAndCapture(std::string(100, 'x'));
  CopyAndCapture(std::string(101, 'y'));
  CopyAndCapture(std::string(50, '\xc3'));
  ASSERT_EQ(History.ChildCount(), 2u);
  EXPECT_EQ(History.FirstChild()->AsClip()->Text().size(), 50u);
  // 99 two-byte characters are 198 bytes: over the limit.
  std::string wide;
  // Builds 99 characters of two bytes each, so the string is 198 bytes long.
  for (int i = 0; i < 99; ++i)
    wide += "\xc3\xa9";
  EXPECT_EQ(CopyAndCapture(wide).Kind, TKind::Nothing);
}

TEST_F(ClipHistoryCaptureTest, TextWithNulArrivesAsBinaryData) {
  // The length argument keeps all three bytes. A plain literal would stop at the NUL and give just
  // "a".
  const std::string withNul("a\0b", 3);
  const TCaptureChange change = CopyAndCapture(withNul);
  ASSERT_EQ(change.Kind, TKind::Inserted);
  EXPECT_EQ(change.Clip->Kind(), model::kBinaryData);
  EXPECT_EQ(change.Clip->Text(), withNul);
}

// Each case arranges one reason to skip after "before" was captured. The next change must report
// Nothing and leave "before" as the only clip.
TEST_F(ClipHistoryCaptureTest, IgnoredChangesCaptureNothing) {
  struct TCase {
    const char* Name;
    std::function<void()> Arrange;
  };
  const TCase cases[] = {
      {"capture off", [&] { Shell.Context.Prefs().ClipHistoryEnabled = false; }},
      {"the program writes the clipboard", [&] { Capture.SetIgnoreClipboardChange(true); }},
      {"the ignore marker",
       [&] {
         Shell.CopyFormats({{std::string(platform::kTextFormat), "secret"},
                            {std::string(platform::kIgnoreFormat), std::string(platform::kMarkerBlock)}});
       }},
      {"a password manager's hint",
       [&] {
         Shell.CopyFormats({{std::string(platform::kTextFormat), "hunter2"},
                            {std::string(platform::kPasswordHintFormat), "secret"}});
       }},
      {"the program's own copy of a clip",
       [&] { Shell.Clipboard.CopyClip(model::TClip(model::kPlainText, "own")); }},
      {"the clipboard cannot be opened",
       [&] {
         // The change is signalled, but the clipboard then refuses to open, so the text cannot be
         // read.
         Shell.Copy("busy");
         Shell.PlatformClipboard.SetRefuseOpen(true);
       }},
      {"a picture",
       [&] {
         // The clipboard holds only a PNG format and no text.
         Shell.CopyFormats({{"image/png", "\x89PNG"}});
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The history is made non-empty first, so each case shows the ignored change neither inserts a
    // clip nor replaces one.
    Shell.Copy("before");
    Capture.ClipboardChanged();
    c.Arrange();
    EXPECT_EQ(Capture.ClipboardChanged().Kind, TKind::Nothing);
    EXPECT_THAT(Texts(History), ElementsAre("before"));
    // Back to normal for the next case.
    Shell.Context.Prefs().ClipHistoryEnabled = true;
    Capture.SetIgnoreClipboardChange(false);
    Shell.PlatformClipboard.SetRefuseOpen(false);
    History.DeleteChildren();
  }
}

// A password hint whose value is "public" does not block capture; the earlier case shows that the
// value "secret" does.
TEST_F(ClipHistoryCaptureTest, AMarkerOtherThanSecretIsCaptured) {
  Shell.CopyFormats({{std::string(platform::kTextFormat), "shown"},
                     {std::string(platform::kPasswordHintFormat), "public"}});
  EXPECT_EQ(Capture.ClipboardChanged().Kind, TKind::Inserted);
}

// The hotkey capture ignores the disabled setting, the duplicate check, the size limit and the
// program's own writes.
TEST_F(ClipHistoryCaptureTest, HotkeyCapturesWhatTheAutomaticCaptureSkipsAndNeverTrims) {
  Shell.Context.Prefs().ClipHistoryEnabled = false;
  Shell.Context.Prefs().ClipHistorySizeLimit = 100;
  Shell.Context.Prefs().ClipHistoryItemLimit = 1;
  Shell.Copy("A");
  Capture.CaptureByHotkey();
  Capture.CaptureByHotkey();  // a duplicate
  Shell.Copy(std::string(10001, 'z'));
  Capture.CaptureByHotkey();  // over the automatic limit
  Shell.Clipboard.CopyClip(model::TClip(model::kPlainText, "own"));
  Capture.CaptureByHotkey();  // the program's own write
  // All four captures are present even though the item limit is 1, so the hotkey path never trims.
  EXPECT_THAT(Texts(History), ElementsAre("own", std::string(10001, 'z'), "A", "A"));
}

TEST_F(ClipHistoryCaptureTest, ItemLimitDeletesFromTheEndButNeverTheNewClip) {
  struct TCase {
    int32_t ItemLimit;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {3, {"new", "c", "b"}}, {4, {"new", "c", "b", "a"}},
      {1, {"new"}},           {0, {"new"}},  // a limit below 1 keeps the clip just captured
      {-7, {"new"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ItemLimit);
    Fill({"c", "b", "a"});
    // After "new" goes on top, an old clip at position p moves to p+1, and it is removed when p+1
    // >= Expected.size(). With limit 3, only "a" at position 2 goes (2+1 >= 3). With limit 1 or
    // below, all three go; with limit 4, none.
    std::vector<uint32_t> expectedRemoved;
    size_t position = 0;
    for (model::TClipItem* item = History.FirstChild(); item; item = item->NextSibling(), ++position)
      if (position + 1 >= c.Expected.size())
        expectedRemoved.push_back(item->ID());
    Shell.Context.Prefs().ClipHistoryItemLimit = c.ItemLimit;
    const TCaptureChange change = CopyAndCapture("new");
    EXPECT_EQ(Texts(History), c.Expected);
    EXPECT_EQ(change.RemovedIDs, expectedRemoved);
    // Trimmed IDs must no longer resolve to an item.
    for (uint32_t id : change.RemovedIDs)
      EXPECT_EQ(model::FindItemByID(id), nullptr) << "trimmed clips are freed, not recycled";
  }
}

// With limit 2, the oldest clip "a" is being edited, so "b" and "c" are removed in its place. Two
// IDs are reported, and the history holds "new" and "a".
TEST_F(ClipHistoryCaptureTest, TrimmingSparesTheClipTheUserIsEditing) {
  Fill({"c", "b", "a"});
  Capture.SetEditedClip(History.LastChild()->AsClip());  // "a", the oldest
  Shell.Context.Prefs().ClipHistoryItemLimit = 2;
  const TCaptureChange change = CopyAndCapture("new");
  EXPECT_THAT(Texts(History), ElementsAre("new", "a"));
  EXPECT_EQ(change.RemovedIDs.size(), 2u);
}

TEST_F(ClipHistoryCaptureTest, AutoAppendExtendsTheNewestTextClip) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Before;  // newest first
    std::string Delimiter;
    std::string Copy;
    TKind Kind;
    std::vector<std::string> Expected;
  };
  // In the size-limit cases the limit is 100. Appending gives 95+1+5 = 101 bytes, which is too
  // large, so a new clip is inserted; 94+1+5 = 100 fits, so the text is appended. An empty newest
  // clip simply takes the copy, with no delimiter.
  const TCase cases[] = {
      {"comma", {"a"}, ",", "b", TKind::Appended, {"a,b"}},
      {"empty delimiter", {"a"}, "", "b", TKind::Appended, {"ab"}},
      {"line break", {"a", "old"}, "\r\n", "b", TKind::Appended, {"a\r\nb", "old"}},
      {"empty history: a new clip", {}, ",", "b", TKind::Inserted, {"b"}},
      {"empty newest text takes the text", {""}, ",", "b", TKind::Appended, {"b"}},
      {"the same text is appended again", {"a"}, ",", "a", TKind::Appended, {"a,a"}},
      {"binary copy starts a new clip",
       {"a"},
       ",",
       std::string("x\0y", 3),
       TKind::Inserted,
       {std::string("x\0y", 3), "a"}},
      {"past the size limit starts a new clip",
       {std::string(95, 'a')},
       ",",
       "bbbbb",
       TKind::Inserted,
       {"bbbbb", std::string(95, 'a')}},
      {"exactly the size limit appends",
       {std::string(94, 'a')},
       ",",
       "bbbbb",
       TKind::Appended,
       {std::string(94, 'a') + ",bbbbb"}},
  };
  // The limit is set once and holds for every case.
  Shell.Context.Prefs().ClipHistorySizeLimit = 100;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Fill(c.Before);
    // Called per case so each case gets its own delimiter.
    Capture.SetAutoAppend(true, c.Delimiter);
    const TCaptureChange change = CopyAndCapture(c.Copy);
    EXPECT_EQ(change.Kind, c.Kind);
    EXPECT_EQ(Texts(History), c.Expected);
    EXPECT_EQ(change.Clip, History.FirstChild());
    // Appending, like inserting, leaves the modified flag unset.
    EXPECT_FALSE(History.Modified());
  }
}

TEST_F(ClipHistoryCaptureTest, AutoAppendStartsANewClipInsteadOfExtendingBeforeAfterOrBinaryClips) {
  Capture.SetAutoAppend(true, ",");
  for (const uint8_t kind : {model::kBeforeAfterText, model::kBinaryData}) {
    SCOPED_TRACE(static_cast<int>(kind));
    History.DeleteChildren();
    auto top = std::make_unique<model::TClip>(kind, "t");
    top->SetBeforeText("<b>");
    top->SetAfterText("</b>");
    // Passing nullptr as the predecessor links the clip as the history's first child.
    model::TClipItem::LinkAfter(std::move(top), nullptr, &History);
    const TCaptureChange change = CopyAndCapture("new");
    EXPECT_EQ(change.Kind, TKind::Inserted);
    ASSERT_EQ(History.ChildCount(), 2u);
    // The older clip, now last, still holds just "t", so nothing was appended to it.
    EXPECT_EQ(History.LastChild()->AsClip()->Text(), "t") << "the old clip is unchanged";
  }
}

TEST_F(ClipHistoryCaptureTest, AutoAppendDoesNotExtendTheClipTheUserIsTyping) {
  Capture.SetAutoAppend(true, ",");
  CopyAndCapture("a");
  // Marks the clip just captured as the one being edited.
  Capture.SetEditedClip(History.FirstChild()->AsClip());
  const TCaptureChange change = CopyAndCapture("b");
  EXPECT_EQ(change.Kind, TKind::Inserted);
  EXPECT_THAT(Texts(History), ElementsAre("b", "a"));
  // Neither the shown clip nor the selection moves while the user types.
  EXPECT_EQ(DecideCaptureDisplay(change, true), TCaptureDisplay{});
  EXPECT_EQ(DecideCaptureDisplay(change, false), (TCaptureDisplay{true, true}));
  EXPECT_EQ(DecideCaptureDisplay(TCaptureChange{}, false), TCaptureDisplay{});
}

TEST_F(ClipHistoryCaptureTest, AutoAppendIgnoresAPicture) {
  Capture.SetAutoAppend(true, ",");
  CopyAndCapture("a");
  // The clipboard now holds only a PNG, with no text.
  Shell.CopyFormats({{"image/png", "\x89PNG"}});
  EXPECT_EQ(Capture.ClipboardChanged().Kind, TKind::Nothing);
  EXPECT_THAT(Texts(History), ElementsAre("a"));
}

TEST_F(ClipHistoryCaptureTest, PrivateClipKeepsItsLabelAndKind) {
  model::TClip source(model::kBeforeAfterText, "");
  source.SetBeforeText("<b>");
  source.SetAfterText("</b>");
  source.SetLabel("Bold");
  // Another instance of the program copies it: no ignore marker, as a peer's write would carry.
  Shell.Clipboard.CopyClip(source);
  // Rebuilds the private clip's formats without the ignore marker, so the capture treats it as a
  // write from elsewhere.
  std::vector<std::pair<std::string, std::string>> formats;
  for (const std::string& format : Shell.PlatformClipboard.Formats())
    if (format != platform::kIgnoreFormat)
      formats.emplace_back(format, *Shell.PlatformClipboard.Peek(format));
  Shell.CopyFormats(formats);
  const TCaptureChange change = Capture.ClipboardChanged();
  ASSERT_EQ(change.Kind, TKind::Inserted);
  // The label becomes the caption, and the before-and-after kind survives the round trip.
  EXPECT_EQ(change.Clip->GetCaption(), "Bold");
  EXPECT_EQ(change.Clip->Kind(), model::kBeforeAfterText);
}

TEST_F(ClipHistoryCaptureTest, TextCopiedInTheProgramsEditorsIsNotCaptured) {
  CopyAndCapture("other application");
  // The editor's copy reaches the platform clipboard, as the next checks show, but capture skips
  // it and the history keeps the earlier clip.
  ASSERT_TRUE(Shell.Context.EditorClipboard().SetText({"from the editor", false}));
  EXPECT_EQ(Capture.ClipboardChanged().Kind, TKind::Nothing);
  EXPECT_EQ(*Shell.PlatformClipboard.Peek(platform::kTextFormat), "from the editor");
  EXPECT_THAT(Texts(History), ElementsAre("other application"));
}

TEST(AppContextTest, TwoContextsOnFakesCaptureSideBySide) {
  testing::TShellFixture first;
  testing::TShellFixture second;
  model::TClipFile firstHistory;
  model::TClipFile secondHistory;
  // Each capture is bound to its own fixture's clipboard and prefs and to its own history.
  TClipHistoryCapture firstCapture(first.Clipboard, first.Context.Prefs(), firstHistory, nullptr);
  TClipHistoryCapture secondCapture(second.Clipboard, second.Context.Prefs(), secondHistory, nullptr);
  second.Context.Prefs().ClipHistoryEnabled = false;
  first.Copy("one");
  second.Copy("two");
  firstCapture.ClipboardChanged();
  secondCapture.ClipboardChanged();
  EXPECT_THAT(Texts(firstHistory), ElementsAre("one"));
  // Capture is disabled in the second context, so its history stays empty.
  EXPECT_TRUE(secondHistory.ChildCount() == 0);
  // Disabling the second context's setting left the first context's prefs unchanged.
  EXPECT_TRUE(first.Context.Prefs().ClipHistoryEnabled);
}

}  // namespace
}  // namespace velmora::shell

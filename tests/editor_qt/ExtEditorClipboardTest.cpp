// The editor's text on the program's clipboard object: which formats go on it and which are read back.
#include <gtest/gtest.h>

#include "editor/qt/ExtEditorClipboard.h"
#include "exchange/BinaryText.h"
#include "model/Clip.h"
#include "platform/ClipboardFormats.h"
#include "platform/fake/FakeClipboard.h"

namespace velmora::editor::qt {
namespace {

// The clipboard chain is built member by member: the fake system clipboard, the clipboard object
// on it with owner 1, then the editor's adapter over that object. Members are initialised in
// declaration order, so each one must stay declared after the one it is built from.
class ExtEditorClipboardTest : public ::testing::Test {
 protected:
  platform::TFakeClipboard System;
  exchange::TClipboardExt Object{System, 1};
  TExtEditorClipboard Clipboard{Object};
};

TEST_F(ExtEditorClipboardTest, PlainTextGoesAsTextWithTheIgnoreMarkerOnly) {
  // The UTF-8 text with its CR LF goes on the text format byte for byte. It needs no binary text,
  // because nothing in it is beyond what the text format carries.
  ASSERT_TRUE(Clipboard.SetText({"caf\xC3\xA9\r\nbar", false}));
  ASSERT_NE(System.Peek(platform::kTextFormat), nullptr);
  EXPECT_EQ(*System.Peek(platform::kTextFormat), "caf\xC3\xA9\r\nbar");
  EXPECT_EQ(System.Peek(platform::kBinaryTextFormat), nullptr);
  EXPECT_EQ(System.Peek(platform::kColumnSelectionFormat), nullptr);
  // The program's own copy is not captured again as a ClipHistory clip.
  EXPECT_TRUE(Object.HasIgnoreMarker());
}

TEST_F(ExtEditorClipboardTest, BytesTheTextFormatCannotCarryGoAsBinaryTextToo) {
  // One text holds a NUL and the other holds bytes invalid as UTF-8. The NUL string needs its
  // explicit length of 3, or it would end at the NUL.
  for (const std::string& text : {std::string("a\0b", 3), std::string("\xFF\xFE ok")}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(Clipboard.SetText({text, false}));
    ASSERT_NE(System.Peek(platform::kBinaryTextFormat), nullptr);
    TClipboardText read;
    ASSERT_TRUE(Clipboard.GetText(read));
    EXPECT_EQ(read.Text, text);
  }
}

TEST_F(ExtEditorClipboardTest, ColumnBlocksCarryTheMarkerBothWays) {
  ASSERT_TRUE(Clipboard.SetText({"ab\r\ncd\r\n", true}));
  TClipboardText read;
  ASSERT_TRUE(Clipboard.GetText(read));
  EXPECT_TRUE(read.ColumnBlock);
  // The flag read back follows the latest put, so a plain put after a column block reads
  // ColumnBlock as false.
  ASSERT_TRUE(Clipboard.SetText({"plain", false}));
  ASSERT_TRUE(Clipboard.GetText(read));
  EXPECT_FALSE(read.ColumnBlock);
}

TEST_F(ExtEditorClipboardTest, ReadsOtherApplicationsTextAndReportsAnEmptyClipboard) {
  TClipboardText read;
  // An empty fake clipboard makes GetText return false rather than an empty text.
  EXPECT_FALSE(Clipboard.GetText(read));
  System.PutFromOtherApplication({{std::string(platform::kTextFormat), "from elsewhere"}});
  ASSERT_TRUE(Clipboard.GetText(read));
  EXPECT_EQ(read.Text, "from elsewhere");
  TClipboardClip clip;
  // Text from another application is readable as text but carries no clip record, so GetClip
  // fails.
  EXPECT_FALSE(Clipboard.GetClip(clip));
}

TEST_F(ExtEditorClipboardTest, ReadsTheProgramsOwnClip) {
  // A kind 3 clip carries its before and after texts, and both must come back through GetClip.
  model::TClip clip(3, "");
  clip.SetBeforeText("<b>");
  clip.SetAfterText("</b>");
  Object.CopyClip(clip);
  TClipboardClip read;
  ASSERT_TRUE(Clipboard.GetClip(read));
  EXPECT_EQ(read.Kind, 3);
  EXPECT_EQ(read.BeforeText, "<b>");
  EXPECT_EQ(read.AfterText, "</b>");
}

TEST_F(ExtEditorClipboardTest, FailsWhenTheClipboardCannotBeOpened) {
  System.SetRefuseOpen(true);
  // A refused open is reported as false from SetText; nothing propagates to the caller as an
  // exception.
  EXPECT_FALSE(Clipboard.SetText({"x", false}));
}

}  // namespace
}  // namespace velmora::editor::qt
